// The store interface, the same cases on SQLite and on PostgreSQL.
#include "ServerTestSupport.h"

#include <gmock/gmock.h>

namespace zserver::test {
namespace {

// Each test gets a new, empty store: a SQLite file in its own folder or a PostgreSQL schema of its
// own. Ids and counts therefore never meet those of another test.
class StoreTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        if (GetParam() == Engine::Sqlite) {
            store_ = OpenSqliteStore((dir_.path / "store.sqlite").string());
        } else {
            std::string why;
            auto conninfo = FreshPostgres(why);
            // A skip in SetUp also keeps the test body from running, so store_ is not used while
            // it is still null.
            if (!conninfo) GTEST_SKIP() << "PostgreSQL " << why;
            store_ = OpenPostgresStore(*conninfo);
        }
        store_->Prepare(schemas_);
    }

    const ClassSchema& Arcade() { return *FindSchema(schemas_, "Leaderboard"); }

    // Values stand in column order: id, create date, update date, then name, level, rate and time
    // as columns 3 to 6. The numeric column indexes in the queries below rely on this.
    Object Arcade(const std::string& id, const std::string& name, std::int64_t level, std::int64_t rate, std::int64_t time) {
        return {id, "2024-01-01T00:00:00.000Z", "2024-01-01T00:00:00.000Z", name, level, rate, time};
    }

    std::vector<std::string> Names(const std::vector<Object>& objects) {
        std::vector<std::string> names;
        for (const auto& o : objects) names.push_back(std::get<std::string>(o[kFirstFieldColumn]));
        return names;
    }

    // Declared before store_ and so destroyed after it: the store closes its file before the
    // folder is removed.
    TempDir dir_;
    std::vector<ClassSchema> schemas_ = MakeSchemas({});
    std::unique_ptr<Store> store_;
};

TEST_P(StoreTest, ListsInTheRequestedOrderWithConditionsAndLimit) {
    // name, level, rate, time
    store_->Create(Arcade(), Arcade("a1", "slow", 10, 50, 300));
    store_->Create(Arcade(), Arcade("a2", "fast", 10, 40, 200));
    store_->Create(Arcade(), Arcade("a3", "far", 12, 10, 900));
    store_->Create(Arcade(), Arcade("a4", "sharp", 10, 90, 200));
    store_->Create(Arcade(), Arcade("a5", "twin", 10, 90, 200));

    Query top;
    // "far" leads with level 12. Among the level 10 records time 200 comes before 300, and at
    // equal time rate 90 comes before 40. "sharp" and "twin" tie on all three, and the one with
    // the lower id, also created first, is expected ahead.
    top.order = Arcade().rankOrder;  // -level,time,-rate
    top.limit = 300;
    EXPECT_THAT(Names(store_->Find(Arcade(), top)), ::testing::ElementsAre("far", "sharp", "twin", "fast", "slow"));

    top.limit = 2;
    EXPECT_THAT(Names(store_->Find(Arcade(), top)), ::testing::ElementsAre("far", "sharp"));

    // Level equal to 10 and rate at least 50, sorted by rate ascending (the false). "fast" drops
    // out with rate 40, and "slow" with exactly 50 stays in.
    Query levelTen{{{4, CompareOp::Equal, std::int64_t{10}}, {5, CompareOp::GreaterEqual, std::int64_t{50}}}, {{5, false}}, 100};
    EXPECT_THAT(Names(store_->Find(Arcade(), levelTen)), ::testing::ElementsAre("slow", "sharp", "twin"));
    EXPECT_EQ(store_->Count(Arcade(), levelTen.where), 3);
    EXPECT_EQ(store_->Count(Arcade(), {}), 5);

    Query byName{{{3, CompareOp::Equal, std::string("fast")}}, {}, 100};
    auto found = store_->Find(Arcade(), byName);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], Arcade("a2", "fast", 10, 40, 200));
}

// CountAhead compares only the ranking fields, so the probes need no id or name and needn't be
// stored. A place is the count plus one.
TEST_P(StoreTest, CountAheadIsTheNumberOfStrictlyBetterRecords) {
    store_->Create(Arcade(), Arcade("b1", "first", 12, 10, 900));
    store_->Create(Arcade(), Arcade("b2", "tieA", 10, 90, 200));
    store_->Create(Arcade(), Arcade("b3", "tieB", 10, 90, 200));
    store_->Create(Arcade(), Arcade("b4", "last", 10, 40, 200));
    // Equal records share a place: ranks 1, 2, 2, 4.
    EXPECT_EQ(store_->CountAhead(Arcade(), Arcade("", "", 12, 10, 900)), 0);
    // Only "first" is ahead; neither the record's equal nor its own stored copy counts. The next
    // probe has "first" and both ties ahead, which makes 3 and so place 4.
    EXPECT_EQ(store_->CountAhead(Arcade(), Arcade("", "", 10, 90, 200)), 1);
    EXPECT_EQ(store_->CountAhead(Arcade(), Arcade("", "", 10, 40, 200)), 3);
    EXPECT_EQ(store_->CountAhead(Arcade(), Arcade("", "", 0, 0, 0)), 4);

    const ClassSchema& quick = *FindSchema(schemas_, "Leaderboard_Quick");
    store_->Create(quick, {"q1", "d", "d", "long", std::int64_t{50}, 120.5});
    store_->Create(quick, {"q2", "d", "d", "short", std::int64_t{99}, 30.25});
    // The last column decides first, larger being better: 120.5 ties with "long", and 60 against
    // 50 then puts the probe ahead. The next probe ties with "short" at 30.25 but loses with 0
    // against 99, so both records are ahead.
    EXPECT_EQ(store_->CountAhead(quick, {"", "", "", "", std::int64_t{60}, 120.5}), 0);
    EXPECT_EQ(store_->CountAhead(quick, {"", "", "", "", std::int64_t{0}, 30.25}), 2);
    Query q{{}, quick.rankOrder, 10};
    auto list = store_->Find(quick, q);
    ASSERT_EQ(list.size(), 2u);
    // 30.25 has an exact binary form, so the double must come back from the database unchanged.
    EXPECT_EQ(std::get<double>(list[1][5]), 30.25);
}

TEST_P(StoreTest, UpdateWritesTheGivenFieldsAndReportsAMissingObject) {
    store_->Create(Arcade(), Arcade("c1", "me", 3, 20, 100));
    // Starts with every cell unset; Update writes only those filled in below. The name, rate, time
    // and create date must therefore survive, as the full comparison further down checks.
    Object change(Arcade().columns.size());
    change[kColumnObjectId] = std::string("c1");
    change[kColumnUpdateDate] = std::string("2024-02-02T00:00:00.000Z");
    change[4] = std::int64_t{5};
    EXPECT_TRUE(store_->Update(Arcade(), change));
    auto all = store_->Find(Arcade(), Query{});
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], (Object{"c1", "2024-01-01T00:00:00.000Z", "2024-02-02T00:00:00.000Z", "me", std::int64_t{5},
                              std::int64_t{20}, std::int64_t{100}}));

    // An unknown id is reported as false, and Update doesn't create the record. The same holds for
    // "c1" once it is removed, and a second Remove reports false too.
    change[kColumnObjectId] = std::string("missing");
    EXPECT_FALSE(store_->Update(Arcade(), change));
    EXPECT_TRUE(store_->Remove(Arcade(), "c1"));
    EXPECT_FALSE(store_->Remove(Arcade(), "c1"));
    change[kColumnObjectId] = std::string("c1");
    EXPECT_FALSE(store_->Update(Arcade(), change));
}

// The quote and parenthesis would end a literal if the text were pasted into a statement. Finding
// the record by the same text checks both ways in: the value written by Create and the one
// compared in Find.
TEST_P(StoreTest, ValuesThatLookLikeSqlAreStoredAsText) {
    store_->Create(Arcade(), Arcade("d1", "x'); DROP--", 1, 1, 1));
    Query byName{{{3, CompareOp::Equal, std::string("x'); DROP--")}}, {}, 100};
    EXPECT_EQ(store_->Find(Arcade(), byName).size(), 1u);
    EXPECT_EQ(store_->Count(Arcade(), {}), 1);
}

// The generator puts the engine's name at the end of each test name, so a failure or a skip shows
// which database it concerns.
INSTANTIATE_TEST_SUITE_P(Engines, StoreTest, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const auto& info) { return EngineName(info.param); });

}  // namespace
}  // namespace zserver::test
