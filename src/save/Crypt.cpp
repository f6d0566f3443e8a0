/*
 * Encrypts text to Base64 with AES-128-CBC and turns it back, using one key and IV shared by the
 * whole process. Encrypt pads with zero bytes, runs RunCipher and encodes the result; Decrypt
 * decodes, checks for whole blocks and runs the same cipher the other way. The keys are loaded at
 * first use from environment variables or a settings file, and a failed load is remembered too,
 * until SetKeys or ReloadKeys replaces the state. Encrypt and Decrypt report failure as an empty
 * optional, with the reason in error when the caller passes one.
 */
#include "save/Crypt.h"

#include <openssl/evp.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/Platform.h"

namespace {

struct KeyState {
    // Tells that a load was attempted, not that it succeeded; error tells that.
    bool loaded = false;
    std::string key;
    std::string iv;
    // Why there are no usable keys; empty when there are. Never holds the values themselves.
    std::string error;
};

KeyState& Keys() {
    static KeyState state;
    return state;
}

// The cipher reads 16 bytes through raw pointers for the key and again for the IV, so a shorter
// string must not get that far.
bool IsKeyText(const std::string& s) {
    if (s.size() != Crypt::kBlockSize) return false;
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

void LoadKeys(KeyState& s) {
    s.loaded = true;
    s.key = EnvOrEmpty(Crypt::kKeyVariable);
    s.iv = EnvOrEmpty(Crypt::kIVVariable);
    s.error.clear();
    // The file is needed as soon as one value is missing. A value that the environment did give is
    // kept, because field skips a string that is already filled.
    if (s.key.empty() || s.iv.empty()) {
        const std::string file = engine::Platform::DataDirectory() + "/" + Crypt::kSettingsFile;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            s.error = "the save key settings " + file + " cannot be read";
            return;
        }
        std::stringstream text;
        text << in.rdbuf();
        // Parsed without exceptions: broken JSON gives a discarded value that is no object, so
        // field reports it as a missing string.
        const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
        auto field = [&](const char* name, std::string& out) {
            if (!out.empty()) return;
            if (j.is_object() && j.contains(name) && j[name].is_string()) out = j[name].get<std::string>();
            else if (s.error.empty()) s.error = file + ": expected a string \"" + name + "\"";
        };
        field("AesKey", s.key);
        field("AesIV", s.iv);
        if (!s.error.empty()) return;
    }
    if (!IsKeyText(s.key) || !IsKeyText(s.iv))
        s.error = "the save key settings AesKey and AesIV must be 16 ASCII characters each";
}

const KeyState& CurrentKeys() {
    KeyState& s = Keys();
    if (!s.loaded) LoadKeys(s);
    return s;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// One pass of AES-128-CBC without the library's own padding over whole blocks.
std::optional<std::string> RunCipher(bool encrypt, std::string_view input, std::string* error) {
    const KeyState& keys = CurrentKeys();
    if (!keys.error.empty()) {
        if (error) *error = keys.error;
        return std::nullopt;
    }
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const auto* key = reinterpret_cast<const unsigned char*>(keys.key.data());
    const auto* iv = reinterpret_cast<const unsigned char*>(keys.iv.data());
    // One spare block, as the library may write up to a block more than it was given; the string
    // is cut to the written size at the end.
    std::string out(input.size() + Crypt::kBlockSize, '\0');
    int written = 0;
    int finalWritten = 0;
    bool ok = ctx && EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, iv, encrypt ? 1 : 0) == 1 &&
              EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1;
    if (ok && !input.empty())
        ok = EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                              reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())) == 1;
    // With padding off, this final step fails if the input was no whole number of blocks.
    ok = ok && EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &finalWritten) == 1;
    if (!ok) {
        if (error) *error = "the AES cipher failed";
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

bool Crypt::HasKeys(std::string* error) {
    const KeyState& keys = CurrentKeys();
    if (error) *error = keys.error;
    return keys.error.empty();
}

void Crypt::SetKeys(std::string aesKey, std::string aesIV) {
    KeyState& s = Keys();
    s.loaded = true;
    s.key = std::move(aesKey);
    s.iv = std::move(aesIV);
    s.error = IsKeyText(s.key) && IsKeyText(s.iv) ? "" : "the save keys must be 16 ASCII characters each";
}

void Crypt::ReloadKeys() { Keys() = KeyState{}; }

std::optional<std::string> Crypt::Encrypt(std::string_view text, std::string* error) {
    std::string padded(text);
    // Rounds up to whole blocks: 20 bytes become 32, while 32 stay 32 and empty text stays empty.
    // Decrypt does not strip these zeros, so its caller gets them back at the end of the text.
    padded.resize((padded.size() + kBlockSize - 1) / kBlockSize * kBlockSize, '\0');
    std::optional<std::string> cipher = RunCipher(true, padded, error);
    if (!cipher) return std::nullopt;
    return ToBase64(*cipher);
}

std::optional<std::string> Crypt::Decrypt(std::string_view cryptText, std::string* error) {
    std::optional<std::string> cipher = FromBase64(cryptText);
    if (!cipher) {
        if (error) *error = "the text is not Base64";
        return std::nullopt;
    }
    if (cipher->size() % kBlockSize != 0) {
        if (error) *error = "the ciphertext of " + std::to_string(cipher->size()) + " bytes is no whole number of blocks";
        return std::nullopt;
    }
    return RunCipher(false, *cipher, error);
}

std::string Crypt::ToBase64(std::string_view bytes) {
    // Each started group of 3 bytes takes 4 characters: 5 bytes give 4 * (7 / 3) = 8.
    // EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> Crypt::FromBase64(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact.push_back(c);
    if (compact.size() % 4 != 0) return std::nullopt;
    // At most two "=" at the end count as padding; one anywhere else fails the character test
    // below.
    std::size_t padding = 0;
    while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=') ++padding;
    for (std::size_t i = 0; i + padding < compact.size(); ++i)
        if (!IsBase64Char(compact[i])) return std::nullopt;
    // "TWE=" has 4 characters and padding 1: the decoder reports 3 bytes and the last is cut off,
    // leaving 2.
    std::string out(compact.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(compact.data()), static_cast<int>(compact.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the bytes that "=" stands for as zeros.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}
