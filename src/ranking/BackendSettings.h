// Where the leaderboard backend is and how to reach it: the settings file data/settings/backend.json
// names the server's backend.json (host, keys, certificate), which the server writes on its first run.
#pragma once

#include <optional>
#include <string>

namespace engine {
class World;
}

struct BackendConfig {
    // Host and port as URLs and signatures write them ("127.0.0.1:47443").
    std::string apiHost;
    std::string applicationKey;
    // The HMAC key of every request: a secret, never logged or shown.
    std::string clientKey;
    // The certificate to trust for the backend; empty for the system's authorities.
    std::string caFile;
};

struct BackendSettings {
    // The server's backend.json; "{persistent}" stands for the player's data folder.
    std::string backendFile = "{persistent}/server/backend.json";
    // Where a local server listens when the game starts one before it has written its file.
    std::string localListen = "127.0.0.1:47443";
    // Seconds each request may take, answer included.
    double timeoutSeconds = 10;
    // Start a local server when the backend is on this machine and nothing answers there.
    bool startLocalServer = true;

    // data/settings/backend.json, or the defaults (with the reason logged) when it cannot be read.
    static BackendSettings Load();
    std::string BackendFilePath() const;
};

class Backend {
public:
    // The settings and the server's file, read on first use.
    static const BackendSettings& Settings();
    // The backend's address and keys; none (logged once) while its file is missing or unreadable.
    static const std::optional<BackendConfig>& Config();
    // Reads the server's file again (after a local server has written it); the settings stay.
    static void Reload();
    // Tests point the game at a server of their own.
    static void Use(BackendSettings settings, std::optional<BackendConfig> config);

    // Makes the world's requests trust the backend's certificate, when the world still has its
    // default transport (a test's own transport is left alone).
    static void UseCertificate(engine::World& world);
    // The backend is this machine: reachable without any network interface.
    static bool IsLocal();

    // Reads a backend.json; none with the reason in `why`.
    static std::optional<BackendConfig> ReadConfig(const std::string& path, std::string& why);
};
