// The stress wave: the game scene held at a few hundred enemies and shots from the pools, recycled so
// the counts stay where they are, with kills, fusions, a busy kill-effect skin, sound and the HUD running.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class BaseBullet;
class BaseEnemy;

namespace engine {
class HeadlessDriver;
}

namespace stress {

struct Settings {
    int enemies = 300;
    int shots = 500;
    // Meteor: four trails and five sparks a kill, the most particles of any skin.
    int skin = 13;
    // Frames between two sweeps that retire enemies low on the field (before they reach the warning line).
    int retireEvery = 30;
};

// Tops the field up each frame, in the update phase like a spawner. Enemies come from the level
// templates over the upper field, and leave without a kill once they come down to y -0.8; shots go
// through the shot manager's colour orders (with their muzzle effect and sound) from low on the field.
class WaveKeeper : public engine::Component {
    ENGINE_COMPONENT(WaveKeeper)

    Settings settings;
    std::vector<const engine::GameObject*> enemyTemplates;

    // Counted as the frame's update left them.
    int Enemies() const { return enemies_; }
    int Shots() const { return shots_; }
    // Room for the lookups of a full field, so the frames allocate nothing.
    void Reserve();

protected:
    void Update() override;

private:
    void Retire();

    std::vector<BaseEnemy*> enemyScratch_;
    std::vector<BaseBullet*> shotScratch_;
    std::uint64_t rng_ = 0x5eed5eedull;
    int enemies_ = 0;
    int shots_ = 0;
    int frame_ = 0;
    int shotSerial_ = 0;
    float Next();
};

// Loads the game scene in `driver` (whose world the caller set up with GameSetup), plays its opening,
// switches the kill effects to the busy skin and adds the keeper; false with the reason in `error`.
WaveKeeper* Start(engine::HeadlessDriver& driver, const Settings& settings, std::string& error);

}  // namespace stress
