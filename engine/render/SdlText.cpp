/*
 * Lays out runs of text and draws them as textured quads from an atlas of glyphs, rendered white
 * and coloured by their vertices. Measure and Draw take the same path: FontFor picks a size of a
 * shared face, CollectChars decodes the runs into chars_, and Layout splits them into lines_,
 * rasterising glyphs through GlyphOf as their advances are needed. The caches refer to each other
 * by index: glyph keys hold font indexes, and fonts hold face indexes. Emptying one therefore
 * empties those that depend on it, and a font index is good only until the next FontFor.
 */
#include "engine/render/SdlText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Caches are started again when they pass these sizes (texts that tween through many sizes). A
// size costs its metrics alone, its face being shared; a face costs FreeType's tables of a file.
constexpr std::size_t kMaxFaces = 8;
constexpr std::size_t kMaxFonts = 64;
constexpr std::size_t kMaxGlyphs = 4096;
// Atlas pages are square textures of this many pixels a side; glyphs are kept a pixel apart. Four
// pages of 512 hold the HUD's texts at every size they tween through, and the largest text of the
// game (160 units) up to two and a half times the 1080x1920 layout; pages of 1024 cost the window
// 50 MB more once full (the renderer keeps its own copy of each).
constexpr int kPageSize = 512;
constexpr int kGap = 1;
// A page takes 512 * 512 * 4 bytes, 1 MiB, so the atlas's own pixels stay within 4 MiB.
constexpr std::size_t kMaxPages = 4;
// A page is erased this many rows at a time from a block of transparent pixels.
constexpr int kEraseRows = 8;
// Constant zeros, 16 KiB in all, so erasing a page needs no allocation.
constexpr std::uint8_t kTransparentRows[static_cast<std::size_t>(kEraseRows) * kPageSize * 4] = {};

// One code point from UTF-8; a broken byte reads as U+FFFD and moves on by one.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    // Read as unsigned, since a plain char may be negative for bytes from 0x80 up and would spoil
    // the shifts.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // The leading bits of the first byte give the length; 0 marks a byte that cannot start a
    // character.
    int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the text counts as broken too, so the loop below never
    // reads past it.
    if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask strips the length bits. For the bytes C3 A9 the length is 2, C3 & 1F gives 3, and
    // (3 << 6) | 29 gives E9, the letter é.
    char32_t code = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + static_cast<std::size_t>(k)) & 0xC0) != 0x80) {
            // Moving on by one byte, not by the whole length, lets a good character after the
            // broken byte be read.
            ++i;
            return 0xFFFD;
        }
        code = (code << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return code;
}

const char* StyleSuffix(FontStyle style) {
    switch (style) {
        case FontStyle::Bold: return "-Bold";
        case FontStyle::Italic: return "-Oblique";
        case FontStyle::BoldAndItalic: return "-BoldOblique";
        default: return "";
    }
}

int TtfStyle(FontStyle style) {
    switch (style) {
        case FontStyle::Bold: return TTF_STYLE_BOLD;
        case FontStyle::Italic: return TTF_STYLE_ITALIC;
        case FontStyle::BoldAndItalic: return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
        default: return TTF_STYLE_NORMAL;
    }
}

std::string FontFile(std::string_view name, const char* suffix) {
    return std::string(SdlText::kFontDirectory) + "/" + std::string(name) + suffix + ".ttf";
}

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer) : renderer_(renderer) {
    // After a failed start the object still works: FaceIndex opens nothing, Measure falls back to
    // its estimate and Draw returns early.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Warning(std::string("text is not drawn: SDL_ttf did not start (") + TTF_GetError() + ")");
}

// The pages go first, with the count set to 0, so that ClearCaches does not try to erase destroyed
// textures. The fonts must be closed before TTF_Quit.
SdlText::~SdlText() {
    for (Page& page : pages_)
        if (page.texture) SDL_DestroyTexture(page.texture);
    pages_.clear();
    usedPages_ = 0;
    ClearCaches();
    if (ttfReady_) TTF_Quit();
}

void SdlText::SetRenderer(SDL_Renderer* renderer) {
    renderer_ = renderer;
    // Without a renderer, new pages go on gathering their pixels in memory.
    if (!renderer_) return;
    for (Page& page : pages_) {
        if (page.texture) continue;
        // A page filled before there was a renderer becomes a texture here, keeping its glyphs in
        // their places so that cached glyphs stay valid; the copy in memory is then let go.
        page.texture = NewPageTexture(page.waiting.data());
        page.waiting = {};
    }
}

SDL_Texture* SdlText::NewPageTexture(const std::uint8_t* pixels) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels, kPageSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void SdlText::ErasePage(Page& page) {
    // Only rows down to the end of the last shelf can hold glyphs. shelfY may itself pass the
    // page's end when a last shelf found no room, hence the limit. With shelfY 40 and shelfHeight
    // 25, 65 rows are erased: eight strips of 8 and one of 1.
    const int rows = std::min(kPageSize, page.shelfY + page.shelfHeight);
    if (page.texture) {
        for (int y = 0; y < rows; y += kEraseRows) {
            const SDL_Rect strip{0, y, kPageSize, std::min(kEraseRows, rows - y)};
            SDL_UpdateTexture(page.texture, &strip, kTransparentRows, kPageSize * 4);
        }
    } else if (!page.waiting.empty()) {
        std::fill_n(page.waiting.begin(), static_cast<std::size_t>(rows) * kPageSize * 4, std::uint8_t{0});
    }
    page.shelfX = page.shelfY = page.shelfHeight = 0;
}

void SdlText::ClearGlyphs() {
    glyphs_.clear();
    atlasFull_ = false;
    // The textures stay: making and freeing them again would leave the driver's heap in holes.
    for (std::size_t i = 0; i < usedPages_; ++i) ErasePage(pages_[i]);
    usedPages_ = 0;
}

// Everything goes at once, because fonts point into faces_ by index and glyphs into fonts_.
void SdlText::ClearCaches() {
    ClearGlyphs();
    fonts_.clear();
    for (Face& f : faces_)
        if (f.font) TTF_CloseFont(f.font);
    faces_.clear();
}

// Sizes share one open face, which holds one size at a time, so each use of a font's face must
// come through here first.
TTF_Font* SdlText::Select(int font) {
    const Font& size = fonts_[static_cast<std::size_t>(font)];
    Face& face = faces_[static_cast<std::size_t>(size.face)];
    if (face.pixelSize != size.pixelSize) {
        if (TTF_SetFontSize(face.font, size.pixelSize) != 0 && !warned_) {
            warned_ = true;
            Log::Warning("text may be drawn at a wrong size: \"" + face.name + "\" could not be set to " +
                         std::to_string(size.pixelSize) + " pixels (" + TTF_GetError() + ")");
        }
        // Noted even after a failure, so the same size is not tried again for every glyph.
        face.pixelSize = size.pixelSize;
    }
    return face.font;
}

int SdlText::FontIndex(std::string_view name, int pixelSize, FontStyle style) {
    if (name.empty()) name = kDefaultFont;
    // Comes before the search, because opening a face may empty fonts_ and renumber the faces.
    const int face = FaceIndex(name, style, pixelSize);
    if (face < 0) return -1;
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].pixelSize == pixelSize && fonts_[i].face == face) return static_cast<int>(i);
    if (fonts_.size() >= kMaxFonts) {
        // New fonts take the old indexes again, so glyphs kept under those indexes would be shown
        // for the wrong font.
        ClearGlyphs();
        fonts_.clear();
    }
    fonts_.push_back({face, pixelSize});
    const int font = static_cast<int>(fonts_.size() - 1);
    TTF_Font* f = Select(font);
    fonts_.back().lineSkip = TTF_FontLineSkip(f);
    fonts_.back().height = TTF_FontHeight(f);
    return font;
}

int SdlText::FaceIndex(std::string_view name, FontStyle style, int pixelSize) {
    // A face that found no file stays listed with a null font, so the disk is not searched again
    // for every text.
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i].style == style && faces_[i].name == name) return faces_[i].font ? static_cast<int>(i) : -1;
    if (faces_.size() >= kMaxFaces) ClearCaches();

    Face entry{std::string(name), style, nullptr, pixelSize};
    if (ttfReady_) {
        // The styled face of the named font, else its regular face drawn in that style, else the default font.
        const std::string candidates[] = {FontFile(name, StyleSuffix(style)), FontFile(name, ""),
                                          FontFile(kDefaultFont, "")};
        // For bold these are the font's own bold file, its regular file and the default font's
        // regular file; the latter two are styled by SDL_ttf. A file that exists but does not open
        // passes the turn to the next.
        for (std::size_t c = 0; c < std::size(candidates) && !entry.font; ++c) {
            std::error_code ec;
            if (!std::filesystem::exists(candidates[c], ec)) continue;
            entry.font = TTF_OpenFont(candidates[c].c_str(), pixelSize);
            if (entry.font && c > 0) TTF_SetFontStyle(entry.font, TtfStyle(style));
        }
        if (!entry.font && !warned_) {
            warned_ = true;
            Log::Warning("text is not drawn: no font file for \"" + entry.name + "\" (looked for " + FontFile(name, "") +
                         " and " + FontFile(kDefaultFont, "") + "; the fonts-dejavu-core package provides them)");
        }
    }
    faces_.push_back(std::move(entry));
    return faces_.back().font ? static_cast<int>(faces_.size() - 1) : -1;
}

// Renders and packs a glyph on its first use. The result is kept even when there was no picture or
// no room for it, so its advance still counts in the layout. The reference is good until the
// glyphs are cleared.
const SdlText::Glyph& SdlText::GlyphOf(int font, char32_t code) {
    // Font in the upper half, code point in the lower: font 2 with 'A' (0x41) gives 0x200000041.
    const std::uint64_t key = (static_cast<std::uint64_t>(font) << 32) | code;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph glyph;
    TTF_Font* f = Select(font);
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (TTF_GlyphMetrics32(f, code, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0) glyph.advance = 0;
    // Blanks only move the pen, so they take no room in the atlas.
    if (code != U' ' && code != U'\t') {
        if (SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, code, SDL_Color{255, 255, 255, 255})) {
            if (SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0)) {
                Pack(surface, glyph);
                SDL_FreeSurface(surface);
            }
            SDL_FreeSurface(rendered);
        }
    }
    // SDL_ttf keeps what it rendered until the face changes size; setting the size it has drops
    // that copy at once (the atlas holds the glyph), so a large text holds one glyph's pixels twice
    // at most.
    TTF_SetFontSize(f, fonts_[static_cast<std::size_t>(font)].pixelSize);
    return glyphs_.emplace(key, glyph).first->second;
}

// Fills the last page in use with shelves, left to right and downwards; earlier pages are not
// searched again. False leaves the glyph without a place.
bool SdlText::Pack(SDL_Surface* surface, Glyph& glyph) {
    const int w = surface->w, h = surface->h;
    if (w <= 0 || h <= 0 || w > kPageSize || h > kPageSize) return false;
    // The first round tries the current page and, failing that, opens another; the second places
    // the glyph there. An empty page has room for anything that passed the size check above.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (usedPages_ > 0) {
            Page& page = pages_[usedPages_ - 1];
            // A new shelf when the glyph does not fit beside the last one.
            if (page.shelfX + w > kPageSize) {
                // At shelfX 500 a glyph 20 wide would end at 520, past 512. If that shelf starts
                // at row 0 and is 24 high, the next one starts at row 25.
                page.shelfY += page.shelfHeight + kGap;
                page.shelfX = 0;
                page.shelfHeight = 0;
            }
            if (page.shelfY + h <= kPageSize) {
                const SDL_Rect place{page.shelfX, page.shelfY, w, h};
                if (page.texture) {
                    SDL_UpdateTexture(page.texture, &place, surface->pixels, surface->pitch);
                } else {
                    const auto* from = static_cast<const std::uint8_t*>(surface->pixels);
                    // Copied row by row, as the surface's rows may be padded and are narrower than
                    // the page's. A place at (10, 3) starts at byte (3 * 512 + 10) * 4 = 6184.
                    for (int row = 0; row < h; ++row)
                        std::memcpy(page.waiting.data() + (static_cast<std::size_t>(place.y + row) * kPageSize + place.x) * 4,
                                    from + static_cast<std::size_t>(row) * static_cast<std::size_t>(surface->pitch),
                                    static_cast<std::size_t>(w) * 4);
                }
                glyph.page = static_cast<int>(usedPages_) - 1;
                glyph.source = place;
                page.shelfX += w + kGap;
                page.shelfHeight = std::max(page.shelfHeight, h);
                return true;
            }
        }
        if (usedPages_ >= kMaxPages) {
            // Only noted here: quads already gathered point at places in the atlas, so Draw
            // empties it after its last Flush.
            atlasFull_ = true;
            return false;
        }
        // A page made transparent (or erased when the atlas started again), so the gaps between glyphs are clear.
        if (usedPages_ == pages_.size()) {
            // This serves as the first upload or, without a renderer, as the page's waiting
            // pixels.
            std::vector<std::uint8_t> clear(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 0);
            if (renderer_) {
                SDL_Texture* texture = NewPageTexture(clear.data());
                if (!texture) return false;
                pages_.push_back({texture});
            } else {
                pages_.push_back({nullptr, std::move(clear)});
            }
        }
        ++usedPages_;
    }
    return false;
}

void SdlText::Flush(int page) {
    // The first call of a text comes with page -1 and no quads, and ends here.
    if (quads_.empty()) return;
    if (page >= 0 && static_cast<std::size_t>(page) < usedPages_ && pages_[static_cast<std::size_t>(page)].texture)
        SDL_RenderGeometry(renderer_, pages_[static_cast<std::size_t>(page)].texture, quads_.data(),
                           static_cast<int>(quads_.size()), nullptr, 0);
    // Dropped even when the page has no texture yet, so they cannot go out later with another
    // page.
    quads_.clear();
}

float SdlText::Advance(int font, char32_t code, float spacing) {
    return static_cast<float>(GlyphOf(font, code).advance) + spacing;
}

// Greedy word wrap inside `maxWidth` (none when not positive); '\n' always breaks. Widths include
// the spacing after each character.
void SdlText::Layout(int font, float maxWidth, float spacing) {
    // A line is a half-open range of chars_ with its width, which includes the spacing after its
    // last character. The space or line break it was split at belongs to no line.
    lines_.clear();
    const bool wrap = maxWidth > 0;
    std::size_t start = 0, space = std::string::npos;
    float width = 0, widthAtSpace = 0;
    for (std::size_t i = 0; i < chars_.size(); ++i) {
        const char32_t code = chars_[i].code;
        if (code == U'\n') {
            lines_.push_back({start, i, width});
            start = i + 1;
            width = 0;
            space = std::string::npos;
            continue;
        }
        const float advance = Advance(font, code, spacing);
        // The spacing after the last character does not count, and half a pixel over is let pass.
        // Requiring i > start gives each line at least one character however narrow the limit, and
        // a space may hang over the edge instead of starting a line.
        if (wrap && i > start && code != U' ' && width + advance - spacing > maxWidth + 0.5f) {
            if (space != std::string::npos) {
                // With advances of 10 and a limit of 50, "abc def" overflows at 'e' (50 + 10). The
                // first line is characters 0 to 3, 30 wide, and the next starts at 'd'.
                lines_.push_back({start, space, widthAtSpace});
                start = space + 1;
                width = 0;
                // The part of the word already passed moves to the new line, so its width is added
                // up again; the current character is added below.
                for (std::size_t k = start; k < i; ++k) width += Advance(font, chars_[k].code, spacing);
            } else {
                // A word with no space before it on its line is split in front of the character
                // that overflows.
                lines_.push_back({start, i, width});
                start = i;
                width = 0;
            }
            space = std::string::npos;
        }
        if (code == U' ') {
            space = i;
            // Taken before the space is added, so a line broken here does not count it.
            widthAtSpace = width;
        }
        width += advance;
    }
    // There is always a last line, even an empty one after a final '\n', so lines_.size() - 1
    // cannot wrap round.
    lines_.push_back({start, chars_.size(), width});
}

int SdlText::FontFor(std::string_view name, float pixelSize, FontStyle style) {
    // Sizes are whole pixels, so 23.6 and 24.2 share one font; 0.3 rounds to 0 and is raised to 1.
    return FontIndex(name, std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512), style);
}

void SdlText::CollectChars(std::span<const TextRun> runs, Color tint) {
    chars_.clear();
    for (const TextRun& run : runs) {
        // Channels multiply: a run of alpha 0.5 under a tint of alpha 0.5 comes out at 0.25.
        const Color c{run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b, run.color.a * tint.a};
        for (std::size_t i = 0; i < run.text.size();) chars_.push_back({NextCodePoint(run.text, i), c});
    }
}

Vector2 SdlText::Measure(const TextMeasureRequest& request) {
    const int font = FontFor(request.font, request.pixelSize, request.style);
    // Without a usable font an estimate keeps the layout of the UI going.
    if (font < 0) return MeasureTextWithoutFonts(request);
    CollectChars(request.runs, {1, 1, 1, 1});
    if (chars_.empty()) return {};
    const float spacing = request.characterSpacing;
    Layout(font, request.maxWidth, spacing);
    float widest = 0;
    // The spacing after the last character is taken off; an empty line has none to take off and
    // would otherwise become negative.
    for (const Line& line : lines_) widest = std::max(widest, line.end > line.begin ? line.width - spacing : 0.0f);
    const Font& f = fonts_[static_cast<std::size_t>(font)];
    const float lineSkip = static_cast<float>(f.lineSkip) * request.lineSpacing;
    // The last line counts its full height, not its skip: three lines with a skip of 28 and a
    // height of 30 make 2 * 28 + 30 = 86.
    return {widest, static_cast<float>(lines_.size() - 1) * lineSkip + static_cast<float>(f.height)};
}

void SdlText::Draw(const TextDraw& text, int targetHeight) {
    const int font = FontFor(text.font, text.pixelSize, text.style);
    if (font < 0) return;
    CollectChars(text.runs, text.tint);
    if (chars_.empty()) return;
    const float spacing = text.characterSpacing;
    // A rectangle without a positive width turns wrapping off.
    Layout(font, text.rect.width, spacing);

    const Font& f = fonts_[static_cast<std::size_t>(font)];
    const float lineSkip = static_cast<float>(f.lineSkip) * text.lineSpacing;
    const float blockHeight = static_cast<float>(lines_.size() - 1) * lineSkip + static_cast<float>(f.height);
    const Vector2 align = AnchorFraction(text.alignment);
    // SDL rows run top down from the target's top edge.
    const float rectTop = static_cast<float>(targetHeight) - text.rect.YMax();
    // On a target 1000 high, a rectangle 100 high with its top at 900 has rectTop 100. A block of
    // 40 then starts at 100 for align.y 1, 130 for 0.5 and 160 for 0; a block taller than the
    // rectangle spills over.
    float y = rectTop + (text.rect.height - blockHeight) * (1.0f - align.y);

    // Every glyph of a page goes out in one call; a text seldom spans two pages.
    int page = -1;
    quads_.clear();
    for (const Line& line : lines_) {
        const float lineWidth = line.end > line.begin ? line.width - spacing : 0;
        float x = text.rect.x + (text.rect.width - lineWidth) * align.x;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = GlyphOf(font, chars_[i].code);
            const Color c = chars_[i].color;
            // Blanks, glyphs without a place and fully transparent characters add no quad but
            // still move x on below.
            if (g.page >= 0 && c.a > 0) {
                if (g.page != page) {
                    // Quads gathered so far belong to the previous page's texture, so they go out
                    // before the page changes.
                    Flush(page);
                    page = g.page;
                }
                const SDL_Color color{ColourByte(c.r), ColourByte(c.g), ColourByte(c.b), ColourByte(c.a)};
                // Whole pixels keep the glyph's texels on the target's pixels. x itself keeps its
                // fraction, so the rounding does not add up along the line.
                const float x0 = std::round(x), y0 = std::round(y);
                const float x1 = x0 + static_cast<float>(g.source.w), y1 = y0 + static_cast<float>(g.source.h);
                constexpr float kInverse = 1.0f / kPageSize;
                const float u0 = static_cast<float>(g.source.x) * kInverse, v0 = static_cast<float>(g.source.y) * kInverse;
                // A glyph at column 128 and 32 wide runs from u 0.25 to 160 / 512 = 0.3125.
                const float u1 = static_cast<float>(g.source.x + g.source.w) * kInverse;
                const float v1 = static_cast<float>(g.source.y + g.source.h) * kInverse;
                const SDL_Vertex corners[4] = {{{x0, y0}, color, {u0, v0}},
                                               {{x1, y0}, color, {u1, v0}},
                                               {{x1, y1}, color, {u1, v1}},
                                               {{x0, y1}, color, {u0, v1}}};
                // Two triangles that share the diagonal from the top left to the bottom right.
                for (const int k : {0, 1, 2, 0, 2, 3}) quads_.push_back(corners[k]);
            }
            x += static_cast<float>(g.advance) + spacing;
        }
        y += lineSkip;
    }
    // The last page's quads must go out before the atlas may be erased below.
    Flush(page);
    // Many sizes of many texts fill the atlas; it starts again empty rather than growing without end.
    if (glyphs_.size() > kMaxGlyphs || atlasFull_) ClearGlyphs();
}

}  // namespace engine
