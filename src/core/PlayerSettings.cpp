#include "core/PlayerSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

constexpr int kWindowMin = 90, kWindowMax = 16384;

using Json = nlohmann::json;

void ReadBool(const Json& file, const char* key, bool& value, const std::string& path,
              std::vector<std::string>& problems) {
    const auto it = file.find(key);
    if (it == file.end()) return;
    if (it->is_boolean()) value = it->get<bool>();
    else problems.push_back(path + ": \"" + key + "\" should be true or false; using " + (value ? "true" : "false"));
}

}  // namespace

std::string PlayerSettings::PathIn(const std::string& folder) {
    return (std::filesystem::path(folder) / kFileName).string();
}

PlayerSettings PlayerSettings::Load(const std::string& path, std::vector<std::string>& problems) {
    PlayerSettings settings;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return settings;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back(path + ": cannot be read; using the default settings");
        return settings;
    }
    std::stringstream text;
    text << in.rdbuf();
    const Json file = Json::parse(text.str(), nullptr, false);
    if (file.is_discarded() || !file.is_object()) {
        problems.push_back(path + ": not a JSON object of settings; using the default settings (the file is left as it is)");
        return settings;
    }
    if (const auto it = file.find("window"); it != file.end()) {
        const bool fits = it->is_array() && it->size() == 2 && (*it)[0].is_number_integer() &&
                          (*it)[1].is_number_integer();
        const long long w = fits ? (*it)[0].get<long long>() : 0, h = fits ? (*it)[1].get<long long>() : 0;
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
    return settings;
}

bool PlayerSettings::Save(const std::string& path, std::string& error) const {
    const Json file = {{"window", {windowWidth, windowHeight}}, {"mute", mute}, {"reduceMotion", reduceMotion}};
    // Written beside and renamed over, so a crash leaves the old file or the new one.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << file.dump(2) << "\n";
        if (!out.flush()) {
            error = "cannot write " + temp;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot replace " + path + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}
