// What the game asks of an advertising service. This default loads no advert and has no banner, so
// every advert step of the game goes straight on; a platform's SDK or a test's provider overrides it.
#pragma once

#include <functional>

class AdsProvider {
public:
    virtual ~AdsProvider() = default;
    // Starts loading an interstitial advert for a later ShowInterstitial.
    virtual void PreloadInterstitial() {}
    // Whether an interstitial has finished loading and can be shown now.
    virtual bool IsInterstitialLoaded() const { return false; }
    // Shows the loaded interstitial; false when none is loaded, and `closed` then never runs. When it
    // returns true, `closed` runs once, when the player has closed the advert (on a later frame).
    virtual bool ShowInterstitial(std::function<void()> closed) {
        (void)closed;
        return false;
    }
    virtual void HideBanner() {}
    virtual void ShowBanner() {}
    // Once per frame, from the advertising manager.
    virtual void Update() {}
};
