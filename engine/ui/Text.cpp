#include "engine/ui/Text.h"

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
    out.clear();
    if (!text.empty()) out.push_back({text, color});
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
