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

#include <sys/stat.h>

#include "engine/platform/Platform.h"
#include "engine/render/RenderService.h"
#include "share/ScreenShare.h"
#include "share/ShareBridge.h"
#include "share/ShareButton.h"
#include "src/effects/RunFlowFixture.h"

namespace share_test {
namespace {

// Reads the file whole and in binary mode. A path that cannot be opened gives an empty string, not
// an error, so comparing two reads also needs a check that they are not empty.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Remembers what each share was given and how the screen looked at that moment.
struct Handover {
    std::string text;
    std::string link;
    std::string path;
    // Read during the Share call itself, so a later capture written to the same path cannot change
    // what was recorded.
    std::string bytes;
    int capturesWritten;
    bool buttonsShown;
};

// Takes the place of the real bridge through ShareBridge::Set. Share is called in the middle of
// the sharing flow, so the state it logs is that of the handover, before the panel is put back.
// Its return value ends up in the result panel's text_notice.
class RecordingBridge : public ShareBridge {
public:
    // Points at the fixture's vector and is not owned, so the bridge must be dropped before the
    // fixture goes.
    std::vector<Handover>* log;
    engine::RenderService& render;
    std::function<bool()> buttonsShown;
    RecordingBridge(std::vector<Handover>* into, engine::RenderService& drawing, std::function<bool()> shown)
        : log(into), render(drawing), buttonsShown(std::move(shown)) {}
    std::string Share(const std::string& text, const std::string& link, const std::string& imagePath) override {
        log->push_back({text, link, imagePath, Bytes(imagePath), render.CapturesWritten(),
                        buttonsShown()});
        return "shared";
    }
};

class ShareFlowTest : public runflow_test::RunFlowFixture {
protected:
    std::vector<Handover> shares;

    // The bridge and the capturer are set through static calls and so outlast a single test. Left
    // in place, the recording bridge would keep a pointer to a destroyed `shares`.
    void TearDown() override {
        ShareBridge::Set(nullptr);
        ScreenShare::SetCapturer(nullptr);
    }

    // Quick has a result panel of its own, so the panel is picked by the game type the controller
    // is running.
    ResultGroup& Result() {
        return Controller().CURRENT_GAME_TYPE == GAME_TYPE::Quick ? *Canvas().m_ResultGroup_Quick
                                                                  : *Canvas().m_ResultGroup;
    }

    // Ends the run, installs the recording bridge and taps the result panel's share button.
    void LoseAndShare() {
        LoseAndWaitForResult();
        ResultGroup* result = &Result();
        // One button stands for the parts hidden during the screenshot. The panel pointer is
        // captured as it is, so it must stay alive until the share has called the bridge.
        const auto buttonsShown = [result] { return result->BackToTitleButton->ActiveInHierarchy(); };
        ShareBridge::Set(
            std::make_unique<RecordingBridge>(&shares, engine::RenderService::Of(driver.GetWorld()), buttonsShown));
        TapShare();
    }

    // A failed ASSERT leaves only this helper; the calling test goes on and then fails at its own
    // checks.
    void TapShare() {
        ShareButton* button = Result().GetGameObject().GetComponentInChildren<ShareButton>(true);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(Shown(&button->GetGameObject()));
        TapOn(button->GetGameObject());
        // One frame handles the tap. The lock must already hold then, while the picture is still
        // on its way.
        driver.Step();
        EXPECT_TRUE(UIManager_Game::Locked()) << "the screen stays locked until the share is over";
    }
};

// Both shares write to the same PicturePath, so after the first one an old picture is already
// lying there. The existence of the file therefore proves nothing; the capture count does.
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

    // Taken after the first share has ended, so exactly one more capture belongs to the second
    // share.
    const int before = engine::RenderService::Of(driver.GetWorld()).CapturesWritten();
    TapShare();
    ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Game::Locked(); }, 2));
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[1].capturesWritten, before + 1) << "handed over only after this share's capture";
    // The bytes read inside Share equal the file as it is now, so the picture was complete when it
    // was handed over. Two unreadable files would also compare equal, hence the next check.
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
    // This capturer takes the request and writes no file, so only the time bound can end the
    // share.
    ScreenShare::SetCapturer([](const std::string&) {});
    LoseAndShare();
    // Checks the bound from both sides: still locked half a second before it, and free within the
    // following second, so at the latest about half a second after it.
    driver.RunSeconds(ScreenShare::kWaitBound - 0.5);
    EXPECT_TRUE(UIManager_Game::Locked());
    ASSERT_TRUE(driver.RunUntil([] { return !UIManager_Game::Locked(); }, 1));
    EXPECT_TRUE(shares.empty()) << "nothing is handed over";
    EXPECT_EQ(Result().text_notice->text, ScreenShare::kNoPicture) << "and the player is told";
    EXPECT_TRUE(Shown(Result().BackToTitleButton));
    EXPECT_TRUE(Shown(Result().RetryLevelButton));
}

// The clock and the opener are replaced, so the file name is fixed and nothing is opened on the
// machine running the test.
TEST(DesktopShareBridgeTest, KeepsEachPictureUnderItsDateAndTime) {
    testing_support::TempDir dir;
    const std::string pictures = dir.Path() + "/Pictures";
    const std::string image = dir.Path() + "/image.png";
    std::ofstream(image, std::ios::binary) << "picture-bytes";
    ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    DesktopShareBridge bridge;
    // The same instant feeds the bridge's clock and FileName, so the expected path holds in
    // whatever time zone the test runs; only the shape of the name is matched, not its digits.
    const auto when = std::chrono::system_clock::from_time_t(1798000000);
    bridge.clock = [when] { return when; };
    std::vector<std::string> opened;
    bridge.opener = [&opened](const std::string& picture, const std::string& folder) {
        // What the system's handler would be given: the copy itself, which the file check lets through.
        opened.push_back(engine::Platform::OpenableFile(picture, folder));
        return true;
    };
    const std::string name = DesktopShareBridge::FileName(when);
    EXPECT_TRUE(std::regex_match(name, std::regex("Zintra \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d"))) << name;

    const std::string first = bridge.Share("#zintra", "", image);
    EXPECT_EQ(bridge.lastCopy, pictures + "/" + name + ".png");
    EXPECT_EQ(Bytes(bridge.lastCopy), "picture-bytes");
    EXPECT_NE(first.find(bridge.lastCopy), std::string::npos) << "the notice says where the picture went";
    // The clock stands still, so the plain name is already taken and the copy must move on to a
    // numbered one.
    bridge.Share("#zintra", "", image);
    EXPECT_EQ(bridge.lastCopy, pictures + "/" + name + " (2).png") << "a second share in the same second keeps both";

    const std::string missing = bridge.Share("#zintra", "", dir.Path() + "/none.png");
    // A failed share clears lastCopy, so the path of the share before it cannot be mistaken for a
    // new copy.
    EXPECT_TRUE(bridge.lastCopy.empty());
    EXPECT_EQ(missing, "The picture could not be saved");
    ::unsetenv("XDG_PICTURES_DIR");
    // The opener recorded resolved paths, and the temporary folder may itself lie behind a link.
    // canonical needs an existing path, so this has to come after the shares: the test never
    // creates Pictures itself.
    const std::string resolved = std::filesystem::canonical(pictures).string() + "/" + name;
    EXPECT_EQ(opened, (std::vector<std::string>{resolved + ".png", resolved + " (2).png"})) << "each copy is opened, a failed one not";

    // Headless, the default opener hands nothing to the system.
    DesktopShareBridge headless;
    std::vector<std::string> handed;
    // push_back returns nothing, so the comma expression supplies the `true` that reports the file
    // as handled.
    engine::Platform::SetFileHandler([&handed](const std::string& path) { return handed.push_back(path), true; });
    ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    headless.Share("#zintra", "", image);
    ::unsetenv("XDG_PICTURES_DIR");
    // The handler refers to a local vector and must not stay set after the test.
    engine::Platform::SetFileHandler({});
    // The copy is kept even when nothing is opened.
    EXPECT_FALSE(headless.lastCopy.empty());
    EXPECT_TRUE(handed.empty());
}

TEST(OpenFileTest, OnlyARegularFileInsideTheFolderIsHandedOverByItsResolvedPath) {
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    // Resolved first, so the expected strings match the resolved paths the handler is given.
    const fs::path root = fs::canonical(dir.Path());
    const fs::path pictures = root / "Pictures";
    fs::create_directories(pictures / "sub");
    fs::create_directories(root / "elsewhere");
    std::ofstream(pictures / "shot.png") << "x";
    std::ofstream(pictures / "sub" / "deep.png") << "x";
    std::ofstream(pictures / "-rf.png") << "x";
    std::ofstream(root / "elsewhere" / "secret.txt") << "x";
    // Its path begins with the same characters as the folder's, so a plain prefix comparison
    // without the separator would let it through.
    std::ofstream(root / "Pictures2.png") << "x";
    // The first link lies in the folder but leads out of it and is refused; the second leads to a
    // file inside and is handed over as that file's own path.
    fs::create_symlink(root / "elsewhere" / "secret.txt", pictures / "link.png");
    fs::create_symlink(pictures / "shot.png", pictures / "inner-link.png");
    ::mkfifo((pictures / "fifo.png").c_str(), 0600);
    // A regular file inside the folder, refused for its name alone.
    std::ofstream(pictures / "line\nbreak.png") << "x";

    struct Case {
        fs::path path;
        // The resolved path the handler must receive. Empty means refused: OpenFile returns false
        // and the handler is not called.
        std::string handed;
    } cases[] = {
        {pictures / "shot.png", (pictures / "shot.png").string()},
        {pictures / "sub" / "deep.png", (pictures / "sub" / "deep.png").string()},
        {pictures / "sub" / ".." / "shot.png", (pictures / "shot.png").string()},
        {pictures / "inner-link.png", (pictures / "shot.png").string()},
        // An absolute path: never read as an option by the handler.
        {pictures / "-rf.png", (pictures / "-rf.png").string()},
        {pictures / "link.png", ""},
        {pictures / ".." / "elsewhere" / "secret.txt", ""},
        {root / "Pictures2.png", ""},
        {pictures / "none.png", ""},
        {pictures / "sub", ""},
        {pictures, ""},
        {pictures / "fifo.png", ""},
        {pictures / "line\nbreak.png", ""},
        {"", ""},
    };
    std::vector<std::string> handed;
    engine::Platform::SetFileHandler([&handed](const std::string& path) { return handed.push_back(path), true; });
    for (const Case& c : cases) {
        // Emptied for each case, so a refused path cannot pass or fail on what an earlier one
        // left.
        handed.clear();
        EXPECT_EQ(engine::Platform::OpenFile(c.path.string(), pictures.string()), !c.handed.empty()) << c.path;
        EXPECT_EQ(handed, c.handed.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.handed}) << c.path;
    }
    engine::Platform::SetFileHandler({});
    // A folder that does not exist lets no file through, even one that does exist.
    EXPECT_FALSE(engine::Platform::OpenFile((pictures / "shot.png").string(), (root / "none").string()));
}

}  // namespace
}  // namespace share_test
