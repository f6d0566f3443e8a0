/*
 * Splits a string into coloured runs in a single pass, with a stack of open tag colours deciding
 * the colour of each stretch of literal text. ParseRichText tries every '<' as a tag and passes
 * the value of an opening one to ParseRichTextColor. Once a tag is recognised, the text before it
 * goes through Append, and only then does the stack change. Append overwrites the runs already in
 * the output and counts those in use, so the leftovers are cut off once, at the end.
 */
#include "engine/ui/RichText.h"

#include <cctype>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgba;
};

// The names the rich-text colour tag knows.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffffff},     {"black", 0x000000ff},   {"blue", 0x0000ffff},     {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},     {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},     {"gray", 0x808080ff},    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff},  {"maroon", 0x800000ff},  {"navy", 0x000080ff},     {"olive", 0x808000ff},
    {"orange", 0xffa500ff},   {"purple", 0x800080ff},  {"red", 0xff0000ff},      {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},     {"white", 0xffffffff},   {"yellow", 0xffff00ff}};

// Red sits in the top byte and alpha in the lowest: 0xffa500ff becomes 1, 165/255, 0, 1.
Color FromRgba(unsigned v) {
    auto channel = [v](int shift) { return static_cast<float>((v >> shift) & 0xffu) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for a negative char, which UTF-8 bytes can be
    // where char is signed.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Adds to the first `used` runs of `out`, reusing the strings a former parse left there.
void Append(std::vector<TextRun>& out, std::size_t& used, std::string_view text, Color color) {
    if (text.empty()) return;
    // Neighbours of equal colour merge, so "a<color=red></color>b" gives the single run "ab".
    if (used > 0 && out[used - 1].color == color) {
        out[used - 1].text.append(text);
        return;
    }
    // A slot past `used` still holds a run of the former parse; assigning to its string can keep
    // the capacity.
    if (used < out.size()) {
        out[used].text.assign(text);
        out[used].color = color;
    } else {
        out.push_back({std::string(text), color});
    }
    ++used;
}

// The colours of the open tags; the usual shallow nesting needs no heap.
class OpenTags {
public:
    bool Empty() const { return depth_ == 0; }
    Color Top(Color base) const {
        if (depth_ == 0) return base;
        // The colour at depth 16 is inline_[15]; from depth 17 on the top is the back of deep_.
        return depth_ <= kInline ? inline_[depth_ - 1] : deep_.back();
    }
    void Push(Color c) {
        if (depth_ < kInline)
            inline_[depth_] = c;
        else
            deep_.push_back(c);
        ++depth_;
    }
    // Must not be called with nothing open, since depth_ would wrap around. The test comes before
    // the decrement, because at depth 17 the top lies in deep_ and at 16 it is inline.
    void Pop() {
        if (depth_ > kInline) deep_.pop_back();
        --depth_;
    }

private:
    static constexpr std::size_t kInline = 16;
    Color inline_[kInline];
    std::vector<Color> deep_;
    std::size_t depth_ = 0;
};

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

}  // namespace

bool ParseRichTextColor(std::string_view value, Color& out) {
    // The quotes must match, and the length test keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        unsigned digits[8] = {};
        // Stops at eight digits to stay inside the array; a longer value is turned down by the
        // length checks below.
        for (std::size_t i = 0; i < hex.size() && i < 8; ++i) {
            const int d = HexDigit(hex[i]);
            if (d < 0) return false;
            digits[i] = static_cast<unsigned>(d);
        }
        unsigned rgba = 0;
        if (hex.size() == 3 || hex.size() == 4) {
            // Times 17 doubles a hex digit: #f80 gives ff, 88, 00, and with the opaque alpha added
            // below 0xff8800ff.
            for (std::size_t i = 0; i < hex.size(); ++i) rgba = (rgba << 8) | (digits[i] * 17u);
            if (hex.size() == 3) rgba = (rgba << 8) | 0xffu;
        } else if (hex.size() == 6 || hex.size() == 8) {
            for (std::size_t i = 0; i < hex.size(); ++i) rgba = (rgba << 4) | digits[i];
            if (hex.size() == 6) rgba = (rgba << 8) | 0xffu;
        } else {
            return false;
        }
        // `out` is written only on success, so a rejected value leaves the caller's colour alone.
        out = FromRgba(rgba);
        return true;
    }
    for (const NamedColor& named : kNamedColors)
        if (EqualsIgnoreCase(value, named.name)) {
            out = FromRgba(named.rgba);
            return true;
        }
    return false;
}

// `text` must not point into the strings of `out`, which are overwritten while it is still being
// read.
void ParseRichText(std::string_view text, Color baseColor, std::vector<TextRun>& out) {
    std::size_t used = 0;
    OpenTags open;
    std::size_t literalStart = 0, i = 0;
    auto current = [&] { return open.Top(baseColor); };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        std::size_t tagLength = 0;
        Color color;
        bool opens = false;
        if (rest.size() > kOpen.size() && EqualsIgnoreCase(rest.substr(0, kOpen.size()), kOpen)) {
            // The first '>' ends the tag, even inside quotes. For "<color=red>" it is at 10, the
            // value is the 3 characters from 7, and the tag is 11 long.
            const std::size_t end = rest.find('>');
            if (end != std::string_view::npos && ParseRichTextColor(rest.substr(kOpen.size(), end - kOpen.size()), color)) {
                tagLength = end + 1;
                opens = true;
            }
        } else if (!open.Empty() && rest.size() >= kClose.size() && EqualsIgnoreCase(rest.substr(0, kClose.size()), kClose)) {
            tagLength = kClose.size();
        }
        // No tag here: literalStart stays put, so the '<' remains in the text, and the search goes
        // on at the very next character.
        if (tagLength == 0) {
            ++i;
            continue;
        }
        Append(out, used, text.substr(literalStart, i - literalStart), current());
        if (opens)
            open.Push(color);
        else
            open.Pop();
        i += tagLength;
        literalStart = i;
    }
    // The text after the last tag; a tag never closed colours everything up to the end.
    Append(out, used, text.substr(literalStart), current());
    out.resize(used);
}

}  // namespace engine
