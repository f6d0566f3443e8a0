// HTTPS to a loopback server whose certificate is made here: trusted only through the CA file setting.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>

#include "LoopbackServer.h"
#include "NetFixture.h"
#include "support/TempDir.h"
#include "engine/net/CurlTransport.h"

using engine::HttpMethod;
using engine::TransportError;

namespace {

// Writes a self-signed P-256 certificate for `altName` (its own authority) and its key as PEM files.
bool MakeCertificate(const std::string& altName, const std::string& certPath, const std::string& keyPath) {
    // Both objects are freed at the end on success and failure alike; the OpenSSL free functions
    // accept null, so a failed allocation needs no path of its own.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        // The version field counts from zero, so 2 means X.509 v3, the version that may carry the
        // extensions added below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from a minute ago for an hour from now, so a small difference in clock readings
        // does not make it "not yet valid".
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Zintra test"), -1,
                                   -1, 0);
        // Issuer and subject are the same name, which makes the certificate its own authority.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        // The certificate is both issuer and subject in this context. The "hash" identifier below
        // is computed from its public key, so the key has to be set before this loop runs.
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // The alternative name is what a client compares with the host in the URL. CA:TRUE and
        // keyCertSign let the same certificate serve as the trusted root for itself.
        const std::pair<int, std::string> extensions[] = {{NID_subject_alt_name, altName},
                                                          {NID_basic_constraints, "critical,CA:TRUE"},
                                                          {NID_key_usage, "critical,digitalSignature,keyCertSign"},
                                                          {NID_subject_key_identifier, "hash"}};
        for (const auto& [nid, value] : extensions) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
            // X509_add_ext stores a copy, so the extension is freed on each pass. After a failure
            // the loop goes on but adds nothing more.
            ok = ok && ext && X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // Signing comes last because the signature covers the fields and extensions set above; a
        // later change would invalidate it.
        ok = ok && X509_sign(cert, key, EVP_sha256()) > 0;
    }
    if (ok) {
        FILE* c = std::fopen(certPath.c_str(), "w");
        FILE* k = std::fopen(keyPath.c_str(), "w");
        // The key is written without encryption, so no password is needed to load it. Both files
        // are closed before returning, which flushes them for the server to read.
        ok = c && k && PEM_write_X509(c, cert) && PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
        if (c) std::fclose(c);
        if (k) std::fclose(k);
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

enum class Trust { CaSetting, System, MissingCaFile };

struct TlsCase {
    const char* name;
    const char* altName;
    Trust trust;
    TransportError error;
};

class TlsTest : public ::testing::TestWithParam<TlsCase> {};

TEST_P(TlsTest, TheSelfMadeCertificateIsTrustedOnlyThroughTheCaSetting) {
    const TlsCase& c = GetParam();
    testing_support::TempDir dir("zintra-tls");
    const std::string certPath = dir.Path() + "/cert.pem";
    const std::string keyPath = dir.Path() + "/key.pem";
    ASSERT_TRUE(MakeCertificate(c.altName, certPath, keyPath));

    net_test::LoopbackServer server(std::make_unique<httplib::SSLServer>(certPath.c_str(), keyPath.c_str()));
    ASSERT_TRUE(server.Routes().is_valid());
    server.Routes().Get("/", [](const httplib::Request&, httplib::Response& r) { r.set_content("secure", "text/plain"); });
    ASSERT_TRUE(server.Start());

    engine::HeadlessDriver driver;
    engine::CurlSettings settings;
    // With Trust::System neither line applies and the settings keep their default authorities.
    if (c.trust == Trust::CaSetting) settings.caFile = certPath;
    if (c.trust == Trust::MissingCaFile) settings.caFile = dir.Path() + "/missing.pem";
    auto& requests = driver.GetWorld().Service<engine::RequestService>();
    requests.SetTransport(std::make_unique<engine::CurlTransport>(settings));
    auto& fetcher = engine::GameObject::Create("fetcher").AddComponent<net_test::Fetcher>();
    fetcher.StartSequence(fetcher.Fetch(requests, net_test::Request(HttpMethod::Get, server.Url("https", "/"))));
    // A real socket answers in its own time, so frames are pumped until the answer is there
    // instead of counting to a fixed frame.
    ASSERT_TRUE(net_test::PumpUntil(driver, [&] { return fetcher.answer.has_value(); }));

    EXPECT_EQ(fetcher.answer->error, c.error) << fetcher.answer->errorMessage;
    if (c.error == TransportError::None) {
        EXPECT_EQ(fetcher.answer->status, 200);
        EXPECT_EQ(fetcher.answer->body, "secure");
    }
}

// The first and last rows trust the same kind of certificate and differ in the name inside it, so
// the last one fails on the host check rather than on the chain. The missing file must fail the
// request as a TLS error.
INSTANTIATE_TEST_SUITE_P(
    Table, TlsTest,
    ::testing::Values(TlsCase{"trusted_through_the_ca_setting", "IP:127.0.0.1", Trust::CaSetting, TransportError::None},
                      TlsCase{"unknown_to_the_system_store", "IP:127.0.0.1", Trust::System, TransportError::Tls},
                      TlsCase{"missing_ca_file", "IP:127.0.0.1", Trust::MissingCaFile, TransportError::Tls},
                      TlsCase{"trusted_but_for_another_host", "DNS:zintra.test", Trust::CaSetting, TransportError::Tls}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
