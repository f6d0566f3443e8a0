// Turns the save file's JSON into its Base64 text and back: AES-128-CBC with zero padding under the key settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// `AesKey` and `AesIV` (16 bytes each, the same on every installation) are settings, read once
// from data/settings/save.json; ZINTRA_SAVE_AES_KEY and ZINTRA_SAVE_AES_IV override them. A file
// written under one pair cannot be read under another. Neither value ever reaches the log.
class Crypt {
public:
    static constexpr std::size_t kBlockSize = 16;
    static constexpr const char* kSettingsFile = "settings/save.json";
    static constexpr const char* kKeyVariable = "ZINTRA_SAVE_AES_KEY";
    static constexpr const char* kIVVariable = "ZINTRA_SAVE_AES_IV";

    // False, with the reason in `error`, when the settings give no usable key and IV.
    static bool HasKeys(std::string* error = nullptr);
    // Replaces the settings for the rest of the run (tests, tools).
    static void SetKeys(std::string aesKey, std::string aesIV);
    // Forgets the keys; the next use reads the settings and the environment again.
    static void ReloadKeys();

    // The standard Base64 (no line breaks) of the zero-padded ciphertext; none without keys.
    static std::optional<std::string> Encrypt(std::string_view text, std::string* error = nullptr);
    // The whole decrypted buffer, padding NULs included. None when the text is not Base64, the
    // ciphertext is no whole number of blocks, or there are no keys.
    static std::optional<std::string> Decrypt(std::string_view cryptText, std::string* error = nullptr);

    static std::string ToBase64(std::string_view bytes);
    // White space is ignored; anything else outside the standard alphabet and its padding is an error.
    static std::optional<std::string> FromBase64(std::string_view text);
};
