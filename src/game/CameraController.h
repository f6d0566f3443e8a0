// Fits the viewport of the camera it sits on to a fixed aspect ratio, with bands at the sides or at the top and bottom, again whenever the screen changes size.
#pragma once

#include "engine/render/Camera.h"

class CameraController : public engine::Component {
    ENGINE_COMPONENT(CameraController)

    float x_aspect = 9;
    float y_aspect = 16;

    // The viewport, in normalised units, that shows width : height on the current screen.
    static engine::ViewportRect calcAspect(float width, float height);

    void Reflect(engine::FieldVisitor& v) override {
        ENGINE_FIELD(v, x_aspect);
        ENGINE_FIELD(v, y_aspect);
    }

protected:
    void Awake() override { Fit(); }
    // A resized window keeps the view letterboxed.
    void LateUpdate() override;

private:
    void Fit();
    int fittedWidth_ = 0, fittedHeight_ = 0;
};
