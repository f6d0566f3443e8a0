/*
 * Gives reflection the names of the nine anchors, numbered row by row from the top, as
 * AnchorFraction's arithmetic expects.
 */
#include "engine/ui/UiRect.h"

namespace engine {

const EnumInfo& EnumTraits<TextAnchor>::Info() {
    static constexpr EnumValue values[] = {
        {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
        {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}};
    static const EnumInfo info{"TextAnchor", values};
    return info;
}

}  // namespace engine
