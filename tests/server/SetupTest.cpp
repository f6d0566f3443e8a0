// The first run makes the data folder's files, owner-only; later runs reuse them.
#include "ServerTestSupport.h"

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace zserver::test {
namespace {

namespace fs = std::filesystem;

// Unlike ReadAll, keeps trailing whitespace, so the certificate is compared byte for byte.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs two servers one after the other on the same folder and compares what the second finds with
// what the first left. The inner blocks end each server before the next step looks at the files.
TEST(Setup, FirstRunMakesOwnerOnlyFilesThatLaterRunsReuse) {
    TempDir dir;
    std::ostringstream log;
    auto previous = spdlog::default_logger();
    // Swapped in before the first server exists, so that the lines of its first start, when the
    // keys are made, are captured too.
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(log)));

    ServerOptions options;
    options.dataDir = (dir.path / "data").string();
    Settings first;
    int firstPort = 0;
    std::string certificate;
    {
        Server server(options);
        firstPort = server.Start();
        first = server.settings();
        certificate = ReadText(first.caFile);
    }
    Settings written = ReadSettings(options.dataDir + "/backend.json");
    // With no apiHost given, the written host is loopback with the port the server actually got.
    EXPECT_EQ(written.apiHost, "127.0.0.1:" + std::to_string(firstPort));
    EXPECT_EQ(written.applicationKey, first.applicationKey);
    EXPECT_EQ(written.clientKey, first.clientKey);
    EXPECT_EQ(written.caFile, first.caFile);
    EXPECT_EQ(first.clientKey.size(), 64u);
    EXPECT_NE(first.clientKey, first.applicationKey);
    EXPECT_TRUE(fs::exists(options.dataDir + "/store.sqlite"));
    struct stat folder{};
    ASSERT_EQ(::stat(options.dataDir.c_str(), &folder), 0);
    // The mask drops the file type bits that st_mode also holds, leaving the permissions alone.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    for (const char* name : {"backend.json", "tls-cert.pem", "tls-key.pem", "store.sqlite"}) {
        struct stat info{};
        ASSERT_EQ(::stat((options.dataDir + "/" + name).c_str(), &info), 0) << name;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }

    {
        // Only the public address changes on the second run: the settings file must take the new
        // host while keys and certificate stay, or clients already set up would lose access.
        options.apiHost = "127.0.0.1:9443";
        Server again(options);
        again.Start();
        EXPECT_EQ(again.settings().clientKey, first.clientKey);
        EXPECT_EQ(again.settings().applicationKey, first.applicationKey);
    }
    EXPECT_EQ(ReadText(first.caFile), certificate);
    EXPECT_EQ(ReadSettings(options.dataDir + "/backend.json").apiHost, "127.0.0.1:9443");

    // Put back before `log` goes out of scope, since the capturing sink writes into that local
    // stream.
    spdlog::set_default_logger(previous);
    EXPECT_FALSE(log.str().empty());
    EXPECT_EQ(log.str().find(first.clientKey), std::string::npos) << "the client key reached the log";
}

// Both servers run at once, each with its own folder and certificate. The 200 first shows that the
// client works, so the later failure can only come from the exchanged CA file.
TEST(Setup, TheClientTrustsOnlyTheCertificateOfItsOwnServer) {
    RunningServer one, other;
    ZS_START_OR_SKIP(one, Engine::Sqlite);
    ZS_START_OR_SKIP(other, Engine::Sqlite);
    EXPECT_EQ(one.client.Get("Leaderboard").status, 200);
    SignedClient wrongTrust = one.client;
    wrongTrust.settings.caFile = other.client.settings.caFile;
    // Status 0 means no HTTP answer at all; a server that had merely refused the request would
    // have given an error status.
    EXPECT_EQ(wrongTrust.Get("Leaderboard").status, 0) << "the TLS handshake should fail";
}

TEST(Setup, ArcadeLevelCountComesFromTheLevelCatalog) {
    const std::string data = std::string(ZINTRA_SOURCE_DIR) + "/data";
    auto count = ReadArcadeLevelCount(data + "/catalogs/Levels.json");
    ASSERT_TRUE(count);
    EXPECT_GT(*count, 0);
    // A catalog that can't be read gives an empty optional, not a count of 0.
    EXPECT_FALSE(ReadArcadeLevelCount(data + "/catalogs/NoSuchCatalog.json"));
}

}  // namespace
}  // namespace zserver::test
