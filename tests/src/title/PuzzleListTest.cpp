// The title's puzzle stage list on the real catalog, driven headless: which stages are cleared,
// playable and locked for a record, the next-stage node and the count, starting a stage, closing the
// list, scrolling it and sharing it.
#include "TitleSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/render/RenderService.h"
#include "engine/ui/ScrollRect.h"
#include "share/ShareButton_PS.h"
#include "title/EndGameGroup.h"
#include "title/PuzzleGroup.h"
#include "title/PuzzleNode.h"

namespace {

// Drives the puzzle stage list with simulated taps, wheel and keys, and compares what it shows
// with the clear record the test wrote. Tests open the list through OpenWith, which writes the
// record, reloads the title and taps start. StateOf reads a node's state from its button and
// colours, ScrollTo brings a node into view, and WatchScenes puts markers in place of the game
// scenes that write the loaded name into loaded_. The record must be written before the reload,
// and the markers registered before the tap they report on.
constexpr int kStages = 50;

// What StateOf reads from a node: Locked shows no button, while Cleared and Playable both show one
// and differ only in the frame colour.
enum class State { Cleared, Playable, Locked };

class PuzzleListTest : public TitleSceneFixture {
protected:
    // Runs after tests that shared nothing too. The bridge set by WatchShares holds this fixture's
    // pointer, so it must not outlive the test.
    void TearDown() override { EndShares(); }

    // A later entry of the title in Puzzle mode with the stages of `cleared` (zero-based) cleared,
    // and the list opened by the start tap.
    void OpenWith(const std::vector<int>& cleared) {
        // Only the first call launches the title. Later calls, as in a loop over cases, keep the
        // running world and just reload the scene.
        if (!MainManager_Title::Instance) LaunchReady();
        Record().TutorialEnd = 1;
        // Mode 2 is Puzzle: with it the start tap opens this list instead of loading a game scene.
        Record().SelectMode = 2;
        // The whole array is replaced, so no clear from an earlier case remains. For {0, 1, 3} it
        // becomes 1, 1, 0, 1 and then zeros; an index outside 0 to 49 throws in at().
        Record().PuzzleClearArray.assign(kStages, 0);
        for (int stage : cleared) Record().PuzzleClearArray.at(static_cast<std::size_t>(stage)) = 1;
        ASSERT_TRUE(driver.GetWorld().LoadSceneNow("Title"));
        driver.Step();
        // A later entry stays locked for half a second, and a start tap made before that would be
        // lost.
        ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Title::Locked(); }, 1));
        TapStart();
        driver.Step();
        ASSERT_TRUE(Shown(Canvas().m_PuzzleGroup));
    }

    PuzzleGroup& List() { return *Canvas().m_PuzzleGroup; }

    // Judges by what the player sees, not by the record. The colour checks also fail a node that
    // is only half updated, even when the state it returns is the expected one.
    static State StateOf(const PuzzleNode& node) {
        if (!Shown(node.ButtonObj)) {
            EXPECT_EQ(node.Frame->color, node.LockColor) << node.Num;
            return State::Locked;
        }
        EXPECT_EQ(node.Frame->color, node.ButtonFrame->color) << node.Num;
        return node.Frame->color == node.ClearColor ? State::Cleared : State::Playable;
    }

    // Scrolls the list until the node is in view.
    void ScrollTo(int num) {
        auto* scroll = List().GetGameObject().GetComponentInChildren<engine::ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        const int rows = (kStages + 4) / 5;
        // Stages lie five to a row, so 50 make 10 rows; position 1 is the top and 0 the bottom.
        // Stage 4 is in row 0 and gives 1.0, stage 49 is in row 9 and gives 1 - 9/9 = 0.
        scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(num / 5) / static_cast<float>(rows - 1));
        driver.Step();
    }

    // Stand-ins for the game scenes, so a start shows which scene it loads.
    std::string& WatchScenes() {
        // The returned reference follows later loads. loaded_ starts empty and is not reset here,
        // so an empty string means that no game scene was loaded yet.
        for (const char* name : {"Game", "Game_Quick", "Game_Puzzle"})
            driver.GetWorld().RegisterScene(name, [this, name] {
                loaded_ = name;
                return true;
            });
        return loaded_;
    }

private:
    std::string loaded_;
};

TEST_F(PuzzleListTest, StagesAreClearedPlayableOrLockedByTheRecord) {
    struct Case {
        const char* what;
        std::vector<int> cleared;
        // Zero-based stage the next-stage node must show. With everything cleared it stays on the
        // last stage, 49, as there is no stage 50.
        int next;
        const char* count;
    };
    std::vector<int> all;
    for (int i = 0; i < kStages; ++i) all.push_back(i);
    const Case cases[] = {
        {"a new player", {}, 0, "0 / 50"},
        {"stages 1 to 3 cleared", {0, 1, 2}, 3, "3 / 50"},
        // Only the first, the cleared ones and the one after the furthest cleared can be entered.
        {"a gap below the furthest clear", {0, 1, 3}, 4, "3 / 50"},
        {"every stage cleared", all, kStages - 1, "50 / 50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWith(c.cleared);
        ASSERT_EQ(List().Insts.size(), static_cast<std::size_t>(kStages));
        // The cleared lists are ascending, so back() is the furthest. With none cleared, -1 makes
        // furthest + 1 equal 0, the first stage.
        const int furthest = c.cleared.empty() ? -1 : c.cleared.back();
        for (int num = 0; num < kStages; ++num) {
            const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), num) != c.cleared.end();
            // Cleared is tested first. For {0, 1, 3} the furthest is 3, so stage 4 is playable
            // while the gap at 2 and the stages from 5 on are locked.
            const State expected = cleared ? State::Cleared
                                   : num == 0 || num == furthest + 1 ? State::Playable
                                                                      : State::Locked;
            EXPECT_EQ(StateOf(*List().Insts[static_cast<std::size_t>(num)]), expected) << "stage " << num + 1;
            EXPECT_EQ(List().Insts[static_cast<std::size_t>(num)]->textArray[0]->text, "Level " + std::to_string(num + 1));
        }
        EXPECT_EQ(List().totalMedal->text, c.count);
        EXPECT_EQ(List().m_PuzzleNode->Num, c.next);
        EXPECT_EQ(List().m_PuzzleNode->textArray[0]->text, "Level " + std::to_string(c.next + 1));
        // Not compared with Playable, because after the last stage is cleared this node shows a
        // cleared stage that can still be entered.
        EXPECT_NE(StateOf(*List().m_PuzzleNode), State::Locked);
        EXPECT_FALSE(Shown(Canvas().m_StartLogoGroup));
    }
}

TEST_F(PuzzleListTest, APlayableNodeStartsItsStageAndALockedOneTakesNoTap) {
    OpenWith({0, 1, 2});
    std::string& scene = WatchScenes();
    // A locked stage: the tile shows, its button is gone.
    ScrollTo(4);
    // The tap goes to the node's own object, since a locked node shows no button to aim at.
    TapOn(List().Insts[4]->GetGameObject());
    driver.RunSeconds(0.5);
    EXPECT_TRUE(scene.empty());
    EXPECT_FALSE(UIManager_Title::Locked());

    ScrollTo(3);
    TapOn(*List().Insts[3]->ButtonObj);
    EXPECT_FALSE(Shown(Canvas().m_PuzzleGroup));
    EXPECT_TRUE(UIManager_Title::Locked());
    // The stage id is zero-based: 3 is the tile labelled "Level 4".
    EXPECT_EQ(Takeover::instance->CurrentStageId, 3);
    ASSERT_TRUE(driver.RunUntil([&] { return !scene.empty(); }, 2));
    EXPECT_EQ(scene, "Game_Puzzle");
}

TEST_F(PuzzleListTest, TheNextStageNodeStartsTheNextStage) {
    OpenWith({0});
    std::string& scene = WatchScenes();
    TapOn(*List().m_PuzzleNode->ButtonObj);
    ASSERT_TRUE(driver.RunUntil([&] { return !scene.empty(); }, 2));
    EXPECT_EQ(Takeover::instance->CurrentStageId, 1);
}

TEST_F(PuzzleListTest, TheBackKeyAndTheBackButtonCloseTheList) {
    OpenWith({});
    Back();
    EXPECT_FALSE(Shown(Canvas().m_PuzzleGroup));
    EXPECT_TRUE(Shown(Canvas().m_StartLogoGroup));
    EXPECT_FALSE(Shown(Canvas().m_EndGameGroup)) << "one press closes one panel";
    EXPECT_FALSE(UIManager_Title::Locked());

    // Opening the list a second time also shows that the start screen works again after the back
    // key closed it.
    TapStart();
    driver.Step();
    ASSERT_TRUE(Shown(Canvas().m_PuzzleGroup));
    TapOn(*List().ButtonObj_Back);
    driver.Step();
    EXPECT_FALSE(Shown(Canvas().m_PuzzleGroup));
    EXPECT_TRUE(Shown(Canvas().m_StartLogoGroup));
}

TEST_F(PuzzleListTest, TheListScrollsWithTheWheelAndADrag) {
    OpenWith({0, 1, 2});
    auto* scroll = List().GetGameObject().GetComponentInChildren<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    driver.Step();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-3f);
    const engine::UiRect view = scroll->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Vector2 middle{view.x + view.width / 2, view.y + view.height / 2};
    driver.Scroll(-3);
    // The wheel and the pointer move are handled in the same step, so the pointer is over the list
    // when the scroll is applied.
    driver.PointerMove(middle);
    driver.Step();
    const float wheeled = scroll->VerticalNormalizedPosition();
    EXPECT_LT(wheeled, 1.0f);
    std::string& scene = WatchScenes();
    // A finger pushing the list up, starting on a stage's button.
    testing_support::DragUp(driver, view);
    // Compared with the position after the wheel, not with the top, so the drag has to move the
    // list further by itself.
    EXPECT_LT(scroll->VerticalNormalizedPosition(), wheeled);
    driver.RunSeconds(0.5);
    EXPECT_TRUE(scene.empty()) << "a drag over a stage is no tap";
}

TEST_F(PuzzleListTest, SharingTheListHidesItsButtonsAndTheBannerForThePictureThenRestoresAndUnlocks) {
    OpenWith({0});
    // The watch must be in place before ShareOnce, which counts the hand-overs it records and asks
    // it for the banner.
    WatchShares(List().SSHideGroup, List().SSShowGroup);

    ShareOnce(Canvas().m_ShareButton_PS->GetGameObject(), List().SSHideGroup, List().SSShowGroup);
    // The text is the answer of the test bridge, so it shows that the bridge's result reaches the
    // list's notice.
    EXPECT_EQ(List().text_notice->text, "Saved to Pictures");
    EXPECT_TRUE(Shown(Canvas().m_PuzzleGroup));
}

// Pictures of the stage list for a person to look at: written when ZINTRA_SCREENSHOT_DIR names a folder.
TEST_F(PuzzleListTest, Pictures) {
    const char* dir = std::getenv("ZINTRA_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set ZINTRA_SCREENSHOT_DIR to write the stage list pictures";
    OpenWith({0, 1, 2});
    engine::RenderService& render = engine::RenderService::Of(driver.GetWorld());
    driver.RunSeconds(0.3);
    EXPECT_TRUE(render.CaptureNow(driver.GetWorld(), std::string(dir) + "/title_puzzles.png", 1080, 1920));
    // The last stage gives scroll position 0, so the second picture shows the bottom row.
    ScrollTo(kStages - 1);
    driver.RunSeconds(0.3);
    EXPECT_TRUE(render.CaptureNow(driver.GetWorld(), std::string(dir) + "/title_puzzles_end.png", 1080, 1920));
}

}  // namespace
