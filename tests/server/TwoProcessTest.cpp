// Two zintra-server processes on one PostgreSQL database serve one client: it creates its record
// through one and updates it through the other, as behind a load balancer.
#include "ServerProcess.h"
#include "ServerTestSupport.h"

namespace zserver::test {
namespace {

TEST(TwoProcesses, OneClientCreatesThroughOneAndUpdatesThroughTheOther) {
    std::string why;
    auto conninfo = FreshPostgres(why);
    if (!conninfo) GTEST_SKIP() << "PostgreSQL " << why;
    TempDir dir;
    std::string data = (dir.path / "data").string();
    // Both sign for the address of the balancer in front of them.
    auto args = [&] {
        return std::vector<std::string>{ZINTRA_SERVER_EXE, "--listen", "127.0.0.1:0", "--data", data, "--postgres", *conninfo,
                                        "--api-host", "127.0.0.1:8443", "--arcade-levels", "30"};
    };
    ServerProcess a, b;
    ASSERT_TRUE(a.Start(args(), (dir.path / "a.log").string()));
    ASSERT_TRUE(b.Start(args(), (dir.path / "b.log").string()));

    SignedClient client;
    client.settings = ReadSettings(data + "/backend.json");
    EXPECT_EQ(client.settings.apiHost, "127.0.0.1:8443");
    client.port = a.port;
    Reply created = client.Send("POST", "classes/Leaderboard", R"({"playerName":"Two","level":4,"rate":70,"time":250})");
    ASSERT_EQ(created.status, 201) << created.body;
    std::string id = created.body["objectId"];

    client.port = b.port;
    Reply updated = client.Send("PUT", "classes/Leaderboard/" + id, R"({"playerName":"Two","level":6,"rate":75,"time":420})");
    ASSERT_EQ(updated.status, 200) << updated.body;

    client.port = a.port;
    Reply list = client.Get("Leaderboard", "", "-level,time,-rate", 300);
    ASSERT_EQ(list.body["results"].size(), 1u) << list.body;
    EXPECT_EQ(list.body["results"][0]["objectId"], id);
    EXPECT_EQ(list.body["results"][0]["level"], 6);
}

}  // namespace
}  // namespace zserver::test
