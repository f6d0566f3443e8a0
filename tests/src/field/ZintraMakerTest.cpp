/*
 * Pins the numbering and names of the colour enum and the static rules of ZintraMaker for damage,
 * bounds, colour changes and number formatting. The tests run tables of literal cases through
 * static calls, with no scene and no shared state, so their order does not matter. One link
 * remains: the colour change test casts the integers 0 to 12 to colours, which relies on the
 * numbering checked by the enum test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "field/BulletColors.h"
#include "field/ZintraMaker.h"

namespace {

using C = BulletColors;
using Kind = ZintraMaker::ChangeResult::Kind;

// A colour's position in the list is its expected number: Red is 0, LightBlue 5 and EXY 12.
// Reordering the enum would change what stored numbers mean, so new colours belong at the end.
TEST(BulletColorsTest, DataFileNamesMatchTheStoredValues) {
    const std::vector<std::pair<C, std::string>> cases = {
        {C::Red, "Red"},       {C::Blue, "Blue"}, {C::Green, "Green"}, {C::Purple, "Purple"}, {C::Yellow, "Yellow"},
        {C::LightBlue, "LightBlue"}, {C::White, "White"}, {C::EXR, "EXR"}, {C::EXB, "EXB"}, {C::EXG, "EXG"},
        {C::EXP, "EXP"},       {C::EXL, "EXL"},   {C::EXY, "EXY"},
    };
    const engine::EnumInfo& info = engine::EnumTraits<C>::Info();
    // Catches an enumerator added without a case here, which the loop below would never visit.
    ASSERT_EQ(info.values.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(static_cast<int>(cases[i].first), static_cast<int>(i));
        // Starts at a value no colour has, so a failed lookup cannot pass for Red, which is 0.
        int value = -1;
        EXPECT_TRUE(info.ValueOf(cases[i].second, value));
        EXPECT_EQ(value, static_cast<int>(cases[i].first)) << cases[i].second;
    }
    int mine = -1;
    EXPECT_TRUE(engine::EnumTraits<BulletTypes>::Info().ValueOf("Mine_BulletHit", mine));
    EXPECT_EQ(mine, 1);
}

// One common colour anywhere in the two lists is enough: Purple and Green against Yellow and Green
// match through Green. White is no wildcard, and an empty list on either side never matches.
TEST(ZintraMakerTest, DamageMatchNeedsOneSharedColour) {
    struct Case {
        std::vector<C> enemy, shot;
        bool match;
    };
    const std::vector<Case> cases = {
        {{C::Red, C::Blue}, {C::Blue}, true},
        {{C::White}, {C::Red}, false},
        {{C::Purple, C::Green}, {C::Yellow, C::Green}, true},
        {{C::Red, C::Blue}, {C::Green, C::Purple}, false},
        {{}, {C::Red}, false},
        {{C::Red}, {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ZintraMaker::GetDamageColor(c.enemy, c.shot), c.match);
}

// The field reaches 1.5 to each side and 2.7 up and down, edges included. The comparison has to be
// in single precision: 2.7f is slightly above the double 2.7, so a double bound would reject the
// edge case.
TEST(ZintraMakerTest, PlayFieldBoundsAreInclusiveAndIgnoreDepth) {
    struct Case {
        engine::Vector3 pos;
        bool inside;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, true},          {{1.5f, 0, 0}, true},       {{0, -2.7f, 0}, true},
        {{-1.5f, 2.7f, 99}, true},  {{1.5001f, 0, 0}, false},   {{0, -2.7001f, 0}, false},
        {{0, 2.71f, 0}, false},     {{-1.6f, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZintraMaker::hitCheck(c.pos), c.inside) << c.pos.x << "," << c.pos.y;
}

TEST(ZintraMakerTest, ChangeTableForEveryShotAndEnemyColour) {
    const auto n = ZintraMaker::ChangeResult{};
    const auto make = [](C c) { return ZintraMaker::ChangeResult{Kind::Create, c, {}}; };
    // Kill results carry Red in the colour slot for blue and green shots too; the effect name
    // tells them apart.
    const auto kill = [](const char* e) { return ZintraMaker::ChangeResult{Kind::Kill, C::Red, e}; };
    // Columns: Red Blue Green Purple Yellow LightBlue White EXR EXB EXG EXP EXL EXY.
    const std::vector<std::pair<C, std::vector<ZintraMaker::ChangeResult>>> rows = {
        {C::Red, {n, make(C::Purple), make(C::Yellow), n, n, n, make(C::Red), kill("EnemyKill_R"), make(C::EXP),
                  make(C::EXY), n, n, n}},
        {C::Blue, {make(C::Purple), n, make(C::LightBlue), n, n, n, make(C::Blue), make(C::EXP), kill("EnemyKill_B"),
                   make(C::EXL), n, n, n}},
        {C::Green, {make(C::Yellow), make(C::LightBlue), n, n, n, n, make(C::Green), make(C::EXY), make(C::EXL),
                    kill("EnemyKill_G"), n, n, n}},
    };
    // The enemy number is used directly as the column index, so each row must hold 13 entries in
    // enum order. For a red shot, column 1 (Blue) gives Purple and column 7 (EXR) gives the kill.
    for (const auto& [shot, row] : rows)
        for (int enemy = 0; enemy < 13; ++enemy)
            EXPECT_EQ(ZintraMaker::GetChangeResult(shot, static_cast<C>(enemy)), row[static_cast<std::size_t>(enemy)])
                << "shot " << static_cast<int>(shot) << " enemy " << enemy;

    // Shots that are not a primary colour create nothing.
    for (C shot : {C::Purple, C::White, C::EXR, C::EXY})
        for (int enemy = 0; enemy < 13; ++enemy)
            EXPECT_EQ(ZintraMaker::GetChangeResult(shot, static_cast<C>(enemy)).kind, Kind::Nothing);
}

// Seconds are cut, not rounded, and minutes never roll over into hours: 3725.4 is 62 minutes and
// 5.4 seconds, hence 62:05.
TEST(ZintraMakerTest, FormatTime) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "00:00"}, {59.99f, "00:59"}, {60.0f, "01:00"}, {3725.4f, "62:05"}, {6000.0f, "100:00"},
    };
    for (const auto& [time, text] : cases) EXPECT_EQ(ZintraMaker::FormatTime(time), text) << time;
}

TEST(ZintraMakerTest, FormatTimeQuick) {
    struct Case {
        float time;
        bool textMode;
        std::string text;
    };
    const std::vector<Case> cases = {
        {83.456f, true, "01:23:45"},
        {83.456f, false, "012345"},
        {0.0f, true, "00:00:00"},
        // 5999.99 itself stays in the two-digit form; beyond it minutes take three digits and the
        // last field counts thousandths, still padded to two digits only.
        {5999.99f, true, "99:59:99"},
        {6000.0f, true, "100:00:00"},
        // Capped at 59999.99, which in single precision is 59999.98828125.
        {70000.0f, true, "999:59:988"},
        {70000.0f, false, "99959988"},
    };
    for (const Case& c : cases) EXPECT_EQ(ZintraMaker::FormatTime_Quick(c.time, c.textMode), c.text) << c.time;
}

// Rounds towards minus infinity, so -0.5 gives -1 where a plain cast would give 0. The cap has to
// apply before the conversion, because 1e30 does not fit an int.
TEST(ZintraMakerTest, FormatTimeToIntFloorsAndCaps) {
    const std::vector<std::pair<float, int>> cases = {
        {7200.0f, 5999}, {12.99f, 12}, {5999.5f, 5999}, {0.0f, 0}, {-0.5f, -1}, {1e30f, 5999},
    };
    for (const auto& [time, seconds] : cases) EXPECT_EQ(ZintraMaker::FormatTimeToInt(time), seconds) << time;
}

// The rate is hits per hundred shots, and zero shots give 0 instead of a division. Halves go to
// the even neighbour: 1 of 8 is 12.5 and becomes 12, 3 of 8 is 37.5 and becomes 38. More hits than
// shots may exceed 100, up to 999.
TEST(ZintraMakerTest, FormatRateRoundsHalfToEvenAndCaps) {
    struct Case {
        int shot, hit, rate;
    };
    const std::vector<Case> cases = {
        {0, 5, 0},  {5, 0, 0},   {8, 1, 12},   {8, 3, 38},  {8, 5, 62},
        {3, 1, 33}, {4, 4, 100}, {10, 25, 250}, {3, 40, 999}, {1, 1000000, 999},
    };
    for (const Case& c : cases) EXPECT_EQ(ZintraMaker::FormatRate(c.shot, c.hit), c.rate) << c.shot << "/" << c.hit;
}

}  // namespace
