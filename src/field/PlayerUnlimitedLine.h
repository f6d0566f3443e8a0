// The warning line above the player line: the first enemy of a scene to reach it starts the limit break.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

class PlayerUnlimitedLine : public engine::Component {
    ENGINE_COMPONENT(PlayerUnlimitedLine)

    // The line's visible parts; the first two are hidden once the limit break has been given.
    std::vector<engine::Ref<engine::GameObject>> memorys;

    // At most once per scene load, never in the tutorial or the preview; the shot manager starts
    // the limit break in its next frame.
    void hitLine(engine::Vector3 tmpPos);

    void Reflect(engine::FieldVisitor& v) override;
};
