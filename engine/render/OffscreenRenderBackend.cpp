/*
 * Draws into a memory surface along two paths: through SDL's software renderer, and by writing
 * pixels directly for triangles and clears. Both end in the same surface, so a direct write first
 * flushes SDL's queue to keep the drawing order, and locks the surface if it needs it. Textures
 * are converted on first use and kept by id for later draws.
 */
#include "engine/render/OffscreenRenderBackend.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/render/TextureStore.h"

namespace engine {

std::unique_ptr<OffscreenRenderBackend> OffscreenRenderBackend::Create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("offscreen drawing: the size " + std::to_string(width) + "x" + std::to_string(height) + " is empty");
        return nullptr;
    }
    // Owned from the start, so an early return below also frees a surface already made.
    std::unique_ptr<OffscreenRenderBackend> backend(new OffscreenRenderBackend());
    // Four bytes a pixel, which the direct writes rely on when they treat the pixels as 32-bit
    // numbers.
    backend->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = backend->surface_ ? SDL_CreateSoftwareRenderer(backend->surface_) : nullptr;
    if (!renderer) {
        Log::Error(std::string("offscreen drawing: SDL could not make a software renderer (") + SDL_GetError() + ")");
        return nullptr;
    }
    backend->Adopt(renderer);
    return backend;
}

// False means that nothing was drawn by this call.
bool OffscreenRenderBackend::DrawVertices(std::span<const Vertex2D> vertices, int height, TextureId id,
                                          const TextureStore& textures) {
    const TextureData* data = id == kNoTexture ? nullptr : textures.Find(id);
    if (id != kNoTexture && !data) return false;
    SoftwareRaster::Texture texture;
    if (data) {
        // An id has meaning only within its store, so another store empties the cache.
        if (store_ != &textures) {
            textures_.clear();
            store_ = &textures;
        }
        // Id n lives in slot n - 1: id 5 needs five slots and uses index 4.
        if (textures_.size() < id) textures_.resize(id);
        ConvertedTexture& converted = textures_[id - 1];
        // A new slot's version is 0, which could equal a real one, so made is tested as well.
        if (!converted.made || converted.version != data->version) {
            SoftwareRaster::Convert(data->pixels, converted.texels, converted.coverage);
            converted.version = data->version;
            converted.made = true;
        }
        texture = {converted.texels.data(), data->pixels.width, data->pixels.height,
                   converted.coverage.empty() ? nullptr : converted.coverage.data()};
        // Too few texels for the stated size would let the fill read past their end.
        if (converted.texels.size() < static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height))
            return false;
    }
    // What SDL has queued (clears, text) lands first.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return false;
    // Read after locking, as SDL requires. The pitch is in bytes and may include padding: 416
    // bytes are 104 pixels.
    const SoftwareRaster::Target target{static_cast<std::uint32_t*>(surface_->pixels), surface_->pitch / 4, surface_->w,
                                        surface_->h};
    SoftwareRaster::Clip clip{0, 0, surface_->w, surface_->h};
    if (Clipped()) {
        const SDL_Rect& r = ClipRect();
        // The clip holds end edges, not sizes: x 10 with width 30 ends at 40.
        clip = {r.x, r.y, r.x + r.w, r.y + r.h};
    }
    SoftwareRaster::Fill(target, clip, vertices, height, data ? &texture : nullptr);
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    return true;
}

void OffscreenRenderBackend::ClearTarget(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    // What SDL has queued lands first.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return;
    const std::uint32_t colour = SDL_MapRGBA(surface_->format, r, g, b, a);
    // Rows are found by the byte pitch, and only the visible width is filled. The clip is not
    // consulted.
    for (int y = 0; y < surface_->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * surface_->pitch);
        std::fill(row, row + surface_->w, colour);
    }
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
}

// The base destructor runs after this body, too late to destroy the renderer before its surface.
OffscreenRenderBackend::~OffscreenRenderBackend() {
    // The renderer draws into the surface, so it goes first.
    DestroyRenderer();
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace engine
