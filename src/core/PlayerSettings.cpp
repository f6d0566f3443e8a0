/*
 * Reads and writes the player's options as one JSON object. Load and Save both start with
 * ReadObject, which sorts the file into four states. Load lays each usable key over the defaults,
 * while Save lays the current values over the object already on disk and swaps the result in
 * through a temporary file.
 */
#include "core/PlayerSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

constexpr int kWindowMin = 90, kWindowMax = 16384;

using Json = nlohmann::json;

// `value` must hold its default on entry, since a missing key or a wrong kind leaves it untouched.
// With "mute": 1 the default false stays and the problem line ends in "using false".
void ReadBool(const Json& file, const char* key, bool& value, const std::string& path,
              std::vector<std::string>& problems) {
    const auto it = file.find(key);
    if (it == file.end()) return;
    if (it->is_boolean()) value = it->get<bool>();
    else problems.push_back(path + ": \"" + key + "\" should be true or false; using " + (value ? "true" : "false"));
}

// Missing is kept apart from the two failures because Load reports nothing for it and Save does
// not count it as damage.
enum class FileState { Missing, Unreadable, NotSettings, Read };

// The file as a JSON object of settings, when it is one.
FileState ReadObject(const std::string& path, Json& out) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return FileState::Missing;
    std::ifstream in(path, std::ios::binary);
    if (!in) return FileState::Unreadable;
    std::stringstream text;
    text << in.rdbuf();
    // The false turns parse exceptions off: bad text, even an empty file, yields a discarded
    // value. Valid JSON such as [1, 2] parses but is still NotSettings.
    out = Json::parse(text.str(), nullptr, false);
    return !out.is_discarded() && out.is_object() ? FileState::Read : FileState::NotSettings;
}

}  // namespace

std::string PlayerSettings::PathIn(const std::string& folder) {
    return (std::filesystem::path(folder) / kFileName).string();
}

PlayerSettings PlayerSettings::Load(const std::string& path, std::vector<std::string>& problems) {
    PlayerSettings settings;
    Json file;
    switch (ReadObject(path, file)) {
        case FileState::Missing: return settings;
        case FileState::Unreadable:
            problems.push_back(path + ": cannot be read; using the default settings");
            return settings;
        case FileState::NotSettings:
            problems.push_back(path + ": not a JSON object of settings; using the default settings (the file is left as it is)");
            return settings;
        case FileState::Read: break;
    }
    if (const auto it = file.find("window"); it != file.end()) {
        // The order matters: the elements are indexed only once the value is known to be an array
        // of two.
        const bool fits = it->is_array() && it->size() == 2 && (*it)[0].is_number_integer() &&
                          (*it)[1].is_number_integer();
        // Kept wide until the range check, so 4294968016 is refused instead of narrowing to 720.
        const long long w = fits ? (*it)[0].get<long long>() : 0, h = fits ? (*it)[1].get<long long>() : 0;
        // `fits` is needed here because w and h are also 0 for a malformed value. A single zero,
        // as in [0, 720], is a problem.
        const bool fitToDisplay = fits && w == 0 && h == 0;
        if (fitToDisplay) {
            settings.windowWidth = settings.windowHeight = 0;
        } else if (fits && w >= kWindowMin && w <= kWindowMax && h >= kWindowMin && h <= kWindowMax) {
            settings.windowWidth = static_cast<int>(w);
            settings.windowHeight = static_cast<int>(h);
        } else {
            problems.push_back(path + ": \"window\" should be [width, height], each " + std::to_string(kWindowMin) +
                               " to " + std::to_string(kWindowMax) + ", or [0, 0] to fit the display; fitting it");
        }
    }
    ReadBool(file, "mute", settings.mute, path, problems);
    ReadBool(file, "reduceMotion", settings.reduceMotion, path, problems);
    ReadBool(file, "fullscreen", settings.fullscreen, path, problems);
    ReadBool(file, "glyphs", settings.glyphs, path, problems);
    return settings;
}

bool PlayerSettings::Save(const std::string& path, std::string& error, bool* replacedDamaged) const {
    Json file;
    const FileState state = ReadObject(path, file);
    // A discarded value or an array would throw on the string keys assigned below.
    if (state != FileState::Read) file = Json::object();
    if (replacedDamaged) *replacedDamaged = state == FileState::Unreadable || state == FileState::NotSettings;
    file["window"] = {windowWidth, windowHeight};
    file["mute"] = mute;
    file["reduceMotion"] = reduceMotion;
    file["fullscreen"] = fullscreen;
    file["glyphs"] = glyphs;
    // Written beside and renamed over, so a crash leaves the old file or the new one.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << file.dump(2) << "\n";
        // Buffered output may fail only when flushed, so the stream is tested after that and
        // before the old file is touched.
        if (!out.flush()) {
            error = "cannot write " + temp;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot replace " + path + ": " + ec.message();
        // This reuses `ec`, so the message above has to be composed first.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}
