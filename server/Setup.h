// The server's data folder: on the first run it gets fresh keys, a self-signed TLS certificate and
// the settings file backend.json that the game reads; later runs reuse them. Every file is
// readable by its owner only.
#pragma once

#include <string>

namespace zserver {

struct Settings {
    std::string apiHost;         // host and port as the client writes them in URLs and signatures
    std::string applicationKey;  // names the application in every request
    std::string clientKey;       // the HMAC key of every signature: a secret, never logged
    std::string caFile;          // the certificate a client trusts
    std::string keyFile;         // the certificate's private key
};

inline constexpr const char* kSettingsFileName = "backend.json";

// Makes `dir` (owner-only) and the certificate and key for `certHost` when they are missing or do
// not cover that host; reads or makes the keys. The settings file is written by WriteSettings.
Settings PrepareDataFolder(const std::string& dir, const std::string& certHost);

// Writes backend.json with `settings.apiHost` when it is missing or says another host.
void WriteSettings(const std::string& dir, const Settings& settings);

// The settings file as a client reads it.
Settings ReadSettings(const std::string& path);

// Writes a file atomically with mode 0600.
void WritePrivateFile(const std::string& path, const std::string& content);

}  // namespace zserver
