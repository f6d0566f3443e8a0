// Time to read a save file, launch the save manager on it and save again, as the number of stored keys grows (an edited or damaged file may hold 100,000).
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "save/Crypt.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"

namespace {

// An odd count, so that the middle of the sorted times is a measured value: with 3 repeats, index
// 3 / 2 = 1.
constexpr int kRepeats = 3;

double MedianMillis(const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[kRepeats / 2];
}

}  // namespace

int main() {
    engine::Log::SetConsoleEnabled(false);
    // mkdtemp writes the real folder name over the X's in place, so folder is usable as a path
    // only after this call.
    std::string folder = (std::filesystem::temp_directory_path() / "zintra-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return 1;
    engine::Platform::SetPersistentDataPath(folder);
    SaveData::Instance().SetPath(folder + "/");
    Crypt::SetKeys("ZintraBenchKey01", "ZintraBenchIV-02");

    std::printf("%10s %12s %12s %12s %12s\n", "keys", "file (KiB)", "Load (ms)", "launch (ms)", "save (ms)");
    // Each size is ten times the one before, so a cost in step with the number of keys grows about
    // tenfold from row to row.
    for (const int extra : {1000, 10000, 100000}) {
        std::optional<engine::World> world;
        world.emplace();
        SaveData::Clear();
        engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        for (int i = 0; i < extra; ++i) SaveData::SetString("extra" + std::to_string(i), std::to_string(i));
        if (!SaveData::Save()) return 1;
        const auto size = std::filesystem::file_size(SaveData::Instance().FullPath());

        // The store is static and keeps its keys between calls, so each repeat empties it first;
        // that clearing is part of the measured time.
        const double load = MedianMillis([] {
            SaveData::Clear();
            SaveData::Load();
        });
        SaveManager* manager = nullptr;
        // Each repeat also pays for destroying the world before it. The manager of the last repeat
        // stays alive, and the save timing below uses it.
        const double launch = MedianMillis([&] {
            world.reset();
            world.emplace();
            SaveData::Clear();
            manager = &engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        });
        const double save = MedianMillis([&] { manager->save(); });
        std::printf("%10d %12.0f %12.1f %12.1f %12.1f\n", extra + 2, static_cast<double>(size) / 1024, load, launch, save);
        // The world goes before its folder does. The folder is then made again under the same
        // name, because the save path set at the start still points there.
        world.reset();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
