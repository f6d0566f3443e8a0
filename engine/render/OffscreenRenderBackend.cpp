#include "engine/render/OffscreenRenderBackend.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<OffscreenRenderBackend> OffscreenRenderBackend::Create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("offscreen drawing: the size " + std::to_string(width) + "x" + std::to_string(height) + " is empty");
        return nullptr;
    }
    std::unique_ptr<OffscreenRenderBackend> backend(new OffscreenRenderBackend());
    backend->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = backend->surface_ ? SDL_CreateSoftwareRenderer(backend->surface_) : nullptr;
    if (!renderer) {
        Log::Error(std::string("offscreen drawing: SDL could not make a software renderer (") + SDL_GetError() + ")");
        return nullptr;
    }
    backend->Adopt(renderer);
    return backend;
}

OffscreenRenderBackend::~OffscreenRenderBackend() {
    // The renderer draws into the surface, so it goes first.
    DestroyRenderer();
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace engine
