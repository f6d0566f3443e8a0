// The settings panel's comfort switches: each says how its option stands, a tap turns it over at
// once and writes settings.json (its other keys kept), a locked UI takes no tap, and the switches
// sit inside the panel without covering each other or its other buttons.
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "comfort/ComfortSwitch.h"
#include "tests/src/title/TitleSceneFixture.h"
#include "title/CanvasTitle.h"
#include "title/ConfigButton.h"
#include "title/ConfigGroup.h"

namespace {

using Option = ComfortSettings::Option;

class SettingsSwitchTest : public TitleSceneFixture {
protected:
    // Set by OpenSettings and read back by File, so OpenSettings has to run before File is called.
    std::string path;

    // Leaves the settings panel open with glyphs, full screen and reduced motion off, since the
    // file it writes has none of their keys. Configure runs before LaunchReady, so the title scene
    // comes up with these settings already in force.
    void OpenSettings() {
        path = PlayerSettings::PathIn(userDir.Path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it. The three keys belong to none of the switches; the test looks for them
        // after each tap to see that a write keeps them.
        std::ofstream(path) << R"({"mute": true, "window": [720, 1280], "later": 3})";
        std::vector<std::string> problems;
        const PlayerSettings stored = PlayerSettings::Load(path, problems);
        ComfortSettings::Of(driver.GetWorld()).Configure(path, stored, stored);
        LaunchReady();
        TapOn(Canvas().m_ConfigButton->GetGameObject());
        driver.Step();
        ASSERT_TRUE(Shown(Canvas().m_ConfigGroup));
    }
    // Looks through the whole scene for the switch of this option. When none matches, the failure
    // is recorded and the first switch found stands in, because a reference must be returned.
    ComfortSwitch& Switch(Option option) {
        for (ComfortSwitch* s : engine::FindObjectsOfType<ComfortSwitch>())
            if (s->option == option) return *s;
        ADD_FAILURE() << "no switch for option " << static_cast<int>(option);
        return *engine::FindObjectsOfType<ComfortSwitch>().front();
    }
    // Reads the disk anew on each call, so it shows what has been written up to that moment. The
    // last argument turns exceptions off: text that is not JSON gives a discarded value instead of
    // a throw.
    nlohmann::json File() const {
        std::stringstream s;
        s << std::ifstream(path).rdbuf();
        return nlohmann::json::parse(s.str(), nullptr, false);
    }
    static engine::UiRect RectOf(const engine::GameObject& go) {
        return go.GetComponent<engine::RectTransform>()->ScreenRect();
    }
};

TEST_F(SettingsSwitchTest, ATapTurnsTheOptionOverAndWritesTheFileAtOnce) {
    OpenSettings();
    const struct {
        Option option;
        const char* key;
        const char* label;
    } switches[] = {{Option::Glyphs, "glyphs", "Colour glyphs"},
                    {Option::Fullscreen, "fullscreen", "Full screen"},
                    {Option::ReduceMotion, "reduceMotion", "Reduced motion"}};
    // The options are not turned back between passes, so all three are on after the loop, and the
    // checks below build on that.
    for (const auto& s : switches) {
        SCOPED_TRACE(s.key);
        ComfortSwitch& button = Switch(s.option);
        EXPECT_EQ(button.label->text, std::string(s.label) + ": OFF");
        TapOn(button.GetGameObject());
        driver.Step();
        EXPECT_TRUE(ComfortSettings::Of(driver.GetWorld()).Get(s.option));
        EXPECT_EQ(button.label->text, std::string(s.label) + ": ON");
        const nlohmann::json file = File();
        EXPECT_EQ(file[s.key], true) << "written without closing the panel";
        EXPECT_EQ(file["mute"], true);
        EXPECT_EQ(file["window"], nlohmann::json::array({720, 1280}));
        EXPECT_EQ(file["later"], 3);
    }
    EXPECT_EQ(ComfortSettings::Of(driver.GetWorld()).PictureShakeScale(), 0.25f)
        << "reduced motion is in force at once";

    // A locked UI (a panel on its way in or out) takes no tap.
    UIManager_Title::Lock();
    // Glyphs are on from the loop, so a tap that got through would turn them off; finding them
    // still on proves it was ignored. The same tap after Unlock does turn them off.
    TapOn(Switch(Option::Glyphs).GetGameObject());
    driver.Step();
    EXPECT_TRUE(ComfortSettings::Of(driver.GetWorld()).Glyphs());
    UIManager_Title::Unlock();
    TapOn(Switch(Option::Glyphs).GetGameObject());
    driver.Step();
    EXPECT_FALSE(ComfortSettings::Of(driver.GetWorld()).Glyphs());
    EXPECT_EQ(File()["glyphs"], false);

    // The full-screen key, pressed while the panel is open, shows on its switch.
    ComfortSettings::Of(driver.GetWorld()).Set(Option::Fullscreen, false);
    // Set changes the option without touching the switch, so one frame must pass for the label to
    // follow from ON to OFF.
    driver.Step();
    EXPECT_EQ(Switch(Option::Fullscreen).label->text, "Full screen: OFF");
}

TEST_F(SettingsSwitchTest, TheSwitchesSitInsideThePanelClearOfItsOtherButtons) {
    OpenSettings();
    const ConfigGroup& panel = *Canvas().m_ConfigGroup;
    std::vector<engine::UiRect> others = {RectOf(*panel.ButtonObj_Back), RectOf(*panel.ButtonObj_Credit),
                                          RectOf(*panel.ButtonObj_Tutorial)};
    // The panel's own rectangle is taken from the parent of its Back button.
    const engine::UiRect inside = RectOf(panel.ButtonObj_Back->GetTransform().Parent()->GetGameObject());
    for (const Option option : {Option::Glyphs, Option::Fullscreen, Option::ReduceMotion}) {
        const engine::UiRect r = RectOf(Switch(option).GetGameObject());
        EXPECT_GE(r.x, inside.x);
        EXPECT_GE(r.y, inside.y);
        EXPECT_LE(r.x + r.width, inside.x + inside.width);
        EXPECT_LE(r.y + r.height, inside.y + inside.height);
        for (const engine::UiRect& other : others) {
            const engine::UiRect overlap = engine::UiRect::Intersect(r, other);
            // Rectangles that only share an edge are allowed: their overlap has a width or height
            // of 0, and it takes both above 0 to fail.
            EXPECT_FALSE(overlap.width > 0 && overlap.height > 0) << "covers another button";
        }
        // Each switch joins the list after its own check, so the second is compared with four
        // rectangles and the third with five.
        others.push_back(r);
    }
}

}  // namespace
