#include "engine/render/ParticleRegistry.h"

#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleRegistry::Add(ParticleSystem& system) {
    if (system.run_.registry) return;
    system.run_.registry = this;
    system.run_.registryIndex = systems_.size();
    systems_.push_back(&system);
    // Room for every system to be awake at once, so waking never allocates in a frame.
    if (awake_.capacity() < systems_.capacity()) awake_.reserve(systems_.capacity());
    if (system.IsAlive()) Wake(system);
}

void ParticleRegistry::Remove(ParticleSystem& system) {
    if (system.run_.registry != this) return;
    Sleep(system);
    const std::size_t index = system.run_.registryIndex;
    systems_[index] = systems_.back();
    systems_[index]->run_.registryIndex = index;
    systems_.pop_back();
    system.run_.registry = nullptr;
}

void ParticleRegistry::Wake(ParticleSystem& system) {
    if (system.run_.registry != this || system.run_.awake) return;
    system.run_.awake = true;
    system.run_.awakeIndex = awake_.size();
    awake_.push_back(&system);
}

void ParticleRegistry::Sleep(ParticleSystem& system) {
    if (!system.run_.awake) return;
    const std::size_t index = system.run_.awakeIndex;
    awake_[index] = awake_.back();
    awake_[index]->run_.awakeIndex = index;
    awake_.pop_back();
    system.run_.awake = false;
}

void ParticleRegistry::Step(const TimeState& time) {
    // Stepping calls no game code, so no system joins or leaves meanwhile but by falling asleep here.
    for (std::size_t i = 0; i < awake_.size();) {
        ParticleSystem& system = *awake_[i];
        system.Step(system.useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
        if (system.IsAlive()) ++i;
        else Sleep(system);
    }
}

}  // namespace engine
