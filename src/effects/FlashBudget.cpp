/*
 * Decides whether a flash may start and how strong it looks. A layer asks the world's budget first
 * and touches the particle system only once the start is granted.
 */
#include "effects/FlashBudget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

ComfortSettings& FlashBudget::FindComfort() const {
    comfort_ = &ComfortSettings::Of(world_);
    return *comfort_;
}

bool FlashBudget::TryStartReduced() {
    const float now = engine::Time::UnscaledTime();
    // starts_ is a ring of three: after starts at 0.0, 0.3 and 0.6 s, one at 0.9 is refused and
    // one at 1.0 passes.
    if (now - starts_[next_] < 1.0f) return false;
    starts_[next_] = now;
    next_ = (next_ + 1) % kMaxPerSecond;
    return true;
}

bool FlashLayer::Is(const engine::ParticleSystem& system) { return system.GetGameObject().Name() == kName; }

bool FlashLayer::Prepare(engine::ParticleSystem& system) const {
    FlashBudget& budget = FlashBudget::Of(system.GetWorld());
    const bool reduced = budget.Reduced();
    if (!budget.TryStart(reduced)) return false;
    system.startColor = color;
    system.startLifetime = lifetime;
    if (reduced) {
        system.startColor.a *= FlashBudget::kDim;
        system.startLifetime.min *= FlashBudget::kShorter;
        system.startLifetime.max *= FlashBudget::kShorter;
    }
    return true;
}
