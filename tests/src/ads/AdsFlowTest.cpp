// The interstitial adverts of a run: preloaded a run before they are due, shown on the way to a retry,
// and the run counters they leave, with a provider that shows one, one that has none, and the default.
#include <memory>

#include "ads/AdsManager.h"
#include "ads/TestAdsProvider.h"
#include "src/effects/RunFlowFixture.h"

namespace ads_test {
namespace {

using runflow_test::RunFlowFixture;

// What the provider of a case is: none installed (the default), one whose adverts never load, one
// whose adverts load and show.
enum class Provider { Default, Empty, Filling };

struct AdsCase {
    const char* name;
    Provider provider;
    bool retryLevel;
};

class AdsFlowTest : public RunFlowFixture, public ::testing::WithParamInterface<AdsCase> {
protected:
    TestAdsProvider* ads = nullptr;

    void Retry(bool level) {
        TapOn(level ? *Canvas().m_ResultGroup->RetryLevelButton : *Canvas().m_ResultGroup->RetryButton);
    }
};

TEST_P(AdsFlowTest, CountersAcrossRuns) {
    const AdsCase c = GetParam();
    Launch("Game", [](Takeover& t) { t.StartLevelId = 3; });
    if (c.provider != Provider::Default) {
        auto provider = std::make_unique<TestAdsProvider>();
        provider->fills = c.provider == Provider::Filling;
        provider->closeAfterFrames = 1000000;
        ads = provider.get();
        AdsManager::Instance().SetProvider(std::move(provider));
    }

    // First run: one run counted, no advert due yet.
    LoseAndWaitForResult();
    EXPECT_EQ(Carry().AdsCount, 1);
    Retry(c.retryLevel);
    ASSERT_TRUE(WaitForReload(2)) << "no advert before the second run";
    driver.Step();
    if (ads) {
        EXPECT_EQ(ads->preloads, 1) << "the advert is readied one run before it is due";
    }

    // Second run: the advert is due on the way to the next.
    LoseAndWaitForResult();
    EXPECT_EQ(Carry().AdsCount, 2);
    Retry(c.retryLevel);
    if (c.provider == Provider::Filling) {
        ASSERT_TRUE(driver.RunUntil([&] { return ads->IsOpen(); }, 1));
        EXPECT_FALSE(WaitForReload(3)) << "the scene waits until the advert is closed";
        ads->Close();
    }
    ASSERT_TRUE(WaitForReload(2));
    driver.Step();
    if (c.provider == Provider::Filling) {
        EXPECT_EQ(ads->shows, 1);
        EXPECT_EQ(Carry().AdsCount, 0) << "a shown advert starts the count again";
        EXPECT_EQ(Carry().AdsShowCount, 3) << "and the next one comes after AdsShowCountAfter runs";
    } else {
        if (ads) {
            EXPECT_EQ(ads->shows, 0);
        }
        EXPECT_EQ(Carry().AdsCount, 2) << "without an advert the counters stay";
        EXPECT_EQ(Carry().AdsShowCount, 2);
    }
    if (ads) {
        EXPECT_EQ(ads->preloads, c.provider == Provider::Filling ? 1 : 2);
    }

    // Third run: after a shown advert the next is two runs away; without one it is due again.
    LoseAndWaitForResult();
    EXPECT_EQ(Carry().AdsCount, c.provider == Provider::Filling ? 1 : 3);
}

INSTANTIATE_TEST_SUITE_P(Retries, AdsFlowTest,
                         ::testing::Values(AdsCase{"DefaultRetry", Provider::Default, false},
                                           AdsCase{"EmptyRetry", Provider::Empty, false},
                                           AdsCase{"EmptyRetryLevel", Provider::Empty, true},
                                           AdsCase{"FillingRetry", Provider::Filling, false},
                                           AdsCase{"FillingRetryLevel", Provider::Filling, true}),
                         [](const ::testing::TestParamInfo<AdsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ads_test
