// An advertising provider that "shows" adverts without a network: a preload fills the interstitial at
// once, a shown advert closes by itself after a few frames, and everything asked of it is counted.
#pragma once

#include "ads/AdsProvider.h"

class TestAdsProvider : public AdsProvider {
public:
    // Frames a shown advert stays open before it closes itself.
    int closeAfterFrames = 3;
    // When false, preloads never fill (an advert network with nothing to offer).
    bool fills = true;

    int preloads = 0;
    int shows = 0;
    int bannerHides = 0;
    int bannerShows = 0;
    bool bannerVisible = true;

    bool IsOpen() const { return static_cast<bool>(closed_); }
    // The player closes the open advert: it reports on the next frame.
    void Close() { framesLeft_ = 1; }

    void PreloadInterstitial() override {
        ++preloads;
        if (fills) loaded_ = true;
    }
    bool IsInterstitialLoaded() const override { return loaded_; }
    bool ShowInterstitial(std::function<void()> closed) override {
        if (!loaded_ || closed_) return false;
        loaded_ = false;
        ++shows;
        closed_ = closed ? std::move(closed) : [] {};
        framesLeft_ = closeAfterFrames;
        return true;
    }
    void HideBanner() override {
        ++bannerHides;
        bannerVisible = false;
    }
    void ShowBanner() override {
        ++bannerShows;
        bannerVisible = true;
    }
    void Update() override {
        if (!closed_ || --framesLeft_ > 0) return;
        std::function<void()> closed = std::move(closed_);
        closed_ = nullptr;
        closed();
    }

private:
    bool loaded_ = false;
    std::function<void()> closed_;
    int framesLeft_ = 0;
};
