// One input to the save loader, shared by the libFuzzer target and the corpus test: the bytes become a save file, a launch loads it, and what it finds is checked.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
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

namespace savefuzz {

// The first byte of an input says what the rest is, so the fuzzer can work on the JSON inside the
// encryption as well as on the file: the file's bytes as they are, the decrypted JSON (encrypted
// and framed here), or the stored record (placed under "MainSaveData" with the mark).
enum class Form : std::uint8_t { File = 0, Json = 1, Record = 2 };
inline constexpr int kForms = 3;

inline constexpr const char* kKey = "ZintraFuzzKey#01";
inline constexpr const char* kIV = "ZintraFuzzIV--02";
inline constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A bug found: said on stderr, then the process aborts so the fuzzer keeps the input.
[[noreturn]] inline void Finding(const std::string& what) {
    std::fprintf(stderr, "save loader finding: %s\n", what.c_str());
    std::abort();
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string Framed(const std::string& json) { return std::string(kBom) + *Crypt::Encrypt(json) + "\n"; }

// The save file an input stands for.
inline std::string FileOf(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (static_cast<Form>(data[0] % kForms)) {
        case Form::File: return content;
        case Form::Json: return Framed(content);
        case Form::Record:
            return Framed(engine::Json{{"keys", {SaveManager::kMainSaveDataKey, SaveManager::kConfirmDataKey}},
                                       {"values", {content, "1"}}}
                              .dump(-1, ' ', false, engine::Json::error_handler_t::replace));
    }
    return content;
}

// A save folder of its own (on a memory file system where there is one, since every save flushes to
// disk) and the launches that read it.
class Harness {
public:
    Harness() {
        engine::Log::SetConsoleEnabled(false);
        std::error_code ec;
        const char* chosen = std::getenv("ZINTRA_FUZZ_DIR");
        const std::filesystem::path base = chosen ? std::filesystem::path(chosen)
                                           : std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "zintra-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) Finding("cannot make a folder in " + base.string());
        folder_ = pattern;
        Use();
    }
    ~Harness() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    const std::string& Folder() const { return folder_; }
    std::string SavePath() const { return SaveData::Instance().FullPath(); }

    // Points the store at this folder with the fuzz keys (again, in case something moved it).
    void Use() {
        engine::Platform::SetPersistentDataPath(folder_);
        SaveData::Instance().SetPath(folder_ + "/");
        Crypt::SetKeys(kKey, kIV);
    }

    // Empties the folder.
    void Clear() {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }

    // The application starting: a new world and store, the first scene's save manager.
    SaveManager& Launch() {
        world_.reset();
        world_.emplace();
        SaveData::Clear();
        engine::Log::ClearLines();
        return engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
    }

    // Every input is decoded and judged in memory; a file that decodes must encode again to the same
    // map and the same judgement. With `launch` (always in the corpus test; by default one input in 256 under
    // the fuzzer, since a launch costs some hundred times more) the file is also put in the folder and
    // launched: whatever it holds, the launch ends with a record, one that can be saved is saved,
    // and the next launch finds exactly that record without any notice.
    void Run(const std::uint8_t* data, std::size_t size, bool launch) {
        const std::string file = FileOf(data, size);
        CheckInMemory(file);
        if (launch) CheckLaunches(file);
    }

    // Sets the save manager's judgement of file content, as every launch does.
    void PrepareJudge() {
        Clear();
        Launch();
        world_.reset();
        Clear();
    }

private:
    void CheckInMemory(const std::string& file) {
        SaveData::Map map;
        if (!SaveData::Decode(file, map)) return;
        std::string why;
        const SaveData::Content content = SaveData::JudgeContent(map, &why);
        std::string error;
        const std::optional<std::string> again = SaveData::Encode(map, &error);
        if (!again) Finding("a file that reads cannot be written again: " + error);
        SaveData::Map back;
        if (!SaveData::Decode(*again, back) || !(back == map)) Finding("a file written again reads differently");
        if (SaveData::JudgeContent(back) != content) Finding("a file written again is judged differently: " + why);
    }

    void CheckLaunches(const std::string& file) {
        Clear();
        {
            std::ofstream out(SavePath(), std::ios::binary | std::ios::trunc);
            out.write(file.data(), static_cast<std::streamsize>(file.size()));
        }
        SaveManager& first = Launch();
        if (!first.TmpPlayerData) Finding("a launch ended without a record");
        const PlayerData& p = *first.TmpPlayerData;
        if (p.PlayCount < 0 || p.PlayCount > 99999 || p.Coin < 0 || p.Coin > 999999)
            Finding("a counter outside its cap: PlayCount " + std::to_string(p.PlayCount) + ", Coin " +
                    std::to_string(p.Coin));
        if (first.SavingEnabled()) {
            const PlayerData found = p;
            if (!first.save()) Finding("a record that was read cannot be saved");
            SaveManager& next = Launch();
            if (!next.TmpPlayerData || !(*next.TmpPlayerData == found))
                Finding("the next launch does not find the record that was saved");
            if (next.TakeLoadNotice()) Finding("the next launch found the saved file damaged");
        }
        world_.reset();
    }

    std::string folder_;
    std::optional<engine::World> world_;
};

// Real save files as the game writes them, each in every form: a first launch (and its unmarked first
// write, the backup), a record with progress, records of the two older versions, and extra keys.
inline std::vector<std::string> Seeds(Harness& h) {
    std::vector<std::string> files;
    h.Clear();
    SaveManager& m = h.Launch();
    files.push_back(ReadBytes(h.SavePath()));
    files.push_back(ReadBytes(SaveData::Instance().BackupPath()));
    PlayerData& p = *m.TmpPlayerData;
    p.Coin = 4321;
    p.PlayCount = 77;
    p.BS_Time_Quick = 301.25f;
    p.BSLevel = 22;
    p.PlayerName = "ゼントラ \"quoted\" \\";
    p.PlayerId = "record-1";
    p.MedalArray[3] = 1;
    p.PuzzleClearArray[0] = 1;
    m.save();
    files.push_back(ReadBytes(h.SavePath()));
    for (const auto& [medals, puzzles] : {std::pair{25, 0}, std::pair{30, 0}}) {
        PlayerData old = p;
        old.MedalArray.assign(static_cast<std::size_t>(medals), 1);
        old.MedalGetCoinArray.assign(static_cast<std::size_t>(medals), 0);
        old.OnSkinArray.assign(medals < 26 ? 5 : 6, 0);
        old.EffectArray.assign(11, 1);
        old.PuzzleClearArray.assign(static_cast<std::size_t>(puzzles), 0);
        SaveData::SetData(SaveManager::kMainSaveDataKey, old);
        SaveData::Save();
        files.push_back(ReadBytes(h.SavePath()));
    }
    SaveData::SetData(SaveManager::kMainSaveDataKey, p);
    for (int i = 0; i < 5; ++i) SaveData::SetString("extra" + std::to_string(i), std::to_string(i));
    SaveData::Save();
    files.push_back(ReadBytes(h.SavePath()));

    std::vector<std::string> seeds;
    for (const std::string& file : files) {
        seeds.push_back(static_cast<char>(Form::File) + file);
        SaveData::Map map;
        if (!SaveData::Decode(file, map)) Finding("a seed the game wrote does not read back");
        std::string json = *Crypt::Decrypt(std::string_view(file).substr(kBom.size()));
        json.erase(json.find_last_not_of('\0') + 1);
        seeds.push_back(static_cast<char>(Form::Json) + json);
        if (const std::string* record = map.Find(SaveManager::kMainSaveDataKey))
            seeds.push_back(static_cast<char>(Form::Record) + *record);
    }
    h.Clear();
    return seeds;
}

// The same kinds of change a fuzzer makes, from a fixed seed: bit flips, cuts, inserted and repeated
// bytes, a number made huge, another form.
inline std::string Mutate(const std::string& seed, std::mt19937& rng) {
    std::string s = seed;
    const auto at = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const int rounds = 1 + static_cast<int>(rng() % 4);
    for (int r = 0; r < rounds && !s.empty(); ++r) {
        switch (rng() % 7) {
            case 0: s[at(s.size())] ^= static_cast<char>(1u << (rng() % 8)); break;
            case 1: s.resize(1 + at(s.size())); break;
            case 2: s.insert(at(s.size()) + 1, 1, static_cast<char>(rng() % 256)); break;
            case 3: {
                const std::size_t from = at(s.size());
                s.insert(from, s.substr(from, 1 + rng() % 16));
                break;
            }
            case 4: {
                const std::size_t digit = s.find_first_of("0123456789", at(s.size()));
                if (digit != std::string::npos) s.replace(digit, 1, rng() % 2 ? "9e39" : "18446744073709551615");
                break;
            }
            case 5: {
                const std::size_t bracket = s.find('[', at(s.size()));
                if (bracket != std::string::npos) s.insert(bracket, std::string(1 + rng() % 400, '['));
                break;
            }
            default: s[0] = static_cast<char>(rng() % kForms); break;
        }
    }
    return s;
}

}  // namespace savefuzz
