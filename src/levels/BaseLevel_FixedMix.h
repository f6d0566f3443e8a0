// A random-wave level that opens with a scripted interlude of FixedEnemyList enemies, during which its random spawns pause.
#pragma once

#include <span>
#include <vector>

#include "levels/BaseLevel.h"

// The level's length counts from StageStart, interlude included; the random spawns resume at the
// next elapsed interval once fixedActive is false again. The interlude spawns with SetEnemy and
// leaves beforeDecidePosition alone.
class BaseLevel_FixedMix : public BaseLevel {
    ENGINE_COMPONENT(BaseLevel_FixedMix)

    // The interlude's templates.
    std::vector<engine::Ref<engine::GameObject>> FixedEnemyList;

    void initfixed() override;
    // Starts FixedSec.
    void StageStartAdd() override;

    void Reflect(engine::FieldVisitor& v) override;

protected:
    // The default interlude: 3 s of random spawns, then one scripted enemy at Center and 5.5 s without random spawns.
    virtual engine::Sequence FixedSec();
    // The interludes of the three scripted kinds: random spawns pause, 0.5 s, the steps, then they resume.
    engine::Sequence ScriptedInterludeSec(std::span<const ScriptStep> steps);
};
