/*
 * Builds each frame's draw list from the world and submits it to the backend, then serves the
 * queued captures before the frame is presented. DrawOffscreen serves CaptureNow as well as queued
 * captures that the backend cannot supply; it gives the world's screen the target's size while the
 * list is built. All captures share one pixel buffer, and the two counters record how each one
 * ended.
 */
#include "engine/render/RenderService.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/OffscreenRenderBackend.h"
#include "engine/render/PngFile.h"
#include "engine/ui/UiPass.h"

namespace engine {

RenderService::RenderService(World& world) : world_(world), backend_(std::make_unique<NullRenderBackend>()) {}
RenderService::~RenderService() = default;

void RenderService::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // Null becomes the none backend, so backend_ is never null and the other methods use it
    // unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
    // The UI lays texts out in the fonts they are drawn with.
    world_.Service<UiPass>().SetTextMeasurer(backend_->Measurer());
}

void RenderService::Render(World& world) {
    const bool draws = backend_->Draws();
    if (draws) backend_->Submit(BuildFrame(world), textures_);
    if (!captures_.empty()) {
        // Taken before Present: a window's back buffer is undefined afterwards.
        for (const CaptureRequest& c : captures_) {
            const ScreenState& screen = world.Service<ScreenState>();
            const int w = c.width > 0 ? c.width : screen.width, h = c.height > 0 ? c.height : screen.height;
            bool ok = false;
            // With a 1280 by 720 backend and screen, a request of 0 by 0 reads back the frame just
            // submitted, while 640 by 360 is drawn again offscreen.
            if (draws && w == backend_->Width() && h == backend_->Height())
                ok = backend_->ReadPixels(pixels_) && WritePng(c.path, pixels_);
            else
                ok = DrawOffscreen(world, w, h, pixels_) && WritePng(c.path, pixels_);
            ok ? ++written_ : ++failed_;
        }
        captures_.clear();
    }
    if (draws) backend_->Present();
}

const DrawList& RenderService::BuildFrame(World& world) {
    drawer_.Build(world, textures_, commands_);
    return commands_;
}

void RenderService::RequestCapture(std::string path, int width, int height) {
    captures_.push_back({std::move(path), width, height});
}

bool RenderService::CaptureNow(World& world, const std::string& path, int width, int height) {
    const ScreenState& screen = world.Service<ScreenState>();
    const int w = width > 0 ? width : screen.width, h = height > 0 ? height : screen.height;
    const bool ok = DrawOffscreen(world, w, h, pixels_) && WritePng(path, pixels_);
    ok ? ++written_ : ++failed_;
    return ok;
}

bool RenderService::DrawOffscreen(World& world, int width, int height, PixelImage& out) {
    if (!offscreen_ || offscreen_->Width() != width || offscreen_->Height() != height) {
        // The old target goes before the new one is made, so the two are not held together. After
        // a failure the pointer stays null and the next call tries again.
        offscreen_.reset();
        offscreen_ = OffscreenRenderBackend::Create(width, height);
        if (!offscreen_) return false;
    }
    // Canvases and viewports lay out for the target's size while it is drawn.
    ScreenState& screen = world.Service<ScreenState>();
    const int screenWidth = screen.width, screenHeight = screen.height;
    screen.width = width;
    screen.height = height;
    offscreen_->Submit(BuildFrame(world), textures_);
    screen.width = screenWidth;
    screen.height = screenHeight;
    return offscreen_->ReadPixels(out);
}

}  // namespace engine
