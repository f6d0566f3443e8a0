// UI text through SDL_ttf: fonts by name and pixel size, glyphs packed into atlas textures of one SDL renderer, and the layout of coloured runs.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

class SdlText final : public TextMeasurer {
public:
    // The directory the game's fonts are looked up in (the DejaVu fonts of the system).
    static constexpr const char* kFontDirectory = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* kDefaultFont = "DejaVuSans";

    // A null renderer is allowed until SetRenderer: texts are measured meanwhile, and the glyphs
    // that takes wait in memory for their atlas textures.
    explicit SdlText(SDL_Renderer* renderer);
    ~SdlText() override;
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Gives the atlas its renderer (a window's is made while the game loads) and uploads what waited.
    void SetRenderer(SDL_Renderer* renderer);
    // Draws into the renderer's current target of `targetHeight` pixels (y flipped to SDL's top-down rows).
    void Draw(const TextDraw& text, int targetHeight);
    // The size Draw would give the text, in pixels; measured without fonts when none opens.
    Vector2 Measure(const TextMeasureRequest& request) override;

private:
    // A glyph's place in an atlas page; no page for glyphs that show nothing (spaces).
    struct Glyph {
        int page = -1;
        SDL_Rect source{};
        int advance = 0;
    };
    // One texture of glyphs packed in shelves: rows of glyphs side by side, each row as tall as its
    // tallest. A page is kept when the atlas starts again, erased as far as it was filled.
    struct Page {
        SDL_Texture* texture = nullptr;
        // The page's pixels while there is no renderer to hold them (RGBA rows of kPageSize).
        std::vector<std::uint8_t> waiting;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    // A font file opened in one style, set to whichever size is being rendered: every size of a
    // font shares one face, so a text tweening through sizes opens no file and holds one face's
    // memory.
    struct Face {
        std::string name;
        FontStyle style = FontStyle::Normal;
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    // A face at one pixel size, with that size's line metrics.
    struct Font {
        int face = 0;
        int pixelSize = 0;
        int lineSkip = 0, height = 0;
    };
    struct Char {
        char32_t code;
        Color color;
    };
    struct Line {
        std::size_t begin, end;
        float width;
    };

    // The face for a name and style, opened (at `pixelSize`) on first use; -1 when no font file can be
    // opened (logged once).
    int FaceIndex(std::string_view name, FontStyle style, int pixelSize);
    // The font for a name, size and style; -1 when its face has no file.
    int FontIndex(std::string_view name, int pixelSize, FontStyle style);
    // Sets the font's face to the font's size.
    TTF_Font* Select(int font);
    const Glyph& GlyphOf(int font, char32_t code);
    float Advance(int font, char32_t code, float spacing);
    void Layout(int font, float maxWidth, float spacing);
    // The font for a pixel size as Draw rounds it, or -1.
    int FontFor(std::string_view name, float pixelSize, FontStyle style);
    void CollectChars(std::span<const TextRun> runs, Color tint);
    // Copies a rendered glyph into a page with room for it; false when the atlas is full.
    bool Pack(SDL_Surface* surface, Glyph& glyph);
    // A page's texture holding `pixels`; null when the renderer cannot make one.
    SDL_Texture* NewPageTexture(const std::uint8_t* pixels);
    // Makes the filled part of a page transparent again and empties its shelves.
    void ErasePage(Page& page);
    // Draws the quads gathered for one page.
    void Flush(int page);
    // Starts the atlas again: no glyphs, every page kept and erased.
    void ClearGlyphs();
    void ClearCaches();

    SDL_Renderer* renderer_;
    bool ttfReady_ = false;
    bool warned_ = false;
    std::vector<Face> faces_;
    std::vector<Font> fonts_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    // Every page made so far; the first `usedPages_` hold the atlas's glyphs.
    std::vector<Page> pages_;
    std::size_t usedPages_ = 0;
    // A glyph found no room: the atlas starts again after the text being drawn.
    bool atlasFull_ = false;
    std::vector<SDL_Vertex> quads_;
    std::vector<Char> chars_;
    std::vector<Line> lines_;
};

}  // namespace engine
