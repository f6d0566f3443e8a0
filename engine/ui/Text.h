// A drawn text of the UI: content, font, size, alignment, character spacing and the rich-text colour tag.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiRect.h"

namespace engine {

class TextMeasurer;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

template <>
struct EnumTraits<FontStyle> {
    static const EnumInfo& Info();
};

class Text : public Graphic {
    ENGINE_COMPONENT(Text)

    Text() { color = {50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1}; }

    // UTF-8.
    std::string text;
    // Font resource name; the DejaVu fonts ship with the game.
    std::string font = "DejaVuSans";
    // In canvas units.
    std::int32_t fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Extra space between characters in hundredths of the font size; negative draws them closer.
    float characterSpacing = 0;
    // Line height as a multiple of the font's own.
    float lineSpacing = 1;
    // True: colour tags in `text` colour their runs; false: tags are shown as typed.
    bool richText = true;

    // The runs to draw, in order, each with its colour (the text's own colour outside tags).
    void Runs(std::vector<TextRun>& out) const;
    // The size the text takes in canvas units, measured at the pixel size it is drawn at; lines wrap
    // at `maxWidth` canvas units when positive. A null measurer measures without fonts.
    Vector2 PreferredSize(TextMeasurer* measurer, float maxWidth) const;
    // Screen pixels per canvas unit of its font size where it lies (0 off any canvas scale).
    float PixelsPerUnit() const;

    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
