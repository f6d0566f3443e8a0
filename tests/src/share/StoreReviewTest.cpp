// The store-review prompt: the store link it opens, and when a game over opens it.
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "share/StoreReview.h"
#include "src/effects/RunFlowFixture.h"

namespace share_test {
namespace {

// The identifier is joined with "?" when the address has no query yet and with "&" when it has
// one. It is percent-encoded, so the "&" in "a b&c" becomes %26 and does not start another
// parameter.
TEST(StoreReviewLinkTest, DetailsLinkCarriesTheIdentifier) {
    StoreReview::Settings s;
    s.identifier = "com.ostra.zintra";
    s.detailsUrl = "https://play.google.com/store/apps/details";
    EXPECT_EQ(StoreReview::DetailsLink(s), "https://play.google.com/store/apps/details?id=com.ostra.zintra");
    s.detailsUrl = "https://store.example/app?lang=en";
    s.identifier = "a b&c";
    EXPECT_EQ(StoreReview::DetailsLink(s), "https://store.example/app?lang=en&id=a%20b%26c");
}

TEST(StoreReviewLinkTest, TheShippedSettingsNameThisGame) {
    const StoreReview::Settings s = StoreReview::Load();
    EXPECT_EQ(s.identifier, engine::Platform::Identifier());
    EXPECT_TRUE(engine::Platform::IsOpenableURL(StoreReview::DetailsLink(s)));
}

struct ReviewCase {
    const char* name;
    // The level the run starts at, one more than the levels behind the player: 10 means nine, 11
    // means ten.
    int startLevel;
    bool exhibition;
    // What the URL handler answers: false stands for a page that could not be opened.
    bool opener;
    int opened;
};

class StoreReviewFlowTest : public runflow_test::RunFlowFixture, public ::testing::WithParamInterface<ReviewCase> {
protected:
    // The handler captures locals of the test by reference. Clearing it here also covers a test
    // that an ASSERT ends early.
    void TearDown() override { engine::Platform::SetURLHandler({}); }
};

TEST_P(StoreReviewFlowTest, OpensOnceAfterTenLevels) {
    const ReviewCase c = GetParam();
    Launch("Game", [&c](Takeover& t) { t.StartLevelId = c.startLevel; });
    SaveManager::Instance().exhibitionMode = c.exhibition;
    std::vector<std::string> opened;
    engine::Platform::SetURLHandler([&](const std::string& url) {
        // Logged before the answer is given, so a refused attempt counts as well.
        opened.push_back(url);
        return c.opener;
    });
    LoseAndWaitForResult();
    ASSERT_EQ(static_cast<int>(opened.size()), c.opened);
    if (!opened.empty()) {
        EXPECT_EQ(opened[0], StoreReview::DetailsLink(StoreReview::Load()));
    }
    // Only a page that was handed over is remembered, so a failed one is offered again.
    EXPECT_EQ(Record().ReviewCall, c.opened > 0 && c.opener ? 1 : 0);
}

// Levels 10 and 11 sit on either side of the limit. Exhibition mode suppresses the prompt
// altogether, while in the last case the link is tried once but ReviewCall stays 0.
INSTANTIATE_TEST_SUITE_P(GameOvers, StoreReviewFlowTest,
                         ::testing::Values(ReviewCase{"NineLevels", 10, false, true, 0},
                                           ReviewCase{"TenLevels", 11, false, true, 1},
                                           ReviewCase{"TenLevelsExhibition", 11, true, true, 0},
                                           ReviewCase{"TenLevelsNoHandler", 11, false, false, 1}),
                         [](const ::testing::TestParamInfo<ReviewCase>& info) { return info.param.name; });

}  // namespace
}  // namespace share_test
