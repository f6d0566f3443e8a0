/*
 * Checks the typed title, the self-hiding message and the level banner in simulated time. Make()
 * builds an object with a text and the component under test, and RunSeconds() advances the driver
 * between the checks. A time scale of 0 must hold typing and banner still, and 1 lets them go on
 * from where they stood.
 */
#include <gtest/gtest.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "script/TypeText_StageMain.h"
#include "script/WideText_StageMain.h"

namespace {

class StageTextTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;

    // The Text goes on before T, so it is already there when T is added.
    template <class T>
    T& Make(const char* name, const char* content) {
        engine::GameObject& go = engine::CreateUIObject(name);
        go.AddComponent<engine::Text>().text = content;
        return go.AddComponent<T>();
    }
};

TEST_F(StageTextTest, TypingAdvancesOnlyInGameTime) {
    TypeText& title = Make<TypeText>("Title", "Level 3");
    title.Show();
    EXPECT_EQ(title.text->text, "L") << "the first character at once";
    engine::Time::SetTimeScale(0);
    driver.RunSeconds(2);
    EXPECT_EQ(title.text->text, "L") << "paused, the typing stands still";
    engine::Time::SetTimeScale(1);
    // Three characters join the "L" in 0.35 s, which fits a step of about 0.1 s and ends between
    // two steps, away from the boundary.
    driver.RunSeconds(0.35);
    EXPECT_EQ(title.text->text, "Leve");
    driver.RunSeconds(1);
    EXPECT_EQ(title.text->text, "Level 3");

    // A new text typed over an unfinished one starts from its own first character.
    title.SetText("Rebuilding...");
    title.Show();
    title.SetText("Rebuilding...");
    title.Show();
    driver.RunSeconds(2);
    EXPECT_EQ(title.text->text, "Rebuilding...");

    // Hidden halfway (the pause panel hides the title line), it comes back whole.
    title.SetText("Level 4");
    title.Show();
    driver.RunSeconds(0.2);
    title.GetGameObject().SetActive(false);
    title.GetGameObject().SetActive(true);
    EXPECT_EQ(title.text->text, "Level 4");
}

TEST_F(StageTextTest, TheSelfHidingVariantStaysThenFadesAndHides) {
    TypeText_StageMain& text = Make<TypeText_StageMain>("Message", "Hi");
    text.Show();
    // 0.2 s for typing two characters and 2 s of staying, less 0.1 s to look just before the fade.
    driver.RunSeconds(0.2 + 2.0 - 0.1);
    EXPECT_TRUE(text.GetGameObject().ActiveSelf());
    EXPECT_EQ(text.text->text, "Hi");
    // 2.8 s in all, by which time the fade has to be over and the object hidden.
    driver.RunSeconds(0.7);
    EXPECT_FALSE(text.GetGameObject().ActiveSelf());

    // Shown again, it is visible again.
    text.GetGameObject().SetActive(true);
    // The fade lowered the alpha, so Show() has to bring it back to 1.
    text.Show();
    EXPECT_FLOAT_EQ(text.text->color.a, 1.0f);
}

TEST_F(StageTextTest, TheBannerShowsTheCurrentLevelAndClosesUpInGameTime) {
    GameManager::Instance().CurrentLevel = 7;
    WideText_StageMain& banner = Make<WideText_StageMain>("Banner", "");
    // Has to be set before init(), which takes this spacing as the end value TextWidth_To.
    banner.GetComponent<engine::Text>()->characterSpacing = 10;
    banner.init();
    EXPECT_FLOAT_EQ(banner.TextWidth_To, 10.0f) << "the scene's spacing is where the letters close up to";
    EXPECT_FLOAT_EQ(banner.m_text->color.a, 0.0f);
    // Differs from level 7 on purpose: Show() must replace it with the manager's current level.
    banner.SetText("Level 1");
    banner.Show();
    EXPECT_EQ(banner.m_text->text, "Level 7");

    engine::Time::SetTimeScale(0);
    driver.RunSeconds(3);
    EXPECT_FLOAT_EQ(banner.CustomHideParam(), banner.TextWidth_From) << "paused, the banner stands still";
    engine::Time::SetTimeScale(1);
    driver.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(banner.m_text->characterSpacing, 10.0f);
    EXPECT_GT(banner.m_text->color.a, 0.5f);
    // With the 0.6 s above this makes 4.1 s of game time, just past the 4 s the banner needs.
    driver.RunSeconds(3.5);
    EXPECT_FALSE(banner.GetGameObject().ActiveSelf()) << "3 s shown, 1 s fading, then hidden";
}

}  // namespace
