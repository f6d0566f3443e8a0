// A drawn rectangle of the UI: a sprite or a built-in shape, tinted, optionally filled only in part (gauges).
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageShape { Rect, RoundedRect, Circle, Triangle };
enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

template <>
struct EnumTraits<ImageShape> {
    static const EnumInfo& Info();
};
template <>
struct EnumTraits<ImageType> {
    static const EnumInfo& Info();
};
template <>
struct EnumTraits<FillMethod> {
    static const EnumInfo& Info();
};

class Image : public Graphic {
    ENGINE_COMPONENT(Image)

    // The picture, tinted by `color` and cut to `shape`; none draws `shape` in `color`.
    Ref<Sprite> sprite;
    ImageShape shape = ImageShape::Rect;
    // Corner radius of a rounded rectangle, in canvas units.
    float cornerRadius = 16;
    ImageType type = ImageType::Simple;
    // Only for the Filled type.
    FillMethod fillMethod = FillMethod::Radial360;
    // The edge or corner the fill starts from: 0 left / bottom / the first corner, counting on from there.
    std::int32_t fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float FillAmount() const { return fillAmount_; }
    // Kept within 0 to 1; a value that is not a number empties the fill.
    void SetFillAmount(float amount);

    void Reflect(FieldVisitor& v) override;

private:
    float fillAmount_ = 1;
};

}  // namespace engine
