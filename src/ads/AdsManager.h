// The advertising manager of every scene: the game's interstitial adverts, their run counters on the
// carry-over record, and the banner, all through a replaceable provider.
#pragma once

#include <memory>

#include "ads/AdsProvider.h"
#include "core/PersistentSingleton.h"
#include "engine/sequence/Sequence.h"

class Takeover;

class AdsManager : public PersistentSingleton<AdsManager> {
    ENGINE_COMPONENT(AdsManager)

    void init() {}
    AdsProvider& Provider() { return *provider_; }
    // Replaces the provider (a platform's SDK, or a test's); null restores the one that loads none.
    void SetProvider(std::unique_ptr<AdsProvider> provider) {
        provider_ = provider ? std::move(provider) : std::make_unique<AdsProvider>();
    }

    // An interstitial is readied one run before it is due.
    static bool PreloadDue(const Takeover& takeover);
    // Runs have reached the count at which the next scene change shows an interstitial.
    static bool AdvertDue(const Takeover& takeover);
    // Preloads an interstitial when PreloadDue (and there is a manager).
    static void PreloadIfDue(const Takeover* takeover);
    // Shows the loaded interstitial and waits until it is closed; then the count starts again and the
    // next advert comes after AdsShowCountAfter runs. Ends at once when none is loaded.
    static engine::Sequence ShowInterstitialCol(engine::Ref<Takeover> takeover);
    // The banner, hidden for a screenshot and shown again after it.
    static void HideBanner();
    static void ShowBanner();

    void Update() override { provider_->Update(); }

private:
    std::unique_ptr<AdsProvider> provider_ = std::make_unique<AdsProvider>();
};
