/*
 * Turns an arrangement of enemies into two JSON files, a stage prefab and its catalog entry. Write
 * first checks every enemy kind, then makes the folder and walks the stage numbers upward until it
 * can create both files of one number. The text builders touch no disk, so they can be used alone.
 * WriteNew separates a taken name, which moves the search on, from a real failure, which ends it
 * with an error text.
 */
#include "puzzle/PuzzleStageExport.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/platform/Platform.h"
#include "puzzle/PuzzleMarker.h"

namespace {

using Json = nlohmann::ordered_json;

// Positions to the millimetre of a world unit, so the file reads as a designer would write it.
double Rounded(float value) {
    // Widening to double first keeps the scaling precise: 1.23456 becomes 1234.56, rounds to 1235
    // and is written as 1.235.
    const double r = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
    // A small negative such as -0.0004 rounds to negative zero, which compares equal to 0 and is
    // replaced, so the file never shows -0.0.
    return r == 0 ? 0.0 : r;
}

std::string NameFor(int number) {
    char name[32];
    // Two digits are a minimum width: 7 gives Stage_07 and 120 gives Stage_120.
    std::snprintf(name, sizeof name, "Stage_%02d", number);
    return name;
}

// Creates `path` only when nothing is there (checked and created in one step); false when it exists.
bool WriteNew(const std::filesystem::path& path, const std::string& text, std::string& error) {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "wx"));
    if (!file) {
        // An existing file leaves error untouched. Callers read false with an empty error as "try
        // the next number".
        if (errno != EEXIST) error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    // Buffered data may reach the disk only at the close, so its result counts too. release()
    // hands the file over first, or Closer would close it a second time. The partial file is then
    // removed so that its number stays free.
    if (std::fclose(file.release()) != 0 || !written) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return false;
    }
    return true;
}

}  // namespace

std::string PuzzleStageExport::Folder() { return engine::Platform::PersistentDataPath() + "/editor"; }

std::string PuzzleStageExport::StageText(const Stage& stage, const std::string& name) {
    Json markers = Json::array();
    for (const PuzzleSetClass& enemy : stage.enemies) {
        // Id counts from 1 and the marker kinds from 0, so Id 1 becomes kind 0, "R".
        const char* kind = PuzzleMarker::KindName(enemy.Id - 1);
        markers.push_back({{"prefab", "prefabs/puzzle/Marker"},
                           {"name", kind},
                           {"transform",
                            {{"localPosition",
                              {{"x", Rounded(enemy.Position.x)}, {"y", Rounded(enemy.Position.y)}, {"z", 0}}}}},
                           {"overrides", {{".", {{"PuzzleMarker", {{"_Type", kind}}}}}}}});
    }
    const Json root = {
        {"name", name},
        {"components",
         Json::array({{{"type", "PuzzleEventObject"}, {"PuzzleObject", {{"ref", "Markers"}}}, {"MaxShotCount", stage.shots}}})},
        {"children", Json::array({{{"name", "Markers"}, {"children", markers}}})}};
    return root.dump(2) + "\n";
}

std::string PuzzleStageExport::CatalogEntryText(const Stage& stage, const std::string& name, int number) {
    // The catalog id counts from 0 and the visible name from 1: number 7 gives PuzzleId 6 and
    // "Stage 7".
    const Json entry = {{"PuzzleId", number - 1},
                        {"PuzzleName", "Stage " + std::to_string(number)},
                        {"PuzzleLevel", 1},
                        {"FirstGetCoin", 100},
                        {"ForceClearCoin", 0},
                        {"PuzzleObj", {{"prefab", "prefabs/puzzles/" + name}}},
                        {"CameraFarId", stage.cameraFarId}};
    return entry.dump(2) + "\n";
}

PuzzleStageExport::Result PuzzleStageExport::Write(const Stage& stage, const std::string& folder, int firstNumber) {
    namespace fs = std::filesystem;
    Result result;
    for (const PuzzleSetClass& enemy : stage.enemies) {
        // Checked before anything is created, because KindName would turn an unknown kind into "?"
        // and that would end up in the prefab.
        if (enemy.Id < 1 || enemy.Id > PuzzleMarker::kKinds) {
            result.error = "an enemy of kind " + std::to_string(enemy.Id) + " has no puzzle marker";
            return result;
        }
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        result.error = "cannot make the folder " + folder + (ec ? ": " + ec.message() : "");
        return result;
    }
    // Stage numbers have two digits in the shipped names; 999 keeps the search finite.
    for (int number = std::max(firstNumber, 1); number <= 999; ++number) {
        const std::string name = NameFor(number);
        const fs::path stagePath = fs::path(folder) / (name + ".json");
        const fs::path entryPath = fs::path(folder) / (name + ".catalog.json");
        if (fs::exists(entryPath, ec)) continue;
        if (!WriteNew(stagePath, StageText(stage, name), result.error)) {
            if (!result.error.empty()) return result;
            continue;
        }
        if (!WriteNew(entryPath, CatalogEntryText(stage, name, number), result.error)) {
            // The entry could not be created, so the stage file just written goes too; a number is
            // used by both files or by neither.
            fs::remove(stagePath, ec);
            if (!result.error.empty()) return result;
            continue;
        }
        result.ok = true;
        result.path = stagePath.string();
        return result;
    }
    result.error = "every stage name up to Stage_999 is taken in " + folder;
    return result;
}
