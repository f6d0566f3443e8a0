/*
 * Fills the data folder with a TLS key pair and application keys, and reads and writes the
 * settings file that carries them to a client. PrepareDataFolder comes first: it reuses the
 * certificate on disk if CertificateFits accepts it, otherwise calls MakeCertificate, then takes
 * the keys from the settings file or draws new ones. Its result has no apiHost; the caller fills
 * that in and passes it to WriteSettings, and until then new keys exist in memory only. Key,
 * certificate and settings all reach the disk through WritePrivateFile, and failures surface as
 * std::runtime_error.
 */
#include "server/Setup.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <spdlog/spdlog.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace zserver {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCertName = "tls-cert.pem";
constexpr const char* kKeyName = "tls-key.pem";

// A missing or unreadable file gives an empty string, which the JSON parser then discards, so
// callers treat it like a file with no settings.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two digits come out per byte: 32 bytes give 64 characters, and the byte 0xA7 becomes "a7".
std::string RandomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    // RAND_bytes returns 1 on success alone; going on after any other result would make a key out
    // of the zero bytes the buffer starts with.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("no random bytes for a key");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    // The loop variable is unsigned, so the shift yields an index from 0 to 15 even for bytes of
    // 0x80 and above.
    for (unsigned char c : raw) hex += {kDigits[c >> 4], kDigits[c & 15]};
    return hex;
}

// Decides between IP and DNS entries, both when a certificate is made and when it is checked. The
// buffer's 16 bytes are the size of an IPv6 address, the larger of the two; the parsed result is
// not used.
bool IsIpAddress(const std::string& host) {
    unsigned char buffer[16];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

struct X509Free {
    void operator()(X509* x) const { X509_free(x); }
};
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};

// Adds one extension given in OpenSSL's configuration syntax; false if the value does not parse or
// cannot be added.
bool AddExtension(X509* cert, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate stands as both issuer and subject. The "hash" key identifier is computed
    // from the subject's public key, so the key must be set on the certificate before this runs.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) return false;
    bool ok = X509_add_ext(cert, ext, -1) == 1;
    // X509_add_ext stored a copy, so this one is still ours to free.
    X509_EXTENSION_free(ext);
    return ok;
}

// Runs an OpenSSL writer against a memory buffer and returns what it wrote. A failed writer leaves
// the text empty, which becomes an exception, so no empty key or certificate file is written.
std::string ToPem(const std::function<int(BIO*)>& write) {
    BIO* bio = BIO_new(BIO_s_mem());
    std::string pem;
    if (bio && write(bio) == 1) {
        char* data = nullptr;
        // The pointer leads into the BIO's own memory, so the text is copied before BIO_free.
        long length = BIO_get_mem_data(bio, &data);
        pem.assign(data, static_cast<std::size_t>(length));
    }
    BIO_free(bio);
    if (pem.empty()) throw std::runtime_error("cannot write the TLS certificate");
    return pem;
}

void MakeCertificate(const std::string& certPath, const std::string& keyPath, const std::string& host) {
    std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, X509Free> cert(X509_new());
    if (!key || !cert) throw std::runtime_error("cannot make a TLS key");
    // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // A clear top bit keeps the serial within 16 bytes when encoded, as a set one would need a
    // leading zero byte to stay positive.
    serial[0] &= 0x7F;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get()));
    BN_free(number);
    // Valid from an hour ago, so a client whose clock runs somewhat behind accepts a certificate
    // made just now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 10L * 365 * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(host.c_str()), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Zintra server"), -1, -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate needs.
    X509_set_issuer_name(cert.get(), name);
    std::string names = "DNS:localhost,IP:127.0.0.1,IP:::1";
    if (host != "localhost" && host != "127.0.0.1" && host != "::1") names += (IsIpAddress(host) ? ",IP:" : ",DNS:") + host;
    // Its own trust anchor: a client trusts exactly this certificate through caFile.
    if (!AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") ||
        !AddExtension(cert.get(), NID_ext_key_usage, "serverAuth") ||
        !AddExtension(cert.get(), NID_subject_key_identifier, "hash") ||
        !AddExtension(cert.get(), NID_subject_alt_name, names) || X509_sign(cert.get(), key.get(), EVP_sha256()) == 0)
        throw std::runtime_error("cannot sign the TLS certificate");
    // The key is replaced before the certificate. If the process stops in between, the two no
    // longer match, CertificateFits says so on the next start and a new pair is made.
    WritePrivateFile(keyPath, ToPem([&](BIO* bio) {
        return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    }));
    WritePrivateFile(certPath, ToPem([&](BIO* bio) { return PEM_write_bio_X509(bio, cert.get()); }));
}

// The certificate and key on disk belong together, are still valid and cover the host.
bool CertificateFits(const std::string& certPath, const std::string& keyPath, const std::string& host) {
    // A file that is missing or does not parse counts as not fitting, which leads to a new pair
    // rather than an error.
    FILE* certFile = std::fopen(certPath.c_str(), "r");
    if (!certFile) return false;
    std::unique_ptr<X509, X509Free> cert(PEM_read_X509(certFile, nullptr, nullptr, nullptr));
    std::fclose(certFile);
    FILE* keyFile = std::fopen(keyPath.c_str(), "r");
    if (!keyFile) return false;
    std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_PrivateKey(keyFile, nullptr, nullptr, nullptr));
    std::fclose(keyFile);
    if (!cert || !key || X509_check_private_key(cert.get(), key.get()) != 1) return false;
    // The comparison gives a negative number for a time that has passed and 0 for one it cannot
    // read; both are refused.
    if (X509_cmp_current_time(X509_get0_notAfter(cert.get())) <= 0) return false;
    // Addresses and names are matched against different kinds of certificate entries, hence the
    // two calls.
    return IsIpAddress(host) ? X509_check_ip_asc(cert.get(), host.c_str(), 0) == 1
                             : X509_check_host(cert.get(), host.c_str(), host.size(), 0, nullptr) == 1;
}

// The mask 077 covers the group and other bits: mode 0644 leaves 044 and is tightened, 0600 leaves
// 0 and passes silently. A file that does not exist yet is skipped.
void KeepPrivate(const std::string& path) {
    struct stat info{};
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
        spdlog::warn("{} was readable by others; it is now the owner's only", path);
        ::chmod(path.c_str(), 0600);
    }
}

}  // namespace

// Writes a neighbour file and renames it over the target, so a reader sees either the old content
// or the new, not a part. The mode given to open counts just for a file it creates; fchmod covers
// a temporary file left from before.
void WritePrivateFile(const std::string& path, const std::string& content) {
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    ::fchmod(fd, 0600);
    std::size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n <= 0) {
            ::close(fd);
            throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
        }
        // write may take fewer bytes than offered, so the loop goes on from where it stopped.
        done += static_cast<std::size_t>(n);
    }
    // The data is synced before the rename, so the final name does not come to point at content
    // that has not reached the disk.
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}

Settings PrepareDataFolder(const std::string& dir, const std::string& certHost) {
    std::error_code error;
    // A folder made here is the owner's only; a folder that exists keeps its mode (it may be a
    // home folder), and the files in it are the owner's only in any case.
    if (fs::create_directories(dir, error)) ::chmod(dir.c_str(), 0700);
    // create_directories returns false for a folder that already exists as well as for a failure,
    // so this check is what tells them apart.
    if (!fs::is_directory(dir)) throw std::runtime_error("cannot make the data folder " + dir);
    // caFile ends up in the settings file, so it has to be absolute to work from another working
    // directory.
    std::string root = fs::absolute(dir).lexically_normal().string();

    Settings settings;
    settings.caFile = root + "/" + kCertName;
    settings.keyFile = root + "/" + kKeyName;
    if (!CertificateFits(settings.caFile, settings.keyFile, certHost)) {
        spdlog::info("making a TLS certificate for {} in {}", certHost, root);
        MakeCertificate(settings.caFile, settings.keyFile, certHost);
    }

    // Keys made on the first run stay: a change of host rewrites the settings file around them.
    auto current = nlohmann::json::parse(ReadFile(root + "/" + kSettingsFileName), nullptr, false);
    // The two keys stand or fall together: if either is missing or under 32 characters, both are
    // replaced. Keys made by RandomHex(32) have 64.
    if (current.is_object() && current.value("applicationKey", "").size() >= 32 && current.value("clientKey", "").size() >= 32) {
        settings.applicationKey = current["applicationKey"];
        settings.clientKey = current["clientKey"];
    } else {
        settings.applicationKey = RandomHex(32);
        settings.clientKey = RandomHex(32);
        spdlog::info("made fresh keys for {}/{}", root, kSettingsFileName);
    }
    for (const char* name : {kCertName, kKeyName, kSettingsFileName}) KeepPrivate(root + "/" + name);
    return settings;
}

// Leaves the file untouched if it already holds exactly these four values. keyFile is left out,
// since a client has no use for the private key.
void WriteSettings(const std::string& dir, const Settings& settings) {
    std::string path = (fs::path(dir) / kSettingsFileName).string();
    auto current = nlohmann::json::parse(ReadFile(path), nullptr, false);
    nlohmann::ordered_json wanted = {{"apiHost", settings.apiHost},
                                     {"applicationKey", settings.applicationKey},
                                     {"clientKey", settings.clientKey},
                                     {"caFile", settings.caFile}};
    // The wanted text is parsed back into the unordered JSON type, so the order of the entries in
    // the file does not count as a difference.
    if (current.is_object() && current == nlohmann::json::parse(wanted.dump())) return;
    WritePrivateFile(path, wanted.dump(2) + "\n");
    spdlog::info("wrote {} for https://{}", path, settings.apiHost);
}

// Throws if the text is not a JSON object; an entry that is absent becomes an empty string.
// keyFile stays empty because the file does not carry it.
Settings ReadSettings(const std::string& path) {
    auto json = nlohmann::json::parse(ReadFile(path), nullptr, false);
    if (!json.is_object()) throw std::runtime_error("cannot read the settings file " + path);
    return Settings{json.value("apiHost", ""), json.value("applicationKey", ""), json.value("clientKey", ""),
                    json.value("caFile", ""), ""};
}

}  // namespace zserver
