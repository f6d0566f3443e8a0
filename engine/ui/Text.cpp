/*
 * Turns a text component into coloured runs and works out the size it needs. PreferredSize takes
 * the runs from Runs and the scale from PixelsPerUnit, measures in screen pixels and divides the
 * result back into canvas units.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiKinds.h"

namespace engine {

const EnumInfo& EnumTraits<FontStyle>::Info() {
    static constexpr EnumValue values[] = {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}};
    static const EnumInfo info{"FontStyle", values};
    return info;
}

void Text::Runs(std::vector<TextRun>& out) const {
    if (richText) {
        ParseRichText(text, color, out);
        return;
    }
    // Empty text gives no runs at all, the same as the rich-text path.
    if (text.empty()) {
        out.clear();
        return;
    }
    // Reuses the string already there.
    out.resize(1);
    out[0].text.assign(text);
    out[0].color = color;
}

float Text::PixelsPerUnit() const {
    const RectTransform* rt = FindUiComponent<RectTransform>(GetGameObject());
    const RectSpace space = rt ? rt->Space() : RectSpace{};
    // A mirrored, negative scale still gives a positive size; without a canvas its factor counts
    // as 1.
    return (space.canvas ? space.canvas->ScaleFactor() : 1.0f) * std::fabs(space.scale.y);
}

Vector2 Text::PreferredSize(TextMeasurer* measurer, float maxWidth) const {
    const float scale = PixelsPerUnit();
    if (scale <= 0) return {};
    // Kept between measures, so measuring a changed text does not allocate.
    static std::vector<TextRun> runs;
    Runs(runs);
    TextMeasureRequest request;
    request.runs = runs;
    request.font = font;
    // At a scale of 2, font size 14 is measured at 28 pixels, and a character spacing of 10 adds
    // 2.8.
    request.pixelSize = static_cast<float>(fontSize) * scale;
    request.style = fontStyle;
    request.characterSpacing = characterSpacing / 100.0f * request.pixelSize;
    request.lineSpacing = lineSpacing;
    request.maxWidth = maxWidth * scale;
    const Vector2 pixels = measurer ? measurer->Measure(request) : MeasureTextWithoutFonts(request);
    return pixels / scale;
}

void Text::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    ENGINE_FIELD(v, text);
    ENGINE_FIELD(v, font);
    ENGINE_FIELD(v, fontSize);
    ENGINE_FIELD(v, fontStyle);
    ENGINE_FIELD(v, alignment);
    ENGINE_FIELD(v, characterSpacing);
    ENGINE_FIELD(v, lineSpacing);
    ENGINE_FIELD(v, richText);
}

}  // namespace engine
