// The player's options in settings.json of the player data folder (beside the save file, not in the save record): the window size, full screen, sound off, reduced motion and the colour glyphs. Command-line flags win over the file.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct PlayerSettings {
    static constexpr const char* kFileName = "settings.json";

    // The window's size in window units; 0 fits a 9:16 window to the display.
    int windowWidth = 0;
    int windowHeight = 0;
    // No sound in any run; the save record's sound switch stays as it is.
    bool mute = false;
    // The camera shakes a quarter as far and flashes are dimmer, shorter and rarer; the shakes' slow motion stays.
    bool reduceMotion = false;
    // The window covers the desktop (the picture stays 9:16, letterboxed).
    bool fullscreen = false;
    // Every shot, enemy and shot button carries a shape for its colour.
    bool glyphs = false;

    bool operator==(const PlayerSettings&) const = default;

    // The file's settings over the defaults. A missing file gives the defaults quietly; an unreadable or
    // damaged file, or a key of the wrong kind, gives the defaults for what it cannot read, with one line
    // for each problem in `problems`; the file itself is left as it is.
    static PlayerSettings Load(const std::string& path, std::vector<std::string>& problems);
    // Writes every setting; false (and the reason in `error`) when the file cannot be written. Keys the
    // file holds that these settings do not know are kept. A file that is not a JSON object of settings
    // is replaced by these settings alone, and `replacedDamaged` says so.
    bool Save(const std::string& path, std::string& error, bool* replacedDamaged = nullptr) const;
    // The file in the player data folder `folder`.
    static std::string PathIn(const std::string& folder);
};
