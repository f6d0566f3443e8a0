// The drawing of each frame: the backend frames go to, the render phase of the frame loop, and screen captures to PNG files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextureStore.h"

namespace engine {

class RenderService final : public WorldService {
public:
    explicit RenderService(World& world);
    ~RenderService() override;

    static RenderService& Of(World& world) { return world.Service<RenderService>(); }

    // The backend frames are drawn to; the none backend, the default, draws nothing.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& Backend() { return *backend_; }
    // The pictures draw commands refer to; they live as long as the world.
    TextureStore& Textures() { return textures_; }

    // The frame's draw commands as the world stands, at the screen's size, without drawing them.
    const DrawList& BuildFrame(World& world);

    // The render phase: draws the frame to the backend and shows it, then writes the captures asked for.
    void Render(World& world);

    // Writes this frame, once drawn, to a PNG file: `width` by `height` pixels (0 for the screen's size),
    // drawn offscreen whenever the backend draws nothing or its size differs. The path is used as given.
    void RequestCapture(std::string path, int width = 0, int height = 0);
    bool HasPendingCapture() const { return !captures_.empty(); }
    // Draws the world as it stands offscreen and writes it at once; false (and a log line) on failure.
    bool CaptureNow(World& world, const std::string& path, int width = 0, int height = 0);
    // Draws the world as it stands into `out` through an offscreen target; the screen reads as that size meanwhile.
    bool DrawOffscreen(World& world, int width, int height, PixelImage& out);

    int CapturesWritten() const { return written_; }
    int CapturesFailed() const { return failed_; }

private:
    struct CaptureRequest {
        std::string path;
        int width;
        int height;
    };

    World& world_;
    std::unique_ptr<RenderBackend> backend_;
    // Kept for the next capture of the same size.
    std::unique_ptr<RenderBackend> offscreen_;
    FrameDrawer drawer_;
    TextureStore textures_;
    DrawList commands_;
    std::vector<CaptureRequest> captures_;
    PixelImage pixels_;
    int written_ = 0;
    int failed_ = 0;
};

// The game-facing call: the current frame goes to a PNG file once it is drawn.
class ScreenCapture {
public:
    static void CaptureScreenshot(std::string path) {
        RenderService::Of(World::Current()).RequestCapture(std::move(path));
    }
};

}  // namespace engine
