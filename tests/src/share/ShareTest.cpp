// Sharing a result screen: the picture handed over is this share's, the screenshot parts are switched
// while it is taken, a picture that never comes frees the screen after the bound, and the desktop
// bridge keeps each picture under its date and time.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/render/RenderService.h"
#include "share/ScreenShare.h"
#include "share/ShareBridge.h"
#include "share/ShareButton.h"
#include "src/effects/RunFlowFixture.h"

namespace share_test {
namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Remembers what each share was given and how the screen looked at that moment.
struct Handover {
    std::string text;
    std::string link;
    std::string path;
    std::string bytes;
    int capturesWritten;
    bool buttonsShown;
};

class RecordingBridge : public ShareBridge {
public:
    std::vector<Handover>* log;
    std::function<bool()> buttonsShown;
    explicit RecordingBridge(std::vector<Handover>* into, std::function<bool()> shown)
        : log(into), buttonsShown(std::move(shown)) {}
    std::string Share(const std::string& text, const std::string& link, const std::string& imagePath) override {
        log->push_back({text, link, imagePath, Bytes(imagePath), engine::RenderService::Of().CapturesWritten(),
                        buttonsShown()});
        return "shared";
    }
};

class ShareFlowTest : public runflow_test::RunFlowFixture {
protected:
    std::vector<Handover> shares;

    void TearDown() override {
        ShareBridge::Set(nullptr);
        ScreenShare::SetCapturer(nullptr);
    }

    ResultGroup& Result() {
        return Controller().CURRENT_GAME_TYPE == GAME_TYPE::Quick ? *Canvas().m_ResultGroup_Quick
                                                                  : *Canvas().m_ResultGroup;
    }

    // Ends the run, installs the recording bridge and taps the result panel's share button.
    void LoseAndShare() {
        LoseAndWaitForResult();
        ResultGroup* result = &Result();
        ShareBridge::Set(std::make_unique<RecordingBridge>(
            &shares, [result] { return result->BackToTitleButton->ActiveInHierarchy(); }));
        TapShare();
    }

    void TapShare() {
        ShareButton* button = Result().GetGameObject().GetComponentInChildren<ShareButton>(true);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(Shown(&button->GetGameObject()));
        TapOn(button->GetGameObject());
        driver.Step();
        EXPECT_TRUE(UIManager_Game::Locked()) << "the screen stays locked until the share is over";
    }
};

TEST_F(ShareFlowTest, SharingTwiceHandsOverTheSecondPicture) {
    Launch("Game", [](Takeover& t) { t.StartLevelId = 4; });
    LoseAndShare();
    ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Game::Locked(); }, 2));
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].text, "#zintra");
    EXPECT_EQ(shares[0].link, "");
    EXPECT_EQ(shares[0].path, ScreenShare::PicturePath());
    EXPECT_FALSE(shares[0].buttonsShown) << "the buttons stay out of the picture";
    EXPECT_TRUE(Shown(Result().BackToTitleButton)) << "and come back after it";
    EXPECT_EQ(Result().text_notice->text, "shared");

    const int before = engine::RenderService::Of().CapturesWritten();
    TapShare();
    ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Game::Locked(); }, 2));
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[1].capturesWritten, before + 1) << "handed over only after this share's capture";
    EXPECT_EQ(shares[1].bytes, Bytes(ScreenShare::PicturePath()));
    EXPECT_FALSE(shares[1].bytes.empty());
}

TEST_F(ShareFlowTest, QuickSharesTheQuickPanel) {
    Launch("Game_Quick");
    LoseAndShare();
    ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Game::Locked(); }, 2));
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_FALSE(shares[0].buttonsShown);
    EXPECT_TRUE(Shown(Canvas().m_ResultGroup_Quick->BackToTitleButton));
}

TEST_F(ShareFlowTest, APictureThatNeverComesFreesTheScreenAfterTheBound) {
    Launch("Game", [](Takeover& t) { t.StartLevelId = 4; });
    ScreenShare::SetCapturer([](const std::string&) {});
    LoseAndShare();
    driver.RunSeconds(ScreenShare::kWaitBound - 0.5);
    EXPECT_TRUE(UIManager_Game::Locked());
    ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Game::Locked(); }, 1));
    EXPECT_TRUE(shares.empty()) << "nothing is handed over";
    EXPECT_TRUE(Shown(Result().BackToTitleButton));
    EXPECT_TRUE(Shown(Result().RetryLevelButton));
}

TEST(DesktopShareBridgeTest, KeepsEachPictureUnderItsDateAndTime) {
    testing_support::TempDir dir;
    const std::string pictures = dir.Path() + "/Pictures";
    const std::string image = dir.Path() + "/image.png";
    std::ofstream(image, std::ios::binary) << "picture-bytes";
    ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    DesktopShareBridge bridge;
    const auto when = std::chrono::system_clock::from_time_t(1798000000);
    bridge.clock = [when] { return when; };
    const std::string name = DesktopShareBridge::FileName(when);
    EXPECT_TRUE(std::regex_match(name, std::regex("Zintra \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d"))) << name;

    const std::string first = bridge.Share("#zintra", "", image);
    EXPECT_EQ(bridge.lastCopy, pictures + "/" + name + ".png");
    EXPECT_EQ(Bytes(bridge.lastCopy), "picture-bytes");
    EXPECT_NE(first.find(bridge.lastCopy), std::string::npos) << "the notice says where the picture went";
    bridge.Share("#zintra", "", image);
    EXPECT_EQ(bridge.lastCopy, pictures + "/" + name + " (2).png") << "a second share in the same second keeps both";

    const std::string missing = bridge.Share("#zintra", "", dir.Path() + "/none.png");
    EXPECT_TRUE(bridge.lastCopy.empty());
    EXPECT_EQ(missing, "The picture could not be saved");
    ::unsetenv("XDG_PICTURES_DIR");
}

}  // namespace
}  // namespace share_test
