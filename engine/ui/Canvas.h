// The root of a screen-space UI: its drawing order and its scale from the 1080 by 1920 reference layout to the screen.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <>
struct EnumTraits<CanvasScaleMode> {
    static const EnumInfo& Info();
};

// Lets the render module say which part of the screen a camera draws to, so that a canvas drawn by
// a letter-boxed camera lays out and takes touches inside that camera's pixel rectangle.
class CanvasCameras final : public WorldService {
public:
    // Returns false when the object holds no usable camera.
    std::function<bool(const GameObject& camera, UiRect& pixelRect)> pixelRectOf;
};

class UiPass;

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)

    // Higher orders are drawn over lower ones and take touches first.
    std::int32_t sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // The layout size in canvas units that the scaling maps onto the screen.
    Vector2 referenceResolution{1080, 1920};
    // 0 fits the reference width to the screen width, 1 the height; values between blend the two.
    float matchWidthOrHeight = 0;
    // Screen pixels per canvas unit under ConstantPixelSize.
    float scaleFactor = 1;
    // The object of the camera that draws this canvas; none draws over the whole screen.
    Ref<GameObject> worldCamera;

    // The screen pixels the canvas covers (origin bottom left).
    UiRect PixelRect() const;
    // Screen pixels per canvas unit.
    float ScaleFactor() const { return ScaleFactorFor(PixelRect()); }
    // The same for a canvas covering these pixels.
    float ScaleFactorFor(const UiRect& pixels) const;
    // The canvas size in canvas units.
    Vector2 Size() const;
    // False for a canvas nested in another one, which then lays out as an ordinary element.
    bool IsRootCanvas() const;

    Vector2 ScreenToCanvas(Vector2 screen) const;
    UiRect CanvasToScreen(const UiRect& canvasRect) const;

    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    UiPass* pass_ = nullptr;
};

}  // namespace engine
