/*
 * Estimates a text's size by counting characters of one fixed width, breaking lines at newlines
 * and at the width limit. The counters run on across runs, so a word may change colour without
 * affecting the wrap.
 */
#include "engine/ui/TextMeasurer.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace engine {

Vector2 MeasureTextWithoutFonts(const TextMeasureRequest& request) {
    const float advance = request.pixelSize * 0.5f + request.characterSpacing;
    const bool wrap = request.maxWidth > 0;
    int lines = 1;
    float widest = 0;
    // Characters on the line so far, and up to its last space (-1 for none).
    int count = 0, atSpace = -1;
    // The last character has no spacing after it: at size 20 and spacing 2, three characters take
    // 34.
    auto width = [&](int characters) { return characters > 0 ? characters * advance - request.characterSpacing : 0.0f; };
    auto endLine = [&](int characters) {
        widest = std::max(widest, width(characters));
        ++lines;
    };
    bool any = false;
    for (const TextRun& run : request.runs) {
        any = any || !run.text.empty();
        // Steps by whole UTF-8 characters, not bytes.
        for (std::size_t i = 0; i < run.text.size(); i += utf8::CharLength(run.text, i)) {
            const char c = run.text[i];
            if (c == '\n') {
                endLine(count);
                count = 0;
                atSpace = -1;
                continue;
            }
            // A space never wraps, and each line takes at least one character.
            if (wrap && count > 0 && c != ' ' && width(count + 1) > request.maxWidth + 0.5f) {
                if (atSpace >= 0) {
                    endLine(atSpace);
                    // Breaking "ab cde" before the e ends the line at 2 and carries "cd" over: 5 -
                    // 3 = 2.
                    count -= atSpace + 1;
                } else {
                    endLine(count);
                    count = 0;
                }
                atSpace = -1;
            }
            if (c == ' ') atSpace = count;
            ++count;
        }
    }
    if (!any) return {};
    widest = std::max(widest, width(count));
    const float height = static_cast<float>(lines - 1) * request.pixelSize * request.lineSpacing + request.pixelSize;
    return {widest, height};
}

}  // namespace engine
