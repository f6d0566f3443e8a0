// The application's identity and the persistent data directory where the save file lives.
#pragma once

#include <functional>
#include <string>
#include <string_view>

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

    // Opens a web address with the desktop's handler for links (xdg-open), started without a shell
    // with the address as its one argument. Only http and https addresses of printable ASCII without
    // spaces are passed on; false (logged) for any other or when the handler cannot be started.
    static bool OpenURL(const std::string& url);
    static bool IsOpenableURL(std::string_view url);
    // Replaces the handler that OpenURL hands checked addresses to (tests, headless runs); an empty
    // function restores xdg-open.
    static void SetURLHandler(std::function<bool(const std::string&)> handler);

    // Opens a local file with the desktop's handler for its kind (xdg-open), started without a shell.
    // Only a regular file that lies inside `folder` once both are resolved (links and "..") is passed
    // on, by its resolved absolute path; false (logged) for anything else or when the handler cannot
    // be started.
    static bool OpenFile(const std::string& path, const std::string& folder);
    // The resolved path OpenFile would hand over, or empty when it would refuse.
    static std::string OpenableFile(const std::string& path, const std::string& folder);
    // Replaces the handler that OpenFile hands checked paths to (tests); an empty function restores
    // xdg-open.
    static void SetFileHandler(std::function<bool(const std::string&)> handler);
};

}  // namespace engine
