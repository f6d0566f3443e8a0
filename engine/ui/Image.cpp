/*
 * Gives the image's enums the names the field visitors use and passes its fields to them, keeping
 * the fill amount in range whether it comes from code or from data.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

// The numbers have to match the enumerators' order in ImageShape.
const EnumInfo& EnumTraits<ImageShape>::Info() {
    static constexpr EnumValue values[] = {{"Rect", 0}, {"RoundedRect", 1}, {"Circle", 2}, {"Triangle", 3}};
    static const EnumInfo info{"ImageShape", values};
    return info;
}

const EnumInfo& EnumTraits<ImageType>::Info() {
    static constexpr EnumValue values[] = {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}};
    static const EnumInfo info{"ImageType", values};
    return info;
}

const EnumInfo& EnumTraits<FillMethod>::Info() {
    static constexpr EnumValue values[] = {
        {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}};
    static const EnumInfo info{"FillMethod", values};
    return info;
}

// A NaN fails the comparison and ends at 0 together with negative values; 1.5 becomes 1.
void Image::SetFillAmount(float amount) { fillAmount_ = amount >= 0 ? std::min(amount, 1.0f) : 0.0f; }

void Image::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    ENGINE_FIELD(v, sprite);
    ENGINE_FIELD(v, shape);
    ENGINE_FIELD(v, cornerRadius);
    // "type" names the component itself in data files.
    Visit(v, "imageType", type);
    ENGINE_FIELD(v, fillMethod);
    Visit(v, "fillAmount", fillAmount_);
    // The visitor writes the member directly, past the setter, so the value is brought into range
    // here.
    SetFillAmount(fillAmount_);
    ENGINE_FIELD(v, fillOrigin);
    ENGINE_FIELD(v, fillClockwise);
    ENGINE_FIELD(v, preserveAspect);
}

}  // namespace engine
