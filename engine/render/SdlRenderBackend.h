// The drawing shared by the SDL backends: draw commands turned into SDL geometry, clips, textures and text through one SDL renderer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/SdlText.h"

namespace engine {

// One call a backend made to SDL, kept when recording so that tests can compare what two backends
// submit. Positions are in SDL's pixels (rows from the top), colours in bytes.
struct SdlCall {
    enum class Kind : std::uint8_t { Clear, Clip, Geometry, Text };
    struct Corner {
        float x = 0, y = 0;
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        float u = 0, v = 0;
        bool operator==(const Corner&) const = default;
    };
    Kind kind = Kind::Geometry;
    // Clip: the rectangle, or none.
    bool clipped = false;
    int x = 0, y = 0, width = 0, height = 0;
    // Geometry: the texture of the store and the triangles' corners.
    TextureId texture = kNoTexture;
    std::vector<Corner> corners;
    // Clear: the colour; Text: the runs' characters one after another.
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    std::string text;
    bool operator==(const SdlCall&) const = default;
};

class SdlRenderBackend : public RenderBackend {
public:
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    int Width() const override;
    int Height() const override;
    void Submit(const DrawList& commands, const TextureStore& textures) override;
    void Present() override;
    bool ReadPixels(PixelImage& out) override;
    TextMeasurer* Measurer() override { return text_.get(); }

    // Appends every later SDL call to `calls` as well (null stops recording).
    void RecordCalls(std::vector<SdlCall>* calls) { record_ = calls; }

protected:
    // Takes the renderer over; a null renderer is allowed until Adopt. Texts can be measured from
    // the first Adopt on, also of a null renderer while a real one is being made.
    SdlRenderBackend() = default;
    void Adopt(SDL_Renderer* renderer);
    // Destroys the textures, the text caches and the renderer; the owner of the surface or window beneath calls it first.
    void DestroyRenderer();

    // Paints the whole target in one colour, whatever the clip. SDL's clear by default.
    virtual void ClearTarget(Uint8 r, Uint8 g, Uint8 b, Uint8 a);
    // True when a clear that the next commands paint over wholly and opaquely is left out (it
    // still counts as a call made).
    virtual bool SkipsHiddenClears() const { return false; }
    // Draws one batch of the draw list's triangles (screen pixels, rows from the bottom of a target
    // `height` pixels high) under the current clip; false when nothing could be drawn. By default
    // they are turned into SDL's vertices for DrawBatch.
    virtual bool DrawVertices(std::span<const Vertex2D> vertices, int height, TextureId id, const TextureStore& textures);
    // Draws one batch of triangles (SDL's pixels and texture rows, from the top) under the current
    // clip; false when nothing could be drawn. The SDL renderer's geometry call by default.
    virtual bool DrawBatch(std::span<const SDL_Vertex> batch, TextureId id, const TextureStore& textures);
    // The clip of the commands being drawn, in SDL's pixels.
    bool Clipped() const { return clipped_; }
    const SDL_Rect& ClipRect() const { return clip_; }

    SDL_Renderer* renderer_ = nullptr;

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
    };

    void SetClip(const DrawCommand& command, int height);
    void DrawTriangles(const DrawList& commands, const DrawCommand& command, const TextureStore& textures, int height);
    // The vertices in SDL's form, into batch_.
    void ToSdl(std::span<const Vertex2D> vertices, int height);
    // The SDL copy of a store texture, made or refreshed when needed; null when the store has none.
    SDL_Texture* TextureOf(TextureId id, const TextureStore& textures);
    void DropTextures();

    std::vector<SDL_Vertex> batch_;
    std::vector<CachedTexture> textures_;
    // The store the cached textures came from; another store's ids mean other pictures.
    const TextureStore* store_ = nullptr;
    std::unique_ptr<SdlText> text_;
    std::vector<SdlCall>* record_ = nullptr;
    bool clipped_ = false;
    SDL_Rect clip_{};
};

}  // namespace engine
