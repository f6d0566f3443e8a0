// A screen-shake image effect for a camera: while enabled it offsets the camera's view by a wobble of the given amplitudes and speed.
#pragma once

#include "engine/core/GameObject.h"

namespace engine {

class CameraShake : public Component {
    ENGINE_COMPONENT(CameraShake)

    // Amplitudes in world units and the wobble's speed in cycles per second.
    float X = 0;
    float Y = 0;
    float speed = 1;

    // The view offset at this moment; zero while disabled. It never moves the transform, so
    // screen-to-world conversions of touches are not disturbed by a shake.
    Vector3 Offset() const;

    void Reflect(FieldVisitor& v) override {
        ENGINE_FIELD(v, X);
        ENGINE_FIELD(v, Y);
        ENGINE_FIELD(v, speed);
    }
};

// A blur image effect for a camera; it has no parameters, only its enabled state.
class CameraBlur : public Component {
    ENGINE_COMPONENT(CameraBlur)
};

}  // namespace engine
