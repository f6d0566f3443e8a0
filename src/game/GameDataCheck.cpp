/*
 * Decides whether the game's data is fit to start with. Options collects the rules for the
 * engine's validator: scenes that must exist, shot templates and sprite pictures. Passes first
 * takes a fingerprint of the data folder and the program, and returns at once when the stamp file
 * holds the same one; otherwise it runs the validator in a fresh world, logs the errors and writes
 * the stamp only after a pass. An empty fingerprint means that none could be taken, which leads to
 * a full check without a stamp, not to a failure.
 */
#include "game/GameDataCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/BulletDataCatalog.h"
#include "core/GameSetup.h"
#include "engine/assets/ResourceCache.h"
#include "engine/assets/SettingsCheck.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteCheck.h"
#include "game/GameManager.h"

namespace {

using engine::DataValidator;

// Keeps the path beside the object, because the error text names the files of both the catalog and
// the manager. The object comes from the cache and is not released here.
template <class T>
struct Loaded {
    std::string path;
    T* object;
};

// GameManager fires nothing for a colour whose template path does not load, so every entry of every
// shot catalog is tried under the folder prefixes of every GameManager prefab.
void CheckShotTemplates(engine::ResourceCache& cache, const std::vector<std::string>& paths,
                        DataValidator::Report& report) {
    std::vector<Loaded<GameManager>> managers;
    std::vector<Loaded<BulletDataCatalog>> catalogs;
    for (const std::string& path : paths) {
        // Scene files are passed over, so a GameManager that exists only inside a scene adds no
        // prefixes here.
        if (engine::ResourceCache::IsScenePath(path) || engine::SettingsCheck::IsSchemaPath(path)) continue;
        engine::Object* object = cache.Get(path).object;
        if (auto* catalog = dynamic_cast<BulletDataCatalog*>(object)) catalogs.push_back({path, catalog});
        if (auto* root = dynamic_cast<engine::GameObject*>(object))
            if (auto* manager = root->GetComponent<GameManager>()) managers.push_back({path, manager});
    }
    for (const Loaded<BulletDataCatalog>& catalog : catalogs) {
        const BulletDataCatalog& c = *catalog.object;
        // Each list goes with the prefix that GameManager uses for it: single colours in
        // initMonoBullet, mixed ones in initMixingBullet. A new colour list needs a row here to be
        // checked.
        const struct {
            const char* field;
            const std::vector<BulletData>& list;
            bool mixing;
        } lists[] = {{"_RedDataList", c._RedDataList, false},      {"_GreenDataList", c._GreenDataList, false},
                     {"_BlueDataList", c._BlueDataList, false},    {"_PurpleDataList", c._PurpleDataList, true},
                     {"_YellowDataList", c._YellowDataList, true}, {"_LightBlueDataList", c._LightBlueDataList, true}};
        for (const Loaded<GameManager>& manager : managers) {
            for (const auto& list : lists) {
                const std::string& prefix = list.mixing ? manager.object->MixingBulletPath : manager.object->MonoBulletPath;
                for (std::size_t i = 0; i < list.list.size(); ++i) {
                    // The two parts are joined as plain text, as in GameManager's LoadTemplate, so
                    // a folder prefix has to bring its own closing slash.
                    const std::string target = prefix + list.list[i].ObjResourcesPath;
                    const engine::ResourceCache::Result loaded = cache.Get(target);
                    // The cast gives null for a null object too, so a file that did not load and
                    // one that is no prefab both reach the error below.
                    if (dynamic_cast<engine::GameObject*>(loaded.object)) continue;
                    const std::string& error = loaded.error;
                    report.errors.push_back(cache.FilePath(catalog.path) + ": $." + list.field + "[" + std::to_string(i) +
                                            "].ObjResourcesPath: expected a shot prefab below \"" + prefix +
                                            "\" (the folder set in " + cache.FilePath(manager.path) + "); \"" + target +
                                            "\" is no prefab" + (error.empty() ? "" : " (" + error + ")"));
                }
            }
        }
    }
}

}  // namespace

DataValidator::Options GameDataCheck::Options() {
    DataValidator::Options options;
    options.requiredScenes.assign(std::begin(kScenes), std::end(kScenes));
    options.checks.push_back(CheckShotTemplates);
    options.checks.push_back(engine::CheckSpritePictures);
    return options;
}

std::string GameDataCheck::Fingerprint() {
    namespace fs = std::filesystem;
    // FNV-1a over every file in path order: its path, its size and its bytes (a few megabytes, read
    // at every start), taken eight bytes at a step.
    std::uint64_t hash = 14695981039346656037ull;
    // Takes 11 bytes as one eight-byte step and three single ones. The words are in the machine's
    // byte order and differ from bytewise FNV-1a, so the result is good only for comparing with
    // fingerprints made by this same function.
    const auto add = [&hash](const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            // Copied out because the bytes need not be aligned for a 64-bit read.
            std::memcpy(&word, p + i, sizeof word);
            hash = (hash ^ word) * 1099511628211ull;
        }
        for (; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    };
    const fs::path root = engine::Platform::DataDirectory();
    std::error_code ec;
    std::vector<fs::path> files;
    // These calls report through ec instead of throwing. A failed step ends the walk, and the
    // result is then empty rather than a hash over part of the files.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    if (ec || files.empty()) return {};
    // Directory order is unspecified; unsorted, the same data could hash differently at the next
    // start.
    std::sort(files.begin(), files.end());
    std::vector<char> bytes;
    for (const fs::path& file : files) {
        const std::string name = file.lexically_relative(root).generic_string();
        // The extra byte is the string's terminating zero, which marks where the path ends.
        add(name.data(), name.size() + 1);
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        // The file is opened at its end, so the position is its length; it is -1 when the file did
        // not open.
        const std::streamoff length = in.tellg();
        if (!in || length < 0) return {};
        bytes.resize(static_cast<std::size_t>(length));
        in.seekg(0);
        if (!in.read(bytes.data(), length)) return {};
        const std::uint64_t size = bytes.size();
        // The size goes in ahead of the bytes, so the border between one file's content and the
        // next file's path is part of the hash.
        add(&size, sizeof size);
        add(bytes.data(), bytes.size());
    }
    // Another build of the game may check differently.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // The link exists on Linux; where it cannot be read, there is no fingerprint and the data is
    // checked at each start.
    if (ec) return {};
    const std::uint64_t programSize = fs::file_size(self, ec);
    const auto programTime = static_cast<std::uint64_t>(fs::last_write_time(self, ec).time_since_epoch().count());
    if (ec) return {};
    add(&programSize, sizeof programSize);
    add(&programTime, sizeof programTime);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool GameDataCheck::Passes(const std::string& stampFile) {
    // Without a stamp file there is nothing to compare with, so the data folder is not read for a
    // hash.
    const std::string fingerprint = stampFile.empty() ? std::string() : Fingerprint();
    if (!fingerprint.empty()) {
        std::ifstream in(stampFile);
        std::string stamped;
        // A missing or empty stamp file fails getline and falls through to the full check.
        if (std::getline(in, stamped) && stamped == fingerprint) return true;
    }
    engine::World world(std::make_unique<engine::ManualClock>());
    if (!GameSetup::Setup(world)) return false;
    const DataValidator::Report report = DataValidator::CheckAll(world, Options());
    for (const std::string& error : report.errors) engine::Log::Error(error);
    if (report.errors.empty()) {
        if (!fingerprint.empty()) {
            // Written aside and moved into place, so a stamp is never half written; a stamp that
            // cannot be written only means the next start checks again.
            const std::string temporary = stampFile + ".tmp";
            // The fingerprint was taken before the check, so a file changed while the check ran no
            // longer matches this stamp at the next start.
            std::ofstream(temporary, std::ios::trunc) << fingerprint << '\n';
            std::error_code ec;
            std::filesystem::rename(temporary, stampFile, ec);
            if (ec) std::filesystem::remove(temporary, ec);
        }
        return true;
    }
    engine::Log::Error("the game does not start: " + std::to_string(report.errors.size()) +
                       " broken data file(s) listed above (the build's data check, zintra_validate_data, lists them too)");
    return false;
}
