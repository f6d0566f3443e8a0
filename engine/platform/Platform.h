// The application's identity and the persistent data directory where the save file lives.
#pragma once

#include <string>

namespace engine {

class Platform {
public:
    static const std::string& CompanyName();
    static const std::string& ProductName();
    static const std::string& Identifier();
    static void SetIdentity(std::string company, std::string product, std::string identifier);

    // The directory for the player's data, created on first use. Chosen in this order: the explicit
    // override (the --userdir flag), ZINTRA_USERDIR, $XDG_DATA_HOME/<company>/<product>,
    // ~/.local/share/<company>/<product>; an empty variable counts as unset.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Where PersistentDataPath would be without the explicit override, without creating it.
    static std::string DefaultPersistentDataPath();

    // The game's editor data (data/ of the project): ZINTRA_DATA_DIR, else the first that exists of
    // <executable>/../share/zintra/data (installed), <executable>/../data (the build tree),
    // <executable>/data, and ./data.
    static const std::string& DataDirectory();
    static void SetDataDirectory(std::string path);
};

}  // namespace engine
