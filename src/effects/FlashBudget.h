// Flashes toned down for a player who asked for reduced motion: dimmer, shorter, and never more than three starting within a second of real time. Only the picture changes; time-scale effects stay as they are.
#pragma once

#include <array>
#include <cstddef>

#include "comfort/ComfortSettings.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

class FlashBudget final : public engine::WorldService {
public:
    static constexpr std::size_t kMaxPerSecond = 3;
    // With reduced motion: the share of a flash's opacity kept, and of its length.
    static constexpr float kDim = 0.4f;
    static constexpr float kShorter = 0.5f;

    static FlashBudget& Of(engine::World& world) { return world.Service<FlashBudget>(); }
    explicit FlashBudget(engine::World& world) : world_(world) {}
    // The player's reduced motion is on. Inline: a flash asks at every hit.
    bool Reduced() const { return (comfort_ ? *comfort_ : FindComfort()).ReduceMotion(); }

    // Whether a flash may start now. Always with full motion; with reduced motion only while fewer than
    // three started in the last second of real time, and a flash that may start counts.
    bool TryStart() { return TryStart(Reduced()); }
    // The same for a caller that has just read Reduced().
    bool TryStart(bool reduced) { return !reduced || TryStartReduced(); }

private:
    ComfortSettings& FindComfort() const;
    bool TryStartReduced();

    engine::World& world_;
    // The world's comfort settings, found at the first look (a flash asks at every hit); a world's
    // services last as long as the world.
    mutable ComfortSettings* comfort_ = nullptr;
    // Unscaled seconds of the last starts, oldest at next_.
    std::array<float, kMaxPerSecond> starts_{-1e9f, -1e9f, -1e9f};
    std::size_t next_ = 0;
};

// A particle layer that lights its effect's place up for an instant (an effect's child object named
// "Flash"), with its full look kept so each play can tone it down or give it back.
struct FlashLayer {
    static constexpr const char* kName = "Flash";

    engine::Color color;
    engine::ParticleRange lifetime;

    static bool Is(const engine::ParticleSystem& system);
    static FlashLayer Of(const engine::ParticleSystem& system) { return {system.startColor, system.startLifetime}; }
    // Sets the look for this play; false when the flash must not play now (over the budget).
    bool Prepare(engine::ParticleSystem& system) const;
};
