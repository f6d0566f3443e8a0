/*
 * Loads the leaderboard settings and the server file they point to, and keeps both in one
 * process-wide state. The first call to Settings or Config fills that state through EnsureLoaded,
 * and later calls return references into it. Reload replaces only the server part and Use replaces
 * everything, so a reference held across them sees the new values. A file that cannot be read
 * leads to defaults or to no config, with a warning in the log.
 */
#include "ranking/BackendSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/RequestService.h"
#include "ranking/LocalServer.h"
#include "engine/platform/Platform.h"

namespace {

struct State {
    bool loaded = false;
    BackendSettings settings;
    std::optional<BackendConfig> config;
};

State& GetState() {
    static State state;
    return state;
}

std::optional<nlohmann::json> ReadJson(const std::string& path, std::string& why) {
    std::ifstream in(path);
    if (!in) {
        why = "cannot open " + path;
        return std::nullopt;
    }
    // With exceptions turned off, broken text yields a discarded value. That is no object either,
    // so this one test covers both bad syntax and a wrong top-level type.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        why = path + " is not a JSON object";
        return std::nullopt;
    }
    return j;
}

void EnsureLoaded() {
    State& s = GetState();
    if (s.loaded) return;
    // Set before reading, so a missing server file is reported once and not looked for on each
    // access; Reload is the way to try again.
    s.loaded = true;
    s.settings = BackendSettings::Load();
    std::string why;
    s.config = Backend::ReadConfig(s.settings.BackendFilePath(), why);
    if (!s.config) engine::Log::Warning("rankings: no backend settings (" + why + ")");
}

}  // namespace

BackendSettings BackendSettings::Load() {
    BackendSettings settings;
    const std::string path = engine::Platform::DataDirectory() + "/settings/backend.json";
    std::string why;
    std::optional<nlohmann::json> j = ReadJson(path, why);
    if (!j) {
        engine::Log::Warning("rankings: " + why + "; using the default backend settings");
        return settings;
    }
    // A key absent from the file keeps the default already held by the field.
    settings.backendFile = j->value("backendFile", settings.backendFile);
    settings.localListen = j->value("localListen", settings.localListen);
    settings.timeoutSeconds = j->value("timeoutSeconds", settings.timeoutSeconds);
    settings.startLocalServer = j->value("startLocalServer", settings.startLocalServer);
    return settings;
}

std::string BackendSettings::BackendFilePath() const {
    static constexpr std::string_view kPersistent = "{persistent}";
    std::string path = backendFile;
    // rfind from position 0 tests only the start of the path. "{persistent}/server/backend.json"
    // becomes the data folder plus "/server/backend.json"; the mark elsewhere in a path is left as
    // it is.
    if (path.rfind(kPersistent, 0) == 0) path.replace(0, kPersistent.size(), engine::Platform::PersistentDataPath());
    return path;
}

const BackendSettings& Backend::Settings() {
    EnsureLoaded();
    return GetState().settings;
}

const std::optional<BackendConfig>& Backend::Config() {
    EnsureLoaded();
    return GetState().config;
}

void Backend::Reload() {
    // The settings must be there first, since they supply the path read below.
    EnsureLoaded();
    State& s = GetState();
    std::string why;
    s.config = ReadConfig(s.settings.BackendFilePath(), why);
    if (!s.config) engine::Log::Warning("rankings: no backend settings (" + why + ")");
}

void Backend::Use(BackendSettings settings, std::optional<BackendConfig> config) {
    State& s = GetState();
    // Marking the state as loaded keeps a later EnsureLoaded from overwriting the given values
    // with those on disk.
    s.loaded = true;
    s.settings = std::move(settings);
    s.config = std::move(config);
}

std::optional<BackendConfig> Backend::ReadConfig(const std::string& path, std::string& why) {
    std::optional<nlohmann::json> j = ReadJson(path, why);
    if (!j) return std::nullopt;
    BackendConfig config;
    // All four keys must be present as text, though a text may be empty, as caFile is for the
    // system's authorities. The first one missing drops the whole config, so callers never get a
    // half-filled one.
    for (auto [key, field] : {std::pair{"apiHost", &config.apiHost}, std::pair{"applicationKey", &config.applicationKey},
                              std::pair{"clientKey", &config.clientKey}, std::pair{"caFile", &config.caFile}}) {
        auto it = j->find(key);
        if (it == j->end() || !it->is_string()) {
            why = path + " has no text \"" + key + "\"";
            return std::nullopt;
        }
        *field = it->get<std::string>();
    }
    return config;
}

void Backend::UseCertificate(engine::World& world) {
    const std::optional<BackendConfig>& config = Config();
    if (!config) return;
    engine::RequestService& requests = world.Service<engine::RequestService>();
    auto* curl = dynamic_cast<engine::CurlTransport*>(&requests.Transport());
    // The transport is replaced only when its certificate differs, so repeated calls keep the
    // current one.
    if (curl && curl->Settings().caFile != config->caFile)
        requests.SetTransport(std::make_unique<engine::CurlTransport>(engine::CurlSettings{config->caFile}));
}

bool Backend::IsLocal() {
    const std::optional<BackendConfig>& config = Config();
    return config && LocalServer::IsThisMachine(LocalServer::ParseHostPort(config->apiHost).host);
}
