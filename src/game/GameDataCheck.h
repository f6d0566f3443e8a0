// The game's rules for its data beyond what loading each file checks: the scenes it loads by name and the shot templates its catalog names by path.
#pragma once

#include <string>

#include "engine/assets/DataValidator.h"

class GameDataCheck {
public:
    // Every scene that game code loads by name. A scene load in code names one of these, and the
    // validator then stops the build when its file is missing.
    static constexpr const char* kScenes[] = {"Title", "Game", "Game_Quick", "Tutorial"};

    // The validator's options for the game: the scenes above and the shot template paths (each shot
    // catalog entry's ObjResourcesPath after the GameManager's folder prefix must name a prefab).
    static engine::DataValidator::Options Options();
    // Checks the game's data folder in a world of its own, as the validator does, and logs every
    // broken file; false when any is broken, and the game then does not start. With a stamp file,
    // a pass is remembered there as the fingerprint of the data and of this program, and the same
    // data is not checked again (any change to a data file's path, size or bytes checks it afresh).
    static bool Passes(const std::string& stampFile = {});
    // The data folder's every file (path, size and bytes) and this program's file (size and time),
    // as 16 hex digits; empty when the folder cannot be read.
    static std::string Fingerprint();
};
