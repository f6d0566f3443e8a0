// How the UI pass learns the size of a text before it is drawn, so that a size fitter can fit it.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class FontStyle;

// A text as it would be drawn; sizes in pixels.
struct TextMeasureRequest {
    std::span<const TextRun> runs;
    std::string_view font;
    float pixelSize = 14;
    FontStyle style{};
    // Extra pixels after every character.
    float characterSpacing = 0;
    float lineSpacing = 1;
    // Lines wrap at this width; none when not positive.
    float maxWidth = 0;
};

// The render layer provides one backed by its fonts.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width of the longest line and height of the block of lines, in pixels.
    virtual Vector2 Measure(const TextMeasureRequest& request) = 0;
};

// The measure without a font backend: every character half the pixel size wide, lines the pixel size
// times the line spacing apart, wrapped at spaces as the drawn text is. The same on every machine.
Vector2 MeasureTextWithoutFonts(const TextMeasureRequest& request);

}  // namespace engine
