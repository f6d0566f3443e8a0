/*
 * Exercises a pool of strings reached through handles, first with a few hand-placed entries and
 * then with a long random run. Entries are added under an owner pointer, and the handle that comes
 * back is what later reads, re-owns or removes them. The random run changes a plain map in step
 * with the pool, so that contents and order can be compared at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Random.h"

namespace {

struct TestTag;
using Pool = engine::HandlePool<TestTag, std::string>;
using H = Pool::HandleType;

// Dereferences each handle without a check, so CollectOwned must give only live ones; the strings
// keep the order it gives.
std::vector<std::string> Owned(const Pool& pool, const void* owner) {
    std::vector<H> handles;
    pool.CollectOwned(owner, handles);
    std::vector<std::string> out;
    for (H h : handles) out.push_back(*pool.Get(h));
    return out;
}

TEST(HandlePoolTest, AReusedSlotDoesNotAnswerToAnOldHandle) {
    Pool pool;
    const H first = pool.Add(nullptr, "first");
    EXPECT_EQ(pool.Remove(first), "first");
    const H second = pool.Add(nullptr, "second");
    // The freed slot is taken again, so the slot number alone cannot tell the old handle from the
    // new one.
    EXPECT_EQ(second.slot, first.slot);
    EXPECT_EQ(pool.Get(first), nullptr);
    EXPECT_EQ(pool.Remove(first), "");
    EXPECT_EQ(*pool.Get(second), "second");
    EXPECT_FALSE(H{});
    EXPECT_EQ(pool.Get(H{}), nullptr);

    // Another pool never finds this one's entries: generations are unique in the process.
    Pool other;
    EXPECT_EQ(other.Add(nullptr, "x").slot, second.slot);
    EXPECT_EQ(other.Get(second), nullptr);
}

TEST(HandlePoolTest, OwnerListsFollowAddsRemovesAndMoves) {
    Pool pool;
    int a = 0, b = 0;
    const H a1 = pool.Add(&a, "a1");
    const H b1 = pool.Add(&b, "b1");
    const H a2 = pool.Add(&a, "a2");
    const H a3 = pool.Add(&a, "a3");
    EXPECT_EQ(Owned(pool, &a), (std::vector<std::string>{"a1", "a2", "a3"}));
    pool.Remove(a2);  // from the middle
    EXPECT_EQ(Owned(pool, &a), (std::vector<std::string>{"a1", "a3"}));
    pool.SetOwner(a3, &b);  // the head moves away
    EXPECT_EQ(Owned(pool, &a), (std::vector<std::string>{"a1"}));
    EXPECT_EQ(Owned(pool, &b), (std::vector<std::string>{"b1", "a3"}));
    pool.Remove(a1);
    EXPECT_FALSE(pool.HasOwned(&a));
    pool.SetOwner(b1, nullptr);
    EXPECT_EQ(Owned(pool, &b), (std::vector<std::string>{"a3"}));
    // Four adds less two removes: b1 lost its owner but stays in the pool beside a3.
    EXPECT_EQ(pool.Size(), 2u);
}

// Many owners coming and going in random order: every list stays exactly what a map would hold.
TEST(HandlePoolTest, ManyOwnersMatchAReferenceMap) {
    Pool pool;
    std::vector<int> owners(300);
    std::map<const void*, std::vector<H>> expected;
    engine::Random::Seed(7);
    for (int step = 0; step < 20000; ++step) {
        // Range has to leave out its upper bound, as index 300 would lie past the last owner.
        const void* owner = &owners[static_cast<std::size_t>(engine::Random::Range(0, 300))];
        auto& list = expected[owner];
        if (!list.empty() && engine::Random::Range(0, 3) == 0) {
            const auto at = list.begin() + engine::Random::Range(0, static_cast<int>(list.size()));
            pool.Remove(*at);
            list.erase(at);
        } else {
            list.push_back(pool.Add(owner, std::to_string(step)));
        }
    }
    std::size_t total = 0;
    for (const auto& [owner, list] : expected) {
        std::vector<H> got;
        pool.CollectOwned(owner, got);
        // Compares order too: push_back and erase keep the reference list in order of adding.
        EXPECT_EQ(got, list);
        total += list.size();
    }
    EXPECT_EQ(pool.Size(), total);
}

}  // namespace
