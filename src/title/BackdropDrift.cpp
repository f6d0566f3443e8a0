/*
 * Moves the children down by speed times the frame time and wraps them at the lower edge of the
 * band.
 */
#include "title/BackdropDrift.h"

#include <cmath>

#include "engine/core/Time.h"

void BackdropDrift::Update() {
    const float band = top - bottom;
    if (band <= 0) return;
    const float step = speed * engine::Time::DeltaTime();
    for (engine::Transform* child : GetGameObject().GetTransform().Children()) {
        engine::Vector3 p = child->LocalPosition();
        p.y -= step;
        // The overshoot is kept so spacing survives the wrap: in a band from -3 to 3, a child at
        // -3.1 lands at 2.9, and one at -9.5 after a long frame lands at 2.5.
        if (p.y < bottom) p.y = bottom + band + std::fmod(p.y - bottom, band);
        child->SetLocalPosition(p);
    }
}
