// The server process ends on SIGTERM, also when the signal comes the moment it says it listens
// (before it has begun to serve, a stop used to be lost and the process served on for good).
#include "ServerProcess.h"
#include "ServerTestSupport.h"

namespace zserver::test {
namespace {

TEST(ServerProcessStop, SigtermRightAfterTheListeningLineEndsTheProcess) {
    TempDir dir;
    const std::string data = (dir.path / "data").string();
    for (int attempt = 0; attempt < 10; ++attempt) {
        ServerProcess server;
        ASSERT_TRUE(server.Start({ZINTRA_SERVER_EXE, "--listen", "127.0.0.1:0", "--data", data, "--arcade-levels", "30"},
                                 (dir.path / "server.log").string()));
        ASSERT_TRUE(server.StopWithin(5)) << "attempt " << attempt << ": the server did not stop";
    }
}

}  // namespace
}  // namespace zserver::test
