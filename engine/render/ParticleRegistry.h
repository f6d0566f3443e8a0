// The enabled particle systems of a world and the particles phase of the frame that steps them.
#pragma once

#include <span>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class ParticleSystem;

// A system joins when it is enabled on an active object and leaves when it is disabled or destroyed.
class ParticleRegistry final : public WorldService {
public:
    static ParticleRegistry& Of(World& world) { return world.Service<ParticleRegistry>(); }

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    // Order changes as systems leave (the last one takes the leaver's place).
    std::span<ParticleSystem* const> Systems() const { return systems_; }

    // A system that plays or was given particles joins the ones the particles phase steps.
    void Wake(ParticleSystem& system);

    // The particles phase: each awake system steps on game time or on real time, as it asks; one
    // that has stopped emitting and has no particles left goes back to sleep.
    void Step(const TimeState& time);

private:
    void Sleep(ParticleSystem& system);

    std::vector<ParticleSystem*> systems_;
    std::vector<ParticleSystem*> awake_;
};

}  // namespace engine
