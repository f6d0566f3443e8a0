#include "engine/render/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Color PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::size_t row = static_cast<std::size_t>(height - 1 - y);
    const std::size_t i = (row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

SdlRenderBackend::~SdlRenderBackend() { DestroyRenderer(); }

void SdlRenderBackend::Adopt(SDL_Renderer* renderer) {
    renderer_ = renderer;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    text_ = std::make_unique<SdlText>(renderer_);
}

void SdlRenderBackend::DestroyRenderer() {
    text_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

int SdlRenderBackend::Width() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::Height() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderBackend::Clear(Color color) {
    Flush();
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::SetClip(const UiRect* rect) {
    Flush();
    if (!rect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Whole pixels, flipped to SDL's top-down rows.
    const int height = Height();
    const int x0 = static_cast<int>(std::lround(rect->XMin())), x1 = static_cast<int>(std::lround(rect->XMax()));
    const int y0 = static_cast<int>(std::lround(rect->YMin())), y1 = static_cast<int>(std::lround(rect->YMax()));
    const SDL_Rect clip{x0, height - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderBackend::FillTriangles(std::span<const Vertex2D> vertices) {
    const auto height = static_cast<float>(Height());
    for (const Vertex2D& v : vertices) {
        SDL_Vertex s{};
        s.position = {v.position.x, height - v.position.y};
        s.color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)};
        batch_.push_back(s);
    }
}

void SdlRenderBackend::Flush() {
    if (batch_.empty() || !renderer_) return;
    SDL_RenderGeometry(renderer_, nullptr, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
    batch_.clear();
}

void SdlRenderBackend::DrawText(const TextDraw& text) {
    Flush();
    if (text_) text_->Draw(text, Height());
}

void SdlRenderBackend::Present() {
    Flush();
    SDL_RenderPresent(renderer_);
}

bool SdlRenderBackend::ReadPixels(PixelImage& out) {
    Flush();
    out.width = Width();
    out.height = Height();
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    if (out.rgba.empty()) return false;
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) == 0;
}

}  // namespace engine
