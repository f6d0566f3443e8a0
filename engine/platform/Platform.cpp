/*
 * Keeps the application's identity and its two directories in one state object shared by the
 * static methods. Each directory is worked out when first asked for and then cached, with an empty
 * string standing for not yet chosen. The default data path contains the company and product
 * names, so SetIdentity has to run before the first PersistentDataPath to affect it. Nothing here
 * locks the state.
 */
#include "engine/platform/Platform.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct PlatformState {
    std::string company = "Ostra";
    std::string product = "Zintra";
    std::string identifier = "com.ostra.zintra";
    std::string dataPath;
    std::string dataDirectory;
};

PlatformState& State() {
    static PlatformState state;
    return state;
}

// getenv gives null for an unset variable, from which a std::string must not be built.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string DefaultDataPath() {
    const PlatformState& s = State();
    // Taken as it stands, without the company and product folders that the next two choices
    // append.
    if (std::string p = Env("ZINTRA_USERDIR"); !p.empty()) return p;
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/" + s.company + "/" + s.product;
    if (std::string home = Env("HOME"); !home.empty()) return home + "/.local/share/" + s.company + "/" + s.product;
    // The last resort is relative, so it depends on the working directory.
    return "./userdata";
}

std::string FindDataDirectory() {
    namespace fs = std::filesystem;
    // An explicit directory is returned without checking that it exists.
    if (std::string p = Env("ZINTRA_DATA_DIR"); !p.empty()) return p;
    std::error_code ec;
    // The link names the running executable, so the search does not depend on the working
    // directory.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path bin = exe.parent_path();
        // Installed (<prefix>/bin/zintra), then the build tree beside the sources, then a flat folder.
        for (const fs::path& candidate : {bin.parent_path() / "share" / "zintra" / "data", bin.parent_path() / "data",
                                          bin / "data"})
            if (fs::is_directory(candidate, ec)) return candidate.string();
    }
    return "data";
}

}  // namespace

const std::string& Platform::DataDirectory() {
    PlatformState& s = State();
    if (s.dataDirectory.empty()) s.dataDirectory = FindDataDirectory();
    return s.dataDirectory;
}

// An empty path makes the next DataDirectory call search again.
void Platform::SetDataDirectory(std::string path) { State().dataDirectory = std::move(path); }

const std::string& Platform::CompanyName() { return State().company; }
const std::string& Platform::ProductName() { return State().product; }
const std::string& Platform::Identifier() { return State().identifier; }

void Platform::SetIdentity(std::string company, std::string product, std::string identifier) {
    PlatformState& s = State();
    s.company = std::move(company);
    s.product = std::move(product);
    s.identifier = std::move(identifier);
}

// The returned reference is to the stored string, so a later SetPersistentDataPath changes what it
// reads.
const std::string& Platform::PersistentDataPath() {
    PlatformState& s = State();
    if (s.dataPath.empty()) {
        s.dataPath = DefaultDataPath();
        std::error_code ec;
        std::filesystem::create_directories(s.dataPath, ec);
        // A failure is only logged: the path stays cached, and later calls return it without
        // trying again.
        if (ec) Log::Error("cannot create the data directory " + s.dataPath + ": " + ec.message());
    }
    return s.dataPath;
}

std::string Platform::DefaultPersistentDataPath() { return DefaultDataPath(); }

void Platform::SetPersistentDataPath(std::string path) {
    // An empty path drops the override, and the next PersistentDataPath call chooses the default
    // anew.
    State().dataPath = std::move(path);
    if (!State().dataPath.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(State().dataPath, ec);
        if (ec) Log::Error("cannot create the data directory " + State().dataPath + ": " + ec.message());
    }
}

}  // namespace engine
