#include "engine/render/ParticleRegistry.h"

#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleRegistry::Add(ParticleSystem& system) {
    if (system.run_.registry) return;
    system.run_.registry = this;
    system.run_.registryIndex = systems_.size();
    systems_.push_back(&system);
}

void ParticleRegistry::Remove(ParticleSystem& system) {
    if (system.run_.registry != this) return;
    const std::size_t index = system.run_.registryIndex;
    systems_[index] = systems_.back();
    systems_[index]->run_.registryIndex = index;
    systems_.pop_back();
    system.run_.registry = nullptr;
}

void ParticleRegistry::Step(const TimeState& time) {
    // Stepping calls no game code, so no system joins or leaves meanwhile.
    for (ParticleSystem* system : systems_)
        system->Step(system->useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
}

}  // namespace engine
