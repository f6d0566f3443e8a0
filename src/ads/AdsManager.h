// The advertising manager of every scene: the game's adverts and store-review prompt go through its provider.
#pragma once

#include <memory>

#include "ads/AdsProvider.h"
#include "core/PersistentSingleton.h"

class AdsManager : public PersistentSingleton<AdsManager> {
    ENGINE_COMPONENT(AdsManager)

    void init() {}
    AdsProvider& Provider() { return *provider_; }
    // Replaces the provider (a platform's SDK, or a test's fake).
    void SetProvider(std::unique_ptr<AdsProvider> provider) {
        provider_ = provider ? std::move(provider) : std::make_unique<AdsProvider>();
    }

private:
    std::unique_ptr<AdsProvider> provider_ = std::make_unique<AdsProvider>();
};
