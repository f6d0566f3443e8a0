/*
 * Works out which screen pixels a canvas covers and how many of them make one canvas unit, and
 * converts points and rectangles between the two. Size and both conversions start from PixelRect
 * and pass it to ScaleFactorFor, so they agree on offset and scale. While enabled, the canvas is
 * registered with the world's UiPass.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/UiKinds.h"
#include "engine/ui/UiPass.h"

namespace engine {

const EnumInfo& EnumTraits<CanvasScaleMode>::Info() {
    static constexpr EnumValue values[] = {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}};
    static const EnumInfo info{"CanvasScaleMode", values};
    return info;
}

UiRect Canvas::PixelRect() const {
    const ScreenState& size = GetWorld().Service<ScreenState>();
    const UiRect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    if (const GameObject* camera = worldCamera.Get()) {
        const auto& cameras = GetWorld().Service<CanvasCameras>();
        UiRect rect;
        // The camera's rectangle counts only when the callback is set, succeeds and reports a
        // positive size; otherwise the canvas falls back to the full screen.
        if (cameras.pixelRectOf && cameras.pixelRectOf(*camera, rect) && rect.width > 0 && rect.height > 0) return rect;
    }
    return screen;
}

float Canvas::ScaleFactorFor(const UiRect& pixels) const {
    // A scale of zero or less becomes 1, because Size and ScreenToCanvas divide by the result.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (pixels.width <= 0 || pixels.height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    // Blended in log space, so that matching halfway between a twice-as-wide and a half-as-tall screen keeps scale 1.
    const float logWidth = std::log2(pixels.width / referenceResolution.x);
    const float logHeight = std::log2(pixels.height / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a 1080 by 1920 reference and 2160 by 1920 pixels the logs are 1 and 0: match 0 gives
    // scale 2, match 1 gives 1, and match 0.5 gives about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::Size() const {
    const UiRect pixels = PixelRect();
    const float scale = ScaleFactorFor(pixels);
    return {pixels.width / scale, pixels.height / scale};
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent so that the canvas does not find itself; a disabled canvas above does
    // not make this one nested.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (const Canvas* c = FindUiComponent<Canvas>(t->GetGameObject()); c && c->Enabled()) return false;
    return true;
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    const UiRect pixels = PixelRect();
    // The offset goes before the division: with the rectangle starting at x 100 and scale 2,
    // screen x 300 is canvas x 100. CanvasToScreen does the reverse.
    return (screen - pixels.Min()) / ScaleFactorFor(pixels);
}

UiRect Canvas::CanvasToScreen(const UiRect& r) const {
    const UiRect pixels = PixelRect();
    const float s = ScaleFactorFor(pixels);
    return {pixels.x + r.x * s, pixels.y + r.y * s, r.width * s, r.height * s};
}

void Canvas::OnEnable() {
    pass_ = &GetWorld().Service<UiPass>();
    pass_->Add(*this);
}

void Canvas::OnDisable() {
    if (pass_) pass_->Remove(*this);
}

void Canvas::Reflect(FieldVisitor& v) {
    ENGINE_FIELD(v, sortingOrder);
    ENGINE_FIELD(v, scaleMode);
    ENGINE_FIELD(v, referenceResolution);
    ENGINE_FIELD(v, matchWidthOrHeight);
    ENGINE_FIELD(v, scaleFactor);
    ENGINE_FIELD(v, worldCamera);
}

}  // namespace engine
