// The title scene of the real data, driven headless: the intro, the mode menu, the start of a game, the back key and the save notice.
#include "TitleSceneFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <cstdlib>

#include "core/GameSetup.h"
#include "effects/ClearEffectEmitter.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "ranking/NCMBManagerRE.h"
#include "engine/render/RenderService.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "progress/MedalButton.h"
#include "progress/MedalGroup.h"
#include "shop/EffectButton.h"
#include "shop/EffectGroup.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "save/Takeover.h"
#include "support/TempDir.h"
#include "support/UiProbe.h"
#include "title/BlinkingText_TapToStart.h"
#include "title/CanvasTitle.h"
#include "title/ChangeNameGroup.h"
#include "title/ConfigButton.h"
#include "title/ConfigGroup.h"
#include "title/CreditGroup.h"
#include "title/HPButton.h"
#include "title/RuleButton.h"
#include "title/RuleGroup.h"
#include "engine/app/Application.h"
#include "title/EndGameGroup.h"
#include "title/MainManager_Title.h"
#include "title/StartLogoGroup.h"
#include "title/TitleMenuGroup.h"
#include "title/TitleNoticeGroup.h"
#include "ui/UIManager_Title.h"

namespace {

// Drives the title scene as a player would and checks which panel is shown, whether the title
// takes touches, which scene a start loads and what reaches the save file. Tests of the intro and
// of load problems use Launch and step through the time themselves; the others mostly begin with
// LaunchReady, which skips the long intro and waits for the unlock. A tap or key is followed by a
// frame before its effect is checked where the change needs one. State that outlives a scene load,
// such as the carry-over record and the save manager, is what lets a test enter the title a second
// time. One test at the end checks web addresses without any scene.
class TitleSceneTest : public TitleSceneFixture {};

// Each moment is bracketed by a check shortly before and after it: the logo goes between 1.9 and
// 2.1 s, and the lock ends between 3.35 and 3.45 s.
TEST_F(TitleSceneTest, TheFirstEntryShowsTheLogoAndUnlocksAfter3Point4SecondsLaterEntriesAfterHalfASecond) {
    Launch();
    // The title runs at 0.8 speed, so the lock must be timed in real time: 3.4 s counted in scaled
    // time would take 4.25 s.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.8f);
    EXPECT_TRUE(UIManager_Title::Locked());
    EXPECT_TRUE(Shown(Canvas().CircleLogoGroup));
    driver.RunSeconds(1.9);
    EXPECT_TRUE(Shown(Canvas().CircleLogoGroup)) << "the logo stays while the curtain covers it";
    driver.RunSeconds(0.2);
    EXPECT_FALSE(Shown(Canvas().CircleLogoGroup));
    EXPECT_TRUE(Takeover::instance->TakeoverSoundEnum == SoundEnum::BGM_Main) << "the music starts behind the curtain";
    // 2.1 s have been run so far, so this brings the total to 3.35 s.
    driver.RunSeconds(3.35 - 2.1);
    EXPECT_TRUE(UIManager_Title::Locked());
    driver.RunSeconds(0.1);
    EXPECT_FALSE(UIManager_Title::Locked()) << "3.4 s of real time after the intro started";
    // This flag on the carry-over record marks the long intro as done, which gives the next entry
    // the short one. LaunchReady sets it by hand for the same effect.
    EXPECT_TRUE(Takeover::instance->TitleCallEnd);

    // The next entry of this launch: no logo, half a second.
    ASSERT_TRUE(driver.GetWorld().LoadSceneNow("Title"));
    driver.Step();
    EXPECT_FALSE(Shown(Canvas().CircleLogoGroup));
    EXPECT_TRUE(UIManager_Title::Locked());
    // Half a second is bracketed in the same way, by 0.45 and 0.55 s.
    driver.RunSeconds(0.45);
    EXPECT_TRUE(UIManager_Title::Locked());
    driver.RunSeconds(0.1);
    EXPECT_FALSE(UIManager_Title::Locked());
}

// Mode 2 is left out because Puzzle opens its list on the title instead of loading a scene.
TEST_F(TitleSceneTest, TheStartTapLoadsTheSceneOfTheStoredModeAndAnyOtherValueIsArcade) {
    const struct {
        int mode;
        const char* scene;
    } cases[] = {{0, "Game"}, {1, "Game_Quick"}, {7, "Game"}, {-1, "Game"}};
    for (const auto& c : cases) {
        // The case before ended in a marker scene, so the title has to be entered again.
        LaunchReady();
        Record().SelectMode = c.mode;
        // The backdrop as a new entry with this stored mode shows it.
        Controller().initModeObj();
        // The mode was written after the title had loaded, so the backdrop set-up is repeated by
        // hand.
        Controller().OnMode(c.mode, true);
        // Only mode 1 hides the arcade backdrop here; 7 and -1 show it just as 0 does.
        EXPECT_EQ(BackdropShown(0), c.mode != 1) << c.mode;
        EXPECT_EQ(StartAndSeeScene(), c.scene) << c.mode;
    }
}

TEST_F(TitleSceneTest, TheTitleAndTheGameSceneMakeTheBackendManager) {
    LaunchReady();
    ASSERT_NE(NCMBManagerRE::Find(), nullptr);
    EXPECT_TRUE(NCMBManagerRE::Find()->initFlag);
    // The title's manager is removed first and seen to be gone, so the one found after loading the
    // game scene must have been made there.
    engine::Destroy(&NCMBManagerRE::Find()->GetGameObject());
    driver.Step();
    ASSERT_EQ(NCMBManagerRE::Find(), nullptr);
    ASSERT_TRUE(driver.GetWorld().LoadSceneNow("Game"));
    driver.Step();
    EXPECT_NE(NCMBManagerRE::Find(), nullptr);
}

TEST_F(TitleSceneTest, ASecondStartTapStartsNothingMore) {
    LaunchReady();
    int starts = 0;
    // The marker counts loads instead of noting a name, since a second load of the same scene
    // would leave the name unchanged.
    driver.GetWorld().RegisterScene("Game", [&starts] {
        ++starts;
        return true;
    });
    TapStart();
    // The frame in between makes the second tap a press of its own, made after the first was
    // taken.
    driver.Step();
    TapStart();
    driver.RunSeconds(1.5);
    EXPECT_EQ(starts, 1);
}

TEST_F(TitleSceneTest, TappingTheSelectedModeChangesNothingAndAnotherModeSwapsTheBackdrop) {
    LaunchReady();
    ASSERT_EQ(Record().SelectMode, 0);
    EXPECT_TRUE(BackdropShown(0));
    TapMode(0);
    driver.Step();
    // Tapping the mode that is already on must not switch it off or leave the title without a
    // backdrop.
    EXPECT_EQ(Record().SelectMode, 0);
    EXPECT_TRUE(BackdropShown(0));
    EXPECT_FALSE(BackdropShown(1));

    TapMode(1);
    driver.Step();
    EXPECT_EQ(Record().SelectMode, 1);
    // The mode goes to the record, which is saved, and to the carry-over object, which the next
    // scene can read.
    EXPECT_EQ(Takeover::instance->CurrentModeId, 1);
    EXPECT_TRUE(BackdropShown(1));
    EXPECT_FALSE(BackdropShown(0));
    EXPECT_TRUE(Shown(Canvas().m_TitleMenuGroup->MenuList[1]->SelectIcon));
    EXPECT_FALSE(Shown(Canvas().m_TitleMenuGroup->MenuList[0]->SelectIcon));
    EXPECT_TRUE(Shown(Canvas().m_RankingButton));

    TapMode(2);
    driver.Step();
    EXPECT_TRUE(BackdropShown(2));
    EXPECT_FALSE(BackdropShown(1));
    EXPECT_FALSE(Shown(Canvas().m_RankingButton)) << "Puzzle has no ranking";
    TapStart();
    driver.RunSeconds(1);
    EXPECT_EQ(MainManager_Title::Instance.Get(), &Controller()) << "Puzzle stays on the title";
}

TEST_F(TitleSceneTest, TheBackKeyOpensTheQuitDialogWhichIgnoresItAndItsBackButtonReturns) {
    LaunchReady();
    Back();
    ASSERT_TRUE(Shown(Canvas().m_EndGameGroup));
    EXPECT_FALSE(Shown(Canvas().m_StartLogoGroup));
    // Two presses, so that a dialog which closed on one and opened again on the next would be
    // caught by the check of the start screen below or by the order of events.
    Back();
    Back();
    EXPECT_TRUE(Shown(Canvas().m_EndGameGroup)) << "the back key does nothing while the quit dialog is open";
    EXPECT_FALSE(Shown(Canvas().m_StartLogoGroup));
    TapOn(*Canvas().m_EndGameGroup->buttonObj_Back);
    driver.Step();
    EXPECT_FALSE(Shown(Canvas().m_EndGameGroup));
    EXPECT_TRUE(Shown(Canvas().m_StartLogoGroup));
    // The title must be unlocked again, or the next back press would be ignored.
    EXPECT_FALSE(UIManager_Title::Locked());
    Back();
    EXPECT_TRUE(Shown(Canvas().m_EndGameGroup)) << "and the next press asks again";
}

TEST_F(TitleSceneTest, QuittingFromTheDialogKeepsWhatChangedSinceTheLastSave) {
    LaunchReady();
    Record().SelectMode = 1;  // changed in memory only, as a mode button or an equipped skin leaves it
    Back();
    TapOn(*Canvas().m_EndGameGroup->buttonObj_End);
    driver.Step();
    EXPECT_TRUE(engine::Application::QuitRequested());
    // StoredRecord drops the loaded data and reads the file again, so this compares with the disk
    // and not with the value set above.
    EXPECT_EQ(StoredRecord().SelectMode, 1);
}

TEST_F(TitleSceneTest, ABackKeyBeforeTheIntroEndsDoesNothing) {
    Launch();
    Back();
    // Runs past the 3.4 s intro, so a press that was kept and acted on after the unlock would show
    // up too.
    driver.RunSeconds(3.5);
    EXPECT_FALSE(Shown(Canvas().m_EndGameGroup));
}

TEST_F(TitleSceneTest, ADamagedSaveFileIsToldOnceInEnglish) {
    { std::ofstream(SaveData::Instance().FullPath(), std::ios::binary) << "damaged"; }
    // The stream above is closed by the end of its block, so the damage is on disk before Launch
    // loads the record.
    Launch();
    EXPECT_FALSE(Shown(Canvas().m_NoticeGroup)) << "not over the intro";
    // The notice waits for the intro, which ends after 3.4 s.
    driver.RunSeconds(3.5);
    ASSERT_TRUE(Shown(Canvas().m_NoticeGroup));
    const std::string& message = Canvas().m_NoticeGroup->m_text->text;
    EXPECT_NE(message.find("damaged"), std::string::npos) << message;
    Back();
    EXPECT_FALSE(Shown(Canvas().m_NoticeGroup)) << "the back key closes the notice";
    EXPECT_TRUE(Shown(Canvas().m_StartLogoGroup));
    EXPECT_FALSE(Shown(Canvas().m_EndGameGroup)) << "and only the notice";

    ASSERT_TRUE(driver.GetWorld().LoadSceneNow("Title"));
    // A later entry unlocks after half a second, so within one second a repeated notice would have
    // appeared.
    driver.RunSeconds(1);
    EXPECT_FALSE(Shown(Canvas().m_NoticeGroup)) << "shown once";
}

TEST_F(TitleSceneTest, AFolderThatCannotBeWrittenIsToldOnTheTitle) {
    // The save folder is a file: nothing can be written there.
    const std::string folder = userDir.Path() + "/profile";
    { std::ofstream(folder) << "not a folder"; }
    // A path that leads through a regular file cannot be created or opened, which makes saving
    // fail without touching folder permissions.
    SaveData::Instance().SetPath(folder + "/");
    Launch();
    driver.RunSeconds(3.5);
    ASSERT_TRUE(Shown(Canvas().m_NoticeGroup));
    const std::string& message = Canvas().m_NoticeGroup->m_text->text;
    // Looks for a word of this notice, as the one for a damaged file opens the same panel.
    EXPECT_NE(message.find("saved"), std::string::npos) << message;
    TapOn(*Canvas().m_NoticeGroup->ButtonObj_OK);
    driver.Step();
    EXPECT_FALSE(Shown(Canvas().m_NoticeGroup));
    EXPECT_TRUE(Shown(Canvas().m_StartLogoGroup));
}

TEST_F(TitleSceneTest, TheBackKeyClosesTheCreditsFirstThenTheSettingsWhichSave) {
    LaunchReady();
    TapOn(Canvas().m_ConfigButton->GetGameObject());
    driver.Step();
    ASSERT_TRUE(Shown(Canvas().m_ConfigGroup));
    EXPECT_FALSE(Shown(Canvas().m_StartLogoGroup));
    EXPECT_FALSE(UIManager_Title::Locked());
    TapOn(*Canvas().m_ConfigGroup->ButtonObj_Credit);
    driver.Step();
    ASSERT_TRUE(Shown(Canvas().m_ConfigGroup->m_CreditGroup));
    // Changed while the panels are open, so only a save made on closing them can bring it into the
    // file.
    Record().SelectMode = 1;
    Back();
    EXPECT_FALSE(Shown(Canvas().m_ConfigGroup->m_CreditGroup));
    EXPECT_TRUE(Shown(Canvas().m_ConfigGroup)) << "the settings do not act on the press the credits took";
    EXPECT_FALSE(Shown(Canvas().m_EndGameGroup));
    // The second press finds the credits closed and therefore reaches the settings.
    Back();
    EXPECT_FALSE(Shown(Canvas().m_ConfigGroup));
    EXPECT_TRUE(Shown(Canvas().m_StartLogoGroup));
    EXPECT_FALSE(Shown(Canvas().m_EndGameGroup)) << "one press closes one panel";
    EXPECT_EQ(StoredRecord().SelectMode, 1) << "closing the settings saved the record";
}

TEST_F(TitleSceneTest, EscapeWhileTypingTheNameOnlyEndsTheTyping) {
    LaunchReady();
    TapOn(Canvas().m_ConfigButton->GetGameObject());
    driver.Step();
    engine::InputField& field = *Canvas().m_ConfigGroup->m_ChangeNameGroup->m_InputField;
    TapOn(field.GetGameObject());
    driver.Step();
    ASSERT_TRUE(field.IsFocused());
    // The focused field takes this press, and the settings under it must not react to the same
    // one.
    Back();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_TRUE(Shown(Canvas().m_ConfigGroup)) << "the settings stay open";
    // A frame without keys separates the two presses.
    driver.Step();
    Back();
    EXPECT_FALSE(Shown(Canvas().m_ConfigGroup)) << "the next press closes them";
}

TEST_F(TitleSceneTest, TheRulesCloseOnATapOrTheBackKey) {
    LaunchReady();
    // First round closes by a tap on the panel, second by the back key; the second also shows that
    // the rules can be opened again.
    for (const bool key : {false, true}) {
        TapOn(Canvas().m_RuleButton->GetGameObject());
        driver.Step();
        ASSERT_TRUE(Shown(Canvas().m_RuleGroup));
        EXPECT_FALSE(Shown(Canvas().m_StartLogoGroup));
        if (key) Back();
        else TapOn(Canvas().m_RuleGroup->GetGameObject());
        driver.Step();
        EXPECT_FALSE(Shown(Canvas().m_RuleGroup)) << key;
        EXPECT_TRUE(Shown(Canvas().m_StartLogoGroup)) << key;
        EXPECT_FALSE(Shown(Canvas().m_EndGameGroup)) << key;
    }
}

// The start screen's buttons take no tap while the title is locked (a panel on its way, a notice);
// unlocked, each opens its panel, which gives the title back and closes on the back key.
TEST_F(TitleSceneTest, TheMenuButtonsOpenTheirPanelsOnlyWhileTheTitleIsUnlocked) {
    LaunchReady();
    const struct {
        const char* name;
        // Looked up at each call and not once when the table is built, so the table holds no
        // references to scene objects.
        std::function<engine::GameObject&()> button;
        std::function<bool()> panelShown;
    } buttons[] = {
        {"medals", [&]() -> engine::GameObject& { return Canvas().m_MedalButton->GetGameObject(); },
         [&] { return Shown(Canvas().m_MedalGroup); }},
        {"shop", [&]() -> engine::GameObject& { return Canvas().m_EffectButton->GetGameObject(); },
         [&] { return Shown(Canvas().m_EffectGroup); }},
        {"settings", [&]() -> engine::GameObject& { return Canvas().m_ConfigButton->GetGameObject(); },
         [&] { return Shown(Canvas().m_ConfigGroup); }},
        {"rules", [&]() -> engine::GameObject& { return Canvas().m_RuleButton->GetGameObject(); },
         [&] { return Shown(Canvas().m_RuleGroup); }},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        // Locks by hand to stand for a panel on its way. The same tap is repeated after the
        // unlock, so the lock is the only difference between the two.
        UIManager_Title::Lock();
        TapOn(b.button());
        driver.Step();
        EXPECT_FALSE(b.panelShown()) << "a locked title opens nothing";
        UIManager_Title::Unlock();
        TapOn(b.button());
        driver.Step();
        EXPECT_TRUE(b.panelShown());
        EXPECT_FALSE(Shown(Canvas().m_StartLogoGroup));
        // Opening may hold the lock for a while, and the back key is only taken once it is
        // released.
        ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Title::Locked(); }, 1)) << "the open panel gives the title back";
        Back();
        driver.Step();
        // Closing may lock too; waiting here gives the next button of the table an unlocked title.
        ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Title::Locked(); }, 1));
        EXPECT_FALSE(b.panelShown());
        EXPECT_TRUE(Shown(Canvas().m_StartLogoGroup));
    }
}

TEST_F(TitleSceneTest, TheNameBlockStoresNamesCutTo12AndRefusesWhatTheFilterRejects) {
    LaunchReady();
    TapOn(Canvas().m_ConfigButton->GetGameObject());
    driver.Step();
    ChangeNameGroup& block = *Canvas().m_ConfigGroup->m_ChangeNameGroup;
    // The name a new record starts with, and also what an empty input is stored as.
    ASSERT_EQ(block.m_InputField->GetText(), "NoName");
    const struct {
        std::string input, stored;
        // Decides which of the two texts shows; they are never expected together.
        bool accepted;
    } cases[] = {{"Aurora", "Aurora", true},
                 {"ThirteenChars", "ThirteenChar", true},
                 {"", "NoName", true},
                 {"shit happens", "NoName", false}};
    // The order matters, because the record carries over between cases: "ThirteenChars" loses its
    // 13th letter, the empty input stores "NoName", and the refused input must leave that "NoName"
    // in place.
    for (const auto& c : cases) {
        block.m_InputField->SetText(c.input);
        TapOn(*block.RegistButton);
        driver.Step();
        EXPECT_EQ(Record().PlayerName, c.stored) << c.input;
        EXPECT_EQ(Shown(block.SuccessText), c.accepted) << c.input;
        EXPECT_EQ(Shown(block.ErrorText), !c.accepted) << c.input;
        // A refused name must release the title as well as an accepted one.
        EXPECT_FALSE(UIManager_Title::Locked()) << c.input;
    }
    EXPECT_EQ(StoredRecord().PlayerName, "NoName") << "each stored name was saved";

    // The stored name again: nothing at all happens.
    block.m_InputField->SetText("NoName");
    // The refused case left the error text showing. Hidden by hand, it can only be seen below if
    // this press shows it again.
    block.ErrorText->SetActive(false);
    TapOn(*block.RegistButton);
    driver.Step();
    EXPECT_FALSE(Shown(block.SuccessText));
    EXPECT_FALSE(Shown(block.ErrorText));
}

TEST_F(TitleSceneTest, TheWebPageButtonsHandTheirSettingsAddressToTheLinkHandler) {
    std::vector<std::string> opened;
    engine::Platform::SetURLHandler([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    LaunchReady();
    TapOn(Canvas().m_HPButton->GetGameObject());
    TapOn(Canvas().m_PPButton->GetGameObject());
    driver.Step();
    // The handler refers to the local list, so it is removed before the first ASSERT, which could
    // leave the test early.
    engine::Platform::SetURLHandler({});
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], HPButton::SettingsAddress("HomePage"));
    EXPECT_EQ(opened[1], HPButton::SettingsAddress("PrivacyPolicy"));
    // Guards against both buttons handing over one and the same address, which the two checks
    // above would not notice if the settings gave equal values.
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_TRUE(Shown(Canvas().m_StartLogoGroup)) << "the title does not change";
}

// Needs no scene, so it uses no fixture. The scheme may be in capitals, but an address with no
// host, another scheme, a space, a line break or a non-ASCII letter is refused.
TEST(OpenURLTest, OnlyHttpAndHttpsAddressesWithoutSpacesOrControlsAreOpened) {
    const struct {
        const char* url;
        bool openable;
    } cases[] = {{"https://zintra.example.com/", true},
                 {"HTTP://example.com/a?b=c&d=%20e", true},
                 {"https://", false},
                 {"ftp://example.com/", false},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"--help", false},
                 {"https://example.com/ --new-window", false},
                 {"https://example.com/\nx", false},
                 {"https://exämple.com/", false}};
    for (const auto& c : cases) EXPECT_EQ(engine::Platform::IsOpenableURL(c.url), c.openable) << c.url;
    int handed = 0;
    // Counts the call and then returns true, as a handler that opened the page would.
    engine::Platform::SetURLHandler([&handed](const std::string&) { return ++handed, true; });
    EXPECT_FALSE(engine::Platform::OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(engine::Platform::OpenURL("https://example.com/"));
    // The handler refers to the local counter and must not stay behind after the test.
    engine::Platform::SetURLHandler({});
    EXPECT_EQ(handed, 1) << "a refused address never reaches the handler";
}

// Pictures of the title and its panels for a person to look at: written when ZINTRA_SCREENSHOT_DIR names a folder.
TEST_F(TitleSceneTest, Pictures) {
    const char* dir = std::getenv("ZINTRA_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set ZINTRA_SCREENSHOT_DIR to write the title pictures";
    Launch();
    engine::RenderService& render = engine::RenderService::Of(driver.GetWorld());
    // Writes the current frame as title_<name>.png at 1080 by 1920, so each call has to follow the
    // steps that bring its panel up.
    const auto shot = [&](const char* name) {
        EXPECT_TRUE(render.CaptureNow(driver.GetWorld(), std::string(dir) + "/title_" + name + ".png", 1080, 1920));
    };
    // One second in, the logo is still shown; it goes at about two.
    driver.RunSeconds(1.0);
    shot("logo");
    // Makes four seconds in all, past the 3.4 s lock, so the mode taps below are taken.
    driver.RunSeconds(3.0);
    shot("start");
    TapMode(1);
    driver.RunSeconds(1.0);
    shot("quick");
    TapMode(2);
    driver.RunSeconds(1.0);
    shot("puzzle");
    TapMode(0);
    TapOn(Canvas().m_ConfigButton->GetGameObject());
    driver.Step();
    shot("settings");
    TapOn(*Canvas().m_ConfigGroup->ButtonObj_Credit);
    driver.Step();
    shot("credits");
    // The first press closes the credits, the second the settings.
    Back();
    Back();
    TapOn(Canvas().m_RuleButton->GetGameObject());
    driver.Step();
    shot("rules");
    // The first press closes the rules; the second, on the start screen, opens the quit dialog for
    // the next picture.
    Back();
    Back();
    shot("quit");
    TapOn(*Canvas().m_EndGameGroup->buttonObj_Back);
    driver.Step();
    // Built by hand and given straight to the panel, so the picture needs no save file that has to
    // be restored.
    SaveLoadNotice notice;
    notice.kind = SaveLoadNotice::Kind::RestoredFromBackup;
    Canvas().m_NoticeGroup->Show(notice);
    driver.RunSeconds(0.5);
    shot("notice");
}

}  // namespace
