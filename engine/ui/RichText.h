// The rich-text colour tag of UI texts: "<color=red>...</color>" and "<color=#rrggbb[aa]>" split into coloured runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// Replaces `out` with the runs of `text` in order; text outside any tag has `baseColor`. Tags nest.
// The strings already in `out` are reused, so parsing the same text again does not allocate.
// A tag that is not a well-formed colour tag, and a closing tag with nothing open, stay as literal text.
void ParseRichText(std::string_view text, Color baseColor, std::vector<TextRun>& out);

// A colour by its rich-text name ("red", "lightblue", ...) or as #rgb, #rgba, #rrggbb or #rrggbbaa.
bool ParseRichTextColor(std::string_view value, Color& out);

}  // namespace engine
