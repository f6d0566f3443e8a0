/*
 * Works out from a Takeover's run counters when an interstitial is readied and when it is due, and
 * passes advert and banner requests to the manager's provider. Requests do nothing while there is
 * no manager.
 */
#include "ads/AdsManager.h"

#include "save/Takeover.h"

// With AdsShowCount 5, the preload is due from AdsCount 4 and the advert from 5.
bool AdsManager::PreloadDue(const Takeover& takeover) { return takeover.AdsCount >= takeover.AdsShowCount - 1; }

bool AdsManager::AdvertDue(const Takeover& takeover) { return takeover.AdsCount >= takeover.AdsShowCount; }

void AdsManager::PreloadIfDue(const Takeover* takeover) {
    AdsManager* manager = Find();
    if (takeover && manager && PreloadDue(*takeover)) manager->Provider().PreloadInterstitial();
}

engine::Sequence AdsManager::ShowInterstitialCol(engine::Ref<Takeover> takeover) {
    AdsManager* manager = Find();
    if (!manager) co_return;
    AdsProvider& ads = manager->Provider();
    // Leaving early keeps both counters as they are, so a due advert stays due for the next call.
    if (!ads.IsInterstitialLoaded()) co_return;
    auto closed = std::make_shared<bool>(false);
    if (!ads.ShowInterstitial([closed] { *closed = true; })) co_return;
    // A named wait: GCC 12 destroys a temporary awaiter's captures twice.
    engine::WaitUntil untilClosed{[closed] { return *closed; }};
    co_await untilClosed;
    if (takeover) {
        takeover->AdsCount = 0;
        takeover->AdsShowCount = takeover->AdsShowCountAfter;
    }
}

void AdsManager::HideBanner() {
    if (AdsManager* manager = Find()) manager->Provider().HideBanner();
}

void AdsManager::ShowBanner() {
    if (AdsManager* manager = Find()) manager->Provider().ShowBanner();
}
