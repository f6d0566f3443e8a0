// The data-store routes over HTTPS on loopback, on both stores.
#include "ServerTestSupport.h"

#include <gmock/gmock.h>

namespace zserver::test {
namespace {

// GoogleTest builds a new fixture for each test and each engine, so every test starts its own
// server in s_ and sees no records from another.
class RoutesTest : public ::testing::TestWithParam<Engine> {
protected:
    RunningServer s_;
};

// Takes time before rate, unlike the order in the JSON. Both are int, so swapped arguments would
// compile: Record("Mika", 7, 321, 88) means time 321 and rate 88.
std::string Record(const std::string& name, int level, int time, int rate) {
    return nlohmann::json{{"playerName", name}, {"level", level}, {"rate", rate}, {"time", time}}.dump();
}

TEST_P(RoutesTest, CreateUpdateAndListOneRecord) {
    ZS_START_OR_SKIP(s_, GetParam());
    Reply created = s_.client.Send("POST", "classes/Leaderboard", Record("Mika", 7, 321, 88));
    // An ASSERT, since the update below needs the id from this reply.
    ASSERT_EQ(created.status, 201) << created.body;
    std::string id = created.body.value("objectId", "");
    EXPECT_EQ(id.size(), 16u);
    std::string createDate = created.body.value("createDate", "");
    EXPECT_TRUE(ParseTimestamp(createDate)) << createDate;

    Reply updated = s_.client.Send("PUT", "classes/Leaderboard/" + id, Record("Mika", 9, 400, 90));
    ASSERT_EQ(updated.status, 200) << updated.body;
    std::string updateDate = updated.body.value("updateDate", "");
    // Compares the stamps as text, which relies on their sorting in time order. Equal is allowed,
    // because both requests can fall on the same stamp.
    EXPECT_GE(updateDate, createDate);

    Reply list = s_.client.Get("Leaderboard", "", "-level,time,-rate", 300);
    ASSERT_EQ(list.status, 200) << list.body;
    // One row after a POST and a PUT: the update changed the record in place and did not add a
    // second.
    ASSERT_EQ(list.body["results"].size(), 1u);
    const auto& row = list.body["results"][0];
    EXPECT_EQ(row["objectId"], id);
    // The update must leave the creation date alone, while the stored update date is the one its
    // reply gave.
    EXPECT_EQ(row["createDate"], createDate);
    EXPECT_EQ(row["updateDate"], updateDate);
    EXPECT_EQ(row["playerName"], "Mika");
    EXPECT_EQ(row["level"], 9);
    EXPECT_EQ(row["time"], 400);
    EXPECT_EQ(row["rate"], 90);
}

TEST_P(RoutesTest, UpdateOfAnUnknownOrDeletedIdIs404) {
    ZS_START_OR_SKIP(s_, GetParam());
    Reply created = s_.client.Send("POST", "classes/Leaderboard", Record("Gone", 1, 10, 10));
    ASSERT_EQ(created.status, 201);
    std::string id = created.body["objectId"];
    // Deletes through the store itself, so the id is one the server really issued and no longer
    // has.
    ASSERT_TRUE(s_.server->store().Remove(*FindSchema(s_.server->schemas(), "Leaderboard"), id));

    // The made-up id has 16 characters like a real one, so its length does not set it apart.
    for (const std::string& missing : {id, std::string("NoSuchObject0000")}) {
        Reply reply = s_.client.Send("PUT", "classes/Leaderboard/" + missing, Record("Gone", 2, 10, 10));
        EXPECT_EQ(reply.status, 404) << missing;
        EXPECT_EQ(reply.body.value("code", ""), "E404001");
    }
    // The Arcade id means nothing in the Quick class.
    Reply quick = s_.client.Send("POST", "classes/Leaderboard_Quick", R"({"playerName":"Q","rate":5,"time":12.5})");
    ASSERT_EQ(quick.status, 201);
    EXPECT_EQ(s_.client.Send("PUT", "classes/Leaderboard/" + quick.body["objectId"].get<std::string>(), Record("Q", 1, 1, 1)).status, 404);
    // None of the three refused updates may have created a record under the id it named.
    EXPECT_EQ(s_.client.Get("Leaderboard").body["results"].size(), 0u);
}

TEST_P(RoutesTest, QueryWithWhereOrderLimitAndCount) {
    ZS_START_OR_SKIP(s_, GetParam());
    struct Row {
        const char* name;
        int level, time, rate;
    } rows[] = {{"A", 10, 300, 50}, {"B", 10, 200, 40}, {"C", 12, 900, 10}, {"D", 10, 200, 90}, {"E", 3, 50, 99}};
    for (const auto& r : rows) ASSERT_EQ(s_.client.Send("POST", "classes/Leaderboard", Record(r.name, r.level, r.time, r.rate)).status, 201);

    auto names = [](const Reply& reply) {
        std::vector<std::string> out;
        for (const auto& row : reply.body["results"]) out.push_back(row["playerName"]);
        return out;
    };
    // C leads with level 12. Among the level 10 rows, B and D tie at time 200 ahead of A's 300,
    // and the higher rate puts D (90) before B (40). E, at level 3, comes last.
    EXPECT_THAT(names(s_.client.Get("Leaderboard", "", "-level,time,-rate", 300)), ::testing::ElementsAre("C", "D", "B", "A", "E"));
    EXPECT_THAT(names(s_.client.Get("Leaderboard", "", "-level,time,-rate", 2)), ::testing::ElementsAre("C", "D"));
    // With 0 as the last argument, Get returns all three matches, unlike the explicit limit=0 in
    // the query further down.
    EXPECT_THAT(names(s_.client.Get("Leaderboard", R"({"level":10})", "-rate", 0)), ::testing::ElementsAre("D", "A", "B"));
    // Both conditions must hold: A has level 10 but its time of 300 is not below 250.
    EXPECT_THAT(names(s_.client.Get("Leaderboard", R"({"level":10,"time":{"$lt":250}})", "playerName", 0)),
                ::testing::ElementsAre("B", "D"));
    EXPECT_THAT(names(s_.client.Get("Leaderboard", R"({"playerName":"E"})")), ::testing::ElementsAre("E"));

    // The count covers all matches whatever the limit, so limit=0 gives 3 with no rows. The filter
    // is escaped because JSON quotes and braces cannot stand raw in a URL.
    Reply counted = s_.client.Send("GET", "classes/Leaderboard", "", "count=1&limit=0&where=" + EscapeForUrl(R"({"level":10})"));
    ASSERT_EQ(counted.status, 200) << counted.body;
    EXPECT_EQ(counted.body["count"], 3);
    EXPECT_EQ(counted.body["results"].size(), 0u);

    // The simple score board: best score first.
    for (auto [name, score] : {std::pair{"P5", 5}, {"P50", 50}, {"P20", 20}})
        ASSERT_EQ(s_.client.Send("POST", "classes/Ranking", nlohmann::json{{"Name", name}, {"Score", score}}.dump()).status, 201);
    Reply board = s_.client.Get("Ranking", "", "-Score", 10);
    // Must stop the test on a wrong size, since rows 0 and 2 are read next.
    ASSERT_EQ(board.body["results"].size(), 3u);
    EXPECT_EQ(board.body["results"][0]["Name"], "P50");
    EXPECT_EQ(board.body["results"][2]["Score"], 5);
}

// Runs each test once per engine. The engine's name becomes part of the test name, so it must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Engines, RoutesTest, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const auto& info) { return EngineName(info.param); });

}  // namespace
}  // namespace zserver::test
