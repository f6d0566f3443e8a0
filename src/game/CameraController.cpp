/*
 * Letterboxes the camera, and fits it again when the screen's pixel size differs from the one last
 * fitted.
 */
#include "game/CameraController.h"

#include "engine/core/Screen.h"

engine::ViewportRect CameraController::calcAspect(float width, float height) {
    const float screen = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // Above 1 the screen is too wide: 1920 x 1080 for 9:16 gives about 3.16, so the view is 0.316
    // wide and starts at 0.342.
    const float a = screen / (width / height);
    if (a < 1) return {0, (1 - a) * 0.5f, 1, a};
    return {(1 - 1 / a) * 0.5f, 0, 1 / a, 1};
}

void CameraController::Fit() {
    fittedWidth_ = engine::Screen::Width();
    fittedHeight_ = engine::Screen::Height();
    if (auto* camera = GetComponent<engine::Camera>()) camera->rect = calcAspect(x_aspect, y_aspect);
}

void CameraController::LateUpdate() {
    if (engine::Screen::Width() != fittedWidth_ || engine::Screen::Height() != fittedHeight_) Fit();
}
