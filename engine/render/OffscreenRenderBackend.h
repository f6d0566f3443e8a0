// The offscreen backend: an SDL software renderer drawing into a memory surface, for tests and screenshots; it needs no display.
#pragma once

#include <memory>

#include "engine/render/SdlRenderBackend.h"

namespace engine {

class OffscreenRenderBackend final : public SdlRenderBackend {
public:
    // Null (and a log line) when SDL cannot make the surface or the renderer.
    static std::unique_ptr<OffscreenRenderBackend> Create(int width, int height);
    ~OffscreenRenderBackend() override;

    const char* Name() const override { return "offscreen"; }

private:
    OffscreenRenderBackend() = default;
    SDL_Surface* surface_ = nullptr;
};

}  // namespace engine
