// Competition ranks, the player's own rank, the upload conditions, the stored names and the name filter.
#include <gtest/gtest.h>

#include "ranking/ProfanityFilter.h"
#include "ranking/RankingRules.h"
#include "save/PlayerData.h"

namespace {

using Arcade = RankingRules::Arcade;
using Quick = RankingRules::Quick;

// (level, time, rate) of the example board: the middle two are equal.
const std::vector<Arcade> kBoard = {{"a", 12, 100, 80}, {"b", 12, 110, 90}, {"c", 12, 110, 90}, {"d", 11, 50, 99}};

// A record's rank is one more than the number of records above it. The two equal records in the
// middle have one above them and share rank 2. The last has three above it and gets 4, so rank 3
// is left out. An empty board gives an empty list, not an error.
TEST(Ranks, EqualRecordsShareARankAndTheNextSkips) {
    EXPECT_EQ(RankingRules::CompetitionRanks(kBoard), (std::vector<int>{1, 2, 2, 4}));
    EXPECT_EQ(RankingRules::CompetitionRanks(std::vector<Arcade>{}), std::vector<int>{});
    const std::vector<Arcade> allEqual = {{"a", 5, 60, 50}, {"b", 5, 60, 50}, {"c", 5, 60, 50}, {"d", 4, 60, 50}};
    EXPECT_EQ(RankingRules::CompetitionRanks(allEqual), (std::vector<int>{1, 1, 1, 4}));
    // The rate only decides between equal times: the third record has the same 90.5 as the first
    // two but a rate of 30 against 40, so it drops to 3. The last has the best rate, 99, and still
    // comes last with its time of 12.
    const std::vector<Quick> quick = {{"a", 90.5f, 40}, {"b", 90.5f, 40}, {"c", 90.5f, 30}, {"d", 12.f, 99}};
    EXPECT_EQ(RankingRules::CompetitionRanks(quick), (std::vector<int>{1, 1, 3, 4}));
}

// The result speaks for the first argument: 1 means the target ranks below the record it is
// checked against, 2 means above, and 3 means equal in all compared values. Swapping the arguments
// swaps 1 and 2.
TEST(Ranks, TheOrderComparesLevelThenTimeThenRate) {
    struct Case {
        Arcade target, check;
        int result;
    } cases[] = {
        {{"", 11, 10, 99}, {"", 12, 500, 1}, 1},  // lower level ranks below whatever the time
        {{"", 12, 100, 1}, {"", 12, 110, 99}, 2}, // shorter time ranks above
        {{"", 12, 100, 80}, {"", 12, 100, 81}, 1},
        {{"x", 12, 100, 80}, {"y", 12, 100, 80}, 3},  // names do not count
    };
    for (const Case& c : cases) EXPECT_EQ(RankingRules::RankSortCheck(c.target, c.check), c.result);
    // Quick records turn the arcade rule for time round: here 30 beats 20, although the rate is 10
    // against 90. With equal times the higher rate wins, and only when both values match is the
    // result 3.
    EXPECT_EQ(RankingRules::RankSortCheck_Quick({"", 30.f, 10}, {"", 20.f, 90}), 2);  // longer survives rank above
    EXPECT_EQ(RankingRules::RankSortCheck_Quick({"", 30.f, 10}, {"", 30.f, 90}), 1);
    EXPECT_EQ(RankingRules::RankSortCheck_Quick({"", 30.f, 10}, {"", 30.f, 10}), 3);
}

// The rank comes back as text, so that "-" can stand for a record that has no equal on the board.
// A record tied with others gets their shared rank: level 12, time 110 and rate 90 match two rows
// of the board and give "2", whatever name is asked for.
TEST(Ranks, ThePlayersRankIsFoundByEqualValuesAlone) {
    EXPECT_EQ(RankingRules::OwnRank(Arcade{"someone else", 12, 110, 90}, kBoard), "2");
    EXPECT_EQ(RankingRules::OwnRank(Arcade{"a", 12, 100, 79}, kBoard), "-");  // same name, other values
    EXPECT_EQ(RankingRules::OwnRank(Arcade{"d", 11, 50, 99}, kBoard), "4");
    EXPECT_EQ(RankingRules::OwnRank(Quick{"q", 12.f, 99}, {{"a", 90.5f, 40}, {"b", 12.f, 99}}), "2");
    EXPECT_EQ(RankingRules::OwnRank(Quick{"q", 12.f, 98}, {{"b", 12.f, 99}}), "-");
}

TEST(Upload, ArcadeFromTheThresholdLevelQuickOnceARunIsRecorded) {
    PlayerData p;
    // The threshold counts as reached at the level itself: 9 is refused and 10 accepted. The
    // optional second argument replaces the usual threshold, so the same level 10 fails against
    // 11.
    p.BSLevel = 9;
    EXPECT_FALSE(RankingRules::UploadsArcade(p));
    p.BSLevel = 10;
    EXPECT_TRUE(RankingRules::UploadsArcade(p));
    EXPECT_FALSE(RankingRules::UploadsArcade(p, 11));
    // The quick upload looks at the recorded quick time and not at the level: the new record has
    // none and is refused at level 10, and half a second is enough to allow it.
    EXPECT_FALSE(RankingRules::UploadsQuick(p));
    p.BS_Time_Quick = 0.5f;
    EXPECT_TRUE(RankingRules::UploadsQuick(p));
}

TEST(Names, CutTo12UnitsNeverInsideACharacterAndEmptyIsNoName) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", "NoName"},
        {"Alice", "Alice"},
        {"ABCDEFGHIJKL", "ABCDEFGHIJKL"},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL"},
        {"あいうえおかきくけこさしすせそ", "あいうえおかきくけこさし"},
        // An emoji takes two units: the eleventh unit would split it, so it goes.
        {"ABCDEFGHIJK\xF0\x9F\x98\x80", "ABCDEFGHIJK"},
        {"ABCDEFGHIJ\xF0\x9F\x98\x80Z", "ABCDEFGHIJ\xF0\x9F\x98\x80"},
    };
    // The limit counts UTF-16 units, not bytes: a kana is one unit though it takes three bytes in
    // UTF-8, so fifteen kana are cut to twelve. Ten letters and an emoji make exactly 12 units, so
    // the emoji stays and only the Z after it is cut.
    for (const Case& c : cases) EXPECT_EQ(RankingRules::StoredName(c.in), c.out) << c.in;
}

TEST(Names, TheNamePanelsStoreAcceptedNamesAndKeepTheOldOnRejection) {
    using RankingRules::NameOutcome;
    PlayerData p;
    // A rejection writes nothing: the name keeps its default and FirstSetName stays 0, so the
    // first name still counts as not chosen.
    EXPECT_EQ(RankingRules::ConfirmFirstName(p, "Sh1t Happens"), NameOutcome::Rejected);
    EXPECT_EQ(p.PlayerName, "NoName");
    EXPECT_EQ(p.FirstSetName, 0);
    EXPECT_EQ(RankingRules::ConfirmFirstName(p, "A very long name indeed"), NameOutcome::Stored);
    // The cut is made by length alone, so the twelfth unit, a space, stays at the end of the
    // stored name.
    EXPECT_EQ(p.PlayerName, "A very long ");
    EXPECT_EQ(p.FirstSetName, 1);

    // Set back to 0 so that the last check can tell whether a stored change touches it; left at 1,
    // that check could not pass.
    p.FirstSetName = 0;
    EXPECT_EQ(RankingRules::ChangeName(p, "A very long "), NameOutcome::Unchanged);
    EXPECT_EQ(RankingRules::ChangeName(p, "うんこマン"), NameOutcome::Rejected);
    EXPECT_EQ(p.PlayerName, "A very long ");
    EXPECT_EQ(RankingRules::ChangeName(p, ""), NameOutcome::Stored);
    EXPECT_EQ(p.PlayerName, "NoName");
    EXPECT_EQ(p.FirstSetName, 0);  // a change never confirms the first name
}

TEST(ProfanityFilter, SeesThroughCaseSpacingRepeatsSwapsAndKana) {
    const ProfanityFilter& filter = ProfanityFilter::Instance();
    // Stops the test if the word list did not load; the rows that expect a rejection would
    // otherwise fail one by one without showing the cause.
    ASSERT_GT(filter.WordCount(), 10u);
    struct Case {
        const char* name;
        bool rejected;
    } cases[] = {
        {"fuck", true},        {"FuCk", true},         {"f u c k", true},     {"f.u-c_k", true},
        {"fuuuuuck", true},    {"FFUUCCKK", true},     {"sh1t", true},        {"5h!t", true},
        {"b1tch", true},       {"a55hole", true},      {"xXfuckXx", true},    {"ｆｕｃｋ", true},
        {"うんこ", true},      {"ウンコ", true},       {"う ん こ", true},    {"うんんんこ", true},
        {"死ね", true},        {"キ チ ガ イ", true},
        {"Alice", false},      {"NoName", false},      {"Zintra123", false},  {"たなか", false},
        {"classic", false},    {"", false},
    };
    // The accepted rows guard against matching too much: "classic" holds the letters of a rude
    // word in its middle and must still pass, as must an empty name.
    for (const Case& c : cases) EXPECT_EQ(filter.ContainsProfanity(c.name), c.rejected) << c.name;
}

}  // namespace
