// What the game asks of an advertising and store-review service; this default answers "no advert" and "nothing to show".
#pragma once

#include <functional>

class AdsProvider {
public:
    virtual ~AdsProvider() = default;
    // Readies an interstitial advert for a later ShowInterstitial.
    virtual void PreloadInterstitial() {}
    // Shows an interstitial advert; false when there is none, and `closed` then never runs. When it
    // returns true, `closed` runs once the player has closed the advert (on a later frame).
    virtual bool ShowInterstitial(std::function<void()> closed) {
        (void)closed;
        return false;
    }
    // Opens the platform's store-review prompt; false when there is nothing to show.
    virtual bool RequestReview() { return false; }
};
