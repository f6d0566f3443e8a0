/*
 * Checks the list helpers that take, pick, shuffle and de-duplicate entries of a vector. Taking
 * from a bad index or an empty list gives a default value and an error line in the log, so those
 * tests read the log as well as the result. The random helpers draw from the engine's generator,
 * which the fixture seeds before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ListExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace {

using engine::Log;
using engine::LogLevel;

class ListExtensionTest : public ::testing::Test {
protected:
    // Clears the log so that a test counts only its own lines, and fixes the seed so that the
    // random tests draw the same numbers on each run.
    void SetUp() override {
        Log::ClearLines();
        engine::Random::Seed(12345);
    }
    engine::World world;
};

// The index chooses the value, but the first entry equal to it is removed. Index 2 is the second
// "x", yet the one at 0 goes, leaving y, x; removal by index would leave x, y.
TEST_F(ListExtensionTest, GetAndRemoveTakesTheFirstEqualEntry) {
    std::vector<std::string> list = {"x", "y", "x"};
    EXPECT_EQ(ListExtension::GetAndRemove(list, 2), "x");
    EXPECT_EQ(list, (std::vector<std::string>{"y", "x"}));
}

TEST_F(ListExtensionTest, DequeueAndPopTakeTheEnds) {
    std::vector<int> list = {1, 2, 3};
    EXPECT_EQ(ListExtension::Dequeue(list), 1);
    EXPECT_EQ(ListExtension::Pop(list), 3);
    EXPECT_EQ(list, (std::vector<int>{2}));
}

TEST_F(ListExtensionTest, BadIndexIsLoggedAndLeavesTheList) {
    struct Case {
        std::vector<int> list;
        int index;
        const char* line;
    };
    const std::vector<Case> cases = {
        {{4, 5, 6}, 3, "リストの範囲を超えています！(ListCount : 3, No : 3)"},
        {{4, 5, 6}, -1, "リストの範囲を超えています！(ListCount : 3, No : -1)"},
        {{}, 0, "リストの範囲を超えています！(ListCount : 0, No : 0)"},
    };
    // Each case is copied because GetAndRemove needs a list it may change; the copy is then
    // compared with its state before the call.
    for (Case c : cases) {
        Log::ClearLines();
        const std::vector<int> before = c.list;
        EXPECT_EQ(ListExtension::GetAndRemove(c.list, c.index), 0);
        EXPECT_EQ(c.list, before);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.line)) << c.line;
    }
    std::vector<int> empty;
    Log::ClearLines();
    // Pop asks for the index count - 1, which is -1 for an empty list, and that is the number in
    // the logged line.
    EXPECT_EQ(ListExtension::Pop(empty), 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "(ListCount : 0, No : -1)"));
}

TEST_F(ListExtensionTest, EmptyListRandomPicksAreLogged) {
    std::vector<std::string> empty;
    EXPECT_EQ(ListExtension::GetAtRandom(empty), "");
    EXPECT_EQ(ListExtension::GetAndRemoveAtRandom(empty), "");
    // Two calls and two lines: each pick logs its error exactly once.
    EXPECT_EQ(Log::Lines().size(), 2u);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "リストが空です！"));
}

TEST_F(ListExtensionTest, GetAtRandomReachesEveryEntryAndChangesNothing) {
    const std::vector<int> list = {0, 1, 2};
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 3000; ++i) ++seen[static_cast<std::size_t>(ListExtension::GetAtRandom(list))];
    // 3000 draws over three entries give about 1000 each, so 800 leaves room for chance but
    // catches an entry that is rarely picked.
    for (int count : seen) EXPECT_GT(count, 800);
}

TEST_F(ListExtensionTest, RandomRemovalAndShuffleKeepTheEntries) {
    std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<int> original = list;
    std::vector<int>& shuffled = ListExtension::Shuffle(list);
    // Shuffle works in place and returns the same list, not a copy, so calls can be chained.
    EXPECT_EQ(&shuffled, &list);
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), original.begin(), original.end()));

    std::vector<int> drawn;
    while (!list.empty()) drawn.push_back(ListExtension::GetAndRemoveAtRandom(list));
    EXPECT_TRUE(std::is_permutation(drawn.begin(), drawn.end(), original.begin(), original.end()));
    // Ten draws empty the list and the loop stops there, so the empty-list error must not have
    // been logged.
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(ListExtensionTest, DuplicatesKeepFirstOccurrenceOrder) {
    std::vector<int> list = {3, 1, 3, 2, 1};
    ListExtension::RemoveDuplicate(list);
    EXPECT_EQ(list, (std::vector<int>{3, 1, 2}));
    // 1 is already in the list, so nothing is added; 7 is new and goes to the end.
    ListExtension::AddToNotDuplicate(list, 1);
    ListExtension::AddToNotDuplicate(list, 7);
    EXPECT_EQ(list, (std::vector<int>{3, 1, 2, 7}));
}

}  // namespace
