// Requests the server refuses: each gets its status and error code, and nothing is stored.
#include "ServerTestSupport.h"

#include <functional>

namespace zserver::test {
namespace {

// Sums the counts of every schema the server has, each with an empty filter, so a record that
// landed in a class other than the one addressed is counted too.
std::int64_t StoredObjects(RunningServer& s) {
    std::int64_t total = 0;
    for (const auto& schema : s.server->schemas()) total += s.server->store().Count(schema, {});
    return total;
}

// All cases run in turn against one server and nothing is removed between them. A record stored by
// one refused request therefore also fails the count of the cases after it, and the first count
// that fails names the request that wrote it.
TEST(Refusals, EachRefusedRequestHasItsCodeAndStoresNothing) {
    RunningServer s;
    ZS_START_OR_SKIP(s, Engine::Sqlite);
    // This body is accepted with 201 at the end of the test, so in the cases that spoil the
    // signature, timestamp or key it cannot be the reason for the refusal.
    const std::string good = R"({"playerName":"Aki","level":5,"rate":80,"time":300})";
    const std::string path = "classes/Leaderboard";

    // The client is passed by value: a case changes the host, key, signature or timestamp of its
    // own copy, and s.client stays properly signed for the next case and for the accepted requests
    // at the end. The lambdas hold path and good by reference, so both must outlive the table.
    struct Case {
        const char* what;
        std::function<Reply(SignedClient)> send;
        int status;
        const char* code;
    } cases[] = {
        {"bad signature", [&](SignedClient c) { c.signatureOverride = SignText("wrong key", "x"); return c.Send("POST", path, good); }, 401, "E401002"},
        {"signed for another host", [&](SignedClient c) { c.settings.apiHost = "elsewhere:1"; return c.Send("POST", path, good); }, 401, "E401002"},
        {"signed with another client key", [&](SignedClient c) { c.settings.clientKey += "0"; return c.Send("POST", path, good); }, 401, "E401002"},
        {"no signature", [&](SignedClient c) { c.signatureOverride = ""; return c.Send("POST", path, good); }, 401, "E401001"},
        {"timestamp in another format", [&](SignedClient c) { c.timestampOverride = "2024-03-05 07:08:09"; return c.Send("POST", path, good); }, 401, "E401004"},
        {"old timestamp", [&](SignedClient c) { c.timestampOffset = -301; return c.Send("POST", path, good); }, 401, "E401005"},
        // Stamps are whole seconds and the server reads its clock after the client's, so a stamp just
        // past the window's future edge can fall back inside it on a loaded machine: a minute past it.
        {"future timestamp", [&](SignedClient c) { c.timestampOffset = 360; return c.Send("POST", path, good); }, 401, "E401005"},
        {"unknown application key", [&](SignedClient c) { c.settings.applicationKey = std::string(64, 'a'); return c.Send("POST", path, good); }, 401, "E401003"},
        {"oversized body", [&](SignedClient c) { return c.Send("POST", path, R"({"playerName":")" + std::string(5000, 'x') + R"("})"); }, 413, "E413001"},
        {"unknown order field", [&](SignedClient c) { return c.Get("Leaderboard", "", "-level,secret", 10); }, 400, "E400006"},
        {"unknown where field", [&](SignedClient c) { return c.Get("Leaderboard", R"({"password":1})"); }, 400, "E400005"},
        {"where value of the wrong type", [&](SignedClient c) { return c.Get("Leaderboard", R"({"level":"ten"})"); }, 400, "E400005"},
        {"negative limit", [&](SignedClient c) { return c.Send("GET", path, "", "limit=-1"); }, 400, "E400007"},
        {"limit that is no number", [&](SignedClient c) { return c.Send("GET", path, "", "limit=all"); }, 400, "E400007"},
        {"unknown query parameter", [&](SignedClient c) { return c.Send("GET", path, "", "skip=1"); }, 400, "E400007"},
        {"unknown class", [&](SignedClient c) { return c.Send("POST", "classes/Users", good); }, 404, "E404003"},
        {"level beyond the catalog", [&](SignedClient c) { return c.Send("POST", path, R"({"playerName":"A","level":31,"rate":80,"time":300})"); }, 400, "E400003"},
        {"negative level", [&](SignedClient c) { return c.Send("POST", path, R"({"playerName":"A","level":-1,"rate":80,"time":300})"); }, 400, "E400003"},
        {"rate above 999", [&](SignedClient c) { return c.Send("POST", path, R"({"playerName":"A","level":5,"rate":1000,"time":300})"); }, 400, "E400003"},
        {"time above 5999", [&](SignedClient c) { return c.Send("POST", path, R"({"playerName":"A","level":5,"rate":80,"time":6000})"); }, 400, "E400003"},
        {"fractional level", [&](SignedClient c) { return c.Send("POST", path, R"({"playerName":"A","level":5.5,"rate":80,"time":300})"); }, 400, "E400002"},
        {"name of 13 characters", [&](SignedClient c) { return c.Send("POST", path, R"({"playerName":"ABCDEFGHIJKLM","level":5,"rate":80,"time":300})"); }, 400, "E400003"},
        {"empty name", [&](SignedClient c) { return c.Send("POST", path, R"({"playerName":"","level":5,"rate":80,"time":300})"); }, 400, "E400003"},
        {"name with a control character", [&](SignedClient c) { return c.Send("POST", path, R"({"playerName":"A\nB","level":5,"rate":80,"time":300})"); }, 400, "E400003"},
        {"missing field", [&](SignedClient c) { return c.Send("POST", path, R"({"playerName":"A","level":5,"rate":80})"); }, 400, "E400004"},
        {"server-written field", [&](SignedClient c) { return c.Send("POST", path, R"({"objectId":"x","playerName":"A","level":5,"rate":80,"time":300})"); }, 400, "E400002"},
        {"not JSON", [&](SignedClient c) { return c.Send("POST", path, "playerName=A"); }, 400, "E400001"},
        {"Quick time beyond its cap", [&](SignedClient c) { return c.Send("POST", "classes/Leaderboard_Quick", R"({"playerName":"A","rate":5,"time":1e9})"); }, 400, "E400003"},
        {"score of 0 on the score board", [&](SignedClient c) { return c.Send("POST", "classes/Ranking", R"({"Name":"A","Score":0})"); }, 400, "E400003"},
    };
    // The checks are EXPECT, not ASSERT, so one wrong answer does not hide the cases behind it;
    // the case's name goes into each message.
    for (const auto& c : cases) {
        Reply reply = c.send(s.client);
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body;
        // A reply object without a code reads as an empty string here and fails the comparison
        // with its body printed.
        EXPECT_EQ(reply.body.value("code", ""), c.code) << c.what << ": " << reply.body;
        EXPECT_FALSE(reply.body.value("error", "").empty()) << c.what;
        EXPECT_EQ(StoredObjects(s), 0) << c.what;
    }
    // The same client, signing properly, is served; a name of 12 characters of any script passes.
    EXPECT_EQ(s.client.Send("POST", path, good).status, 201);
    // The accepted side of the limits tested above: level 30, rate 999 and time 5999 pass where
    // 31, 1000 and 6000 are refused. The name has 12 characters but takes 36 bytes in UTF-8, so a
    // limit counted in bytes would refuse it.
    EXPECT_EQ(s.client.Send("POST", path, R"({"playerName":"ゼントラゼントラゼントラ","level":30,"rate":999,"time":5999})").status, 201);
    // Exactly the two accepted requests are stored, which also shows that the count used in the
    // loop does see records.
    EXPECT_EQ(StoredObjects(s), 2);
}

TEST(Refusals, AClientOverItsRateIsRefusedUntilItsBucketRefills) {
    RunningServer s;
    ServerOptions options;
    // Three requests pass at once. At 0.001 per second another one takes about 1000 seconds to
    // earn, so a slow test run cannot refill the bucket before the fourth request.
    options.rateLimit = {3, 0.001, 16};
    ZS_START_OR_SKIP(s, Engine::Sqlite, options);
    // Reads count against the rate as well: these three use up the allowance, and the next one
    // gets 429.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.client.Get("Leaderboard").status, 200) << i;
    Reply refused = s.client.Get("Leaderboard");
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.body.value("code", ""), "E429001");
}

// Drives the limiter directly and hands it the time of each call, so refilling is tested without
// waiting or depending on the machine's speed.
TEST(Refusals, RateLimiterKeepsItsTableBounded) {
    // Two requests at once, one more per second, and at most four clients in the table.
    RateLimiter limiter({2, 1, 4});
    auto t0 = RateLimiter::Clock::now();
    EXPECT_TRUE(limiter.Allow("a", t0));
    EXPECT_TRUE(limiter.Allow("a", t0));
    EXPECT_FALSE(limiter.Allow("a", t0));
    // One second at a rate of 1 gives back one request, enough for this call.
    EXPECT_TRUE(limiter.Allow("a", t0 + std::chrono::seconds(1)));
    // The times start at two seconds and only move forward. Each name is new and must be let
    // through, so a full table may not turn a newcomer away.
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(limiter.Allow("client" + std::to_string(i), t0 + std::chrono::seconds(2 + i)));
    // By now 101 names have been seen, "a" and the hundred clients, yet only four are kept.
    EXPECT_EQ(limiter.Tracked(), 4u);
}

}  // namespace
}  // namespace zserver::test
