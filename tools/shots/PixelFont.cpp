/*
 * Draws text into an RGBA image from a fixed table of bitmap glyphs. DrawText looks up each
 * character with Find and paints each set bit as a square through SetPixel, which does the
 * clipping. DrawText and TextWidth share a cell of six columns, five for the glyph and one for the
 * gap, so a change of spacing must be made in both.
 */
#include "PixelFont.h"

#include <cctype>

namespace shots {
namespace {

struct Glyph {
    char c;
    // Seven rows of five columns, the highest bit on the left.
    std::uint8_t rows[7];
};

// Find takes the first match, so the order is free, but letters must be entered as capitals.
constexpr Glyph kGlyphs[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}}, {'C', {14, 17, 16, 16, 16, 17, 14}},
    {'D', {30, 17, 17, 17, 17, 17, 30}}, {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}}, {'I', {14, 4, 4, 4, 4, 4, 14}},
    {'J', {7, 2, 2, 2, 2, 18, 12}},      {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}},
    {'P', {30, 17, 17, 30, 16, 16, 16}}, {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}},
    {'V', {17, 17, 17, 17, 17, 10, 4}},  {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},     {'0', {14, 17, 19, 21, 25, 17, 14}},
    {'1', {4, 12, 4, 4, 4, 4, 14}},      {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},   {'6', {6, 8, 16, 30, 17, 17, 14}},
    {'7', {31, 1, 2, 4, 8, 8, 8}},       {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'-', {0, 0, 0, 31, 0, 0, 0}},       {'_', {0, 0, 0, 0, 0, 0, 31}},       {'.', {0, 0, 0, 0, 0, 12, 12}},
    {':', {0, 12, 12, 0, 12, 12, 0}},    {'/', {1, 1, 2, 4, 8, 16, 16}},
};

const Glyph* Find(char c) {
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs)
        if (g.c == upper) return &g;
    return nullptr;
}

}  // namespace

void SetPixel(engine::PixelImage& image, int x, int y, std::uint32_t rgba) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    // Four bytes per pixel, row after row: in an image 100 wide, pixel (2, 1) starts at byte 408.
    std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
    // Red is the top byte of the colour; the lowest byte is ignored and alpha is set to full.
    p[0] = static_cast<std::uint8_t>(rgba >> 24);
    p[1] = static_cast<std::uint8_t>(rgba >> 16);
    p[2] = static_cast<std::uint8_t>(rgba >> 8);
    p[3] = 255;
}

// The last character has no gap after it: 3 characters at scale 2 take 36 - 2 = 34 pixels.
int TextWidth(std::string_view text, int scale) { return static_cast<int>(text.size()) * 6 * scale - scale; }

void DrawText(engine::PixelImage& image, int x, int y, std::string_view text, int scale, std::uint32_t rgba) {
    for (char c : text) {
        if (const Glyph* g = Find(c)) {
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col) {
                    // Column 0 tests bit 16 and column 4 tests bit 1.
                    if (!(g->rows[row] & (16 >> col))) continue;
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            SetPixel(image, x + col * scale + dx, y + row * scale + dy, rgba);
                }
        }
        // Outside the lookup, so a space or unknown character still moves the pen.
        x += 6 * scale;
    }
}

}  // namespace shots
