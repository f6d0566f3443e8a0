// The drawing surface a frame goes to, behind one small interface: an SDL window, an offscreen software target, or none.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class TextMeasurer;
class TextureStore;

// Pixels read back from a drawn frame: rows top first, four bytes (RGBA) per pixel.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The colour at a pixel counted from the bottom left, as the game's screen coordinates do.
    Color At(int x, int y) const;
};

// A colour channel (0 to 1) as the byte a backend draws, rounded half away from zero as lround
// would, without the library call: the float plus a half is exact in a double.
inline std::uint8_t ColourByte(float v) {
    return static_cast<std::uint8_t>(static_cast<double>(std::clamp(v, 0.0f, 1.0f) * 255.0f) + 0.5);
}

// Every backend draws the same commands; they differ only in where the pixels go.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;
    // False for the none backend: frames are not drawn at all.
    virtual bool Draws() const { return true; }
    // The drawable size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Draws a frame's commands in order, the clip lifted at the start. Textures are looked up in `textures`.
    virtual void Submit(const DrawList& commands, const TextureStore& textures) = 0;
    // Shows the frame (a window) or finishes it (offscreen).
    virtual void Present() = 0;
    // The drawn frame's pixels; false when the backend cannot read them.
    virtual bool ReadPixels(PixelImage& out) = 0;
    // Measures texts in the fonts this backend draws them with; null when it draws no text.
    virtual TextMeasurer* Measurer() { return nullptr; }
    // Only a window covers the desktop or not; false when the backend has no such switch or it failed.
    virtual bool SetFullscreen(bool) { return false; }
    virtual bool IsFullscreen() const { return false; }
};

// Headless without capture: nothing is drawn, every call is a no-op.
class NullRenderBackend final : public RenderBackend {
public:
    const char* Name() const override { return "none"; }
    bool Draws() const override { return false; }
    int Width() const override { return 0; }
    int Height() const override { return 0; }
    void Submit(const DrawList&, const TextureStore&) override {}
    void Present() override {}
    bool ReadPixels(PixelImage&) override { return false; }
};

}  // namespace engine
