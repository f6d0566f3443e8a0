// The drawing surface a frame goes to, behind one small interface: an SDL window, an offscreen software target, or none.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {

class TextMeasurer;

// A corner of a filled triangle, in screen pixels with the origin at the bottom left.
struct Vertex2D {
    Vector2 position;
    Color color;
};

// A UI text laid out in a screen rectangle. Sizes are in pixels.
struct TextDraw {
    std::span<const TextRun> runs;
    UiRect rect;
    std::string_view font;
    float pixelSize = 14;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Extra pixels after every character.
    float characterSpacing = 0;
    float lineSpacing = 1;
    // Multiplies every run's colour (button tint, group alpha).
    Color tint;
};

// Pixels read back from a drawn frame: rows top first, four bytes (RGBA) per pixel.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The colour at a pixel counted from the bottom left, as the game's screen coordinates do.
    Color At(int x, int y) const;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;
    // False for the none backend: frames are not drawn at all.
    virtual bool Draws() const { return true; }
    // The drawable size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Paints the whole target, ignoring the clip.
    virtual void Clear(Color color) = 0;
    // Limits drawing to a pixel rectangle (origin bottom left); null removes the limit.
    virtual void SetClip(const UiRect* rect) = 0;
    // A list of triangles, three vertices each, drawn in order with alpha blending.
    virtual void FillTriangles(std::span<const Vertex2D> vertices) = 0;
    virtual void DrawText(const TextDraw& text) = 0;
    // Shows the frame (a window) or finishes it (offscreen).
    virtual void Present() = 0;
    // The drawn frame's pixels; false when the backend cannot read them.
    virtual bool ReadPixels(PixelImage& out) = 0;
    // Measures texts in the fonts this backend draws them with; null when it draws no text.
    virtual TextMeasurer* Measurer() { return nullptr; }
};

// Headless without capture: nothing is drawn, every call is a no-op.
class NullRenderBackend final : public RenderBackend {
public:
    const char* Name() const override { return "none"; }
    bool Draws() const override { return false; }
    int Width() const override { return 0; }
    int Height() const override { return 0; }
    void Clear(Color) override {}
    void SetClip(const UiRect*) override {}
    void FillTriangles(std::span<const Vertex2D>) override {}
    void DrawText(const TextDraw&) override {}
    void Present() override {}
    bool ReadPixels(PixelImage&) override { return false; }
};

}  // namespace engine
