/*
 * Checks how colour tags split a string into runs of text and colour. Each string is parsed with a
 * base colour and the resulting runs are compared in order. Text outside a tag takes the base
 * colour, and a closing tag returns to the enclosing one.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using engine::Color;
using engine::TextRun;
using Runs = std::vector<TextRun>;

namespace {

constexpr Color kBase{0.2f, 0.2f, 0.2f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

TEST(RichTextTest, ColourTagsSplitTextIntoRuns) {
    struct Case {
        const char* text;
        Runs expected;
    };
    // In the short form each hex digit is doubled, so the final 8 gives an alpha of 0x88. An
    // unclosed tag colours the rest, while a stray closing tag, an unknown colour or another kind
    // of tag stays as plain text.
    const Case cases[] = {
        {"plain", {{"plain", kBase}}},
        {"", {}},
        {"a<color=red>b</color>c", {{"a", kBase}, {"b", kRed}, {"c", kBase}}},
        {"<color=#0000FF>x</color>", {{"x", kBlue}}},
        {"<color=#00f8>x", {{"x", {0, 0, 1, 0x88 / 255.0f}}}},
        {"<color=\"RED\">x</color>", {{"x", kRed}}},
        {"<color=red>a<color=blue>b</color>c</color>d", {{"a", kRed}, {"b", kBlue}, {"c", kRed}, {"d", kBase}}},
        // A ranking line: the player's own row is wrapped in the tag, the line feed after it is plain.
        {" 1: \tme: \t99<color=red> 2: \tyou</color> \n", {{" 1: \tme: \t99", kBase}, {" 2: \tyou", kRed}, {" \n", kBase}}},
        {"a</color>b", {{"a</color>b", kBase}}},
        {"<color=nocolour>x</color>", {{"<color=nocolour>x</color>", kBase}}},
        {"<color=red", {{"<color=red", kBase}}},
        {"<b>bold</b>", {{"<b>bold</b>", kBase}}},
    };
    // Reused between cases, so the parser has to replace old content: the empty string must leave
    // no run from "plain".
    Runs runs;
    for (const Case& c : cases) {
        engine::ParseRichText(c.text, kBase, runs);
        EXPECT_EQ(runs, c.expected) << c.text;
    }
    // Nesting deeper than the usual few tags.
    std::string deep;
    // Red and blue alternate, so the twentieth tag is blue. Nineteen closings leave the first tag,
    // red, open for y.
    for (int i = 0; i < 20; ++i) deep += i % 2 ? "<color=blue>" : "<color=red>";
    deep += "x";
    for (int i = 0; i < 19; ++i) deep += "</color>";
    deep += "y";
    engine::ParseRichText(deep, kBase, runs);
    EXPECT_EQ(runs, (Runs{{"x", kBlue}, {"y", kRed}}));
}

}  // namespace
