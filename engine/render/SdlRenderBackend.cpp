/*
 * Walks a draw list in order and turns each command into SDL calls, flipping positions and texture
 * rows from bottom-up to SDL's top-down. Submit sends triangles through DrawTriangles,
 * DrawVertices and DrawBatch, the last two open to subclasses, and texts to SdlText. Textures are
 * copied to SDL on first use and refreshed when the store's version changes; the copies belong to
 * one store and one renderer, and are dropped with either. When recording is on, the calls are
 * also written down in SDL's pixels and bytes.
 */
#include "engine/render/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/TextureStore.h"

namespace engine {
namespace {

// The same colour bit for bit, in two words.
bool SameBits(const Color& a, const Color& b) {
    // Equal values with different bits, such as 0 and -0, count as different here; that costs
    // ToSdl one more conversion and changes no pixel.
    static_assert(sizeof(Color) == 16);
    std::uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, &a, 8);
    std::memcpy(&a1, reinterpret_cast<const char*>(&a) + 8, 8);
    std::memcpy(&b0, &b, 8);
    std::memcpy(&b1, reinterpret_cast<const char*>(&b) + 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

// A clip command's rectangle in SDL's whole pixels, rows from the top of a target `height` high.
SDL_Rect ClipPixels(const UiRect& r, int height) {
    // The edges are rounded, not the size, so rectangles that share an edge still meet. On a
    // target 100 high, x from 10.4 to 20.6 and y from 5 to 25 give x 10, y 75, width 11, height
    // 20.
    const int x0 = static_cast<int>(std::lround(r.XMin())), x1 = static_cast<int>(std::lround(r.XMax()));
    const int y0 = static_cast<int>(std::lround(r.YMin())), y1 = static_cast<int>(std::lround(r.YMax()));
    // A rectangle turned inside out becomes an empty one instead of getting a negative size.
    return {x0, height - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Whether the commands after the clear at `index` paint every pixel of a `width` by `height`
// target opaque before anything else draws, so that the clear cannot show: a clip, when one comes
// first, takes in the whole target, and the triangles after it begin with an untextured quad of
// opaque corners over all of it (a camera's background).
bool ClearIsHidden(const DrawList& list, std::size_t index, int width, int height) {
    // Each doubt below answers false, which costs only a clear that is painted over; a wrong true
    // would leave old pixels showing.
    const std::span<const DrawCommand> commands = list.Commands();
    std::size_t next = index + 1;
    if (next < commands.size() && commands[next].op == DrawOp::Clip) {
        const SDL_Rect clip = ClipPixels(commands[next].clip, height);
        // A clip command that lifts the clip passes, whatever its rectangle holds.
        if (commands[next].clipped && (clip.x > 0 || clip.y > 0 || clip.x + clip.w < width || clip.y + clip.h < height))
            return false;
        ++next;
    }
    if (next >= commands.size() || commands[next].op != DrawOp::Triangles || commands[next].texture != kNoTexture)
        return false;
    const std::span<const Vertex2D> v = list.VerticesOf(commands[next]);
    if (v.size() < 6) return false;
    // Only alpha matters, since an opaque quad hides the clear in any colour; it is tested as the
    // byte that gets drawn.
    for (std::size_t i = 0; i < 6; ++i)
        if (ColourByte(v[i].color.a) != 255) return false;
    // Two triangles (a, b, c) and (a, c, d) of an upright rectangle: a and c opposite corners, b
    // and d the other two, within reach of the filler (it drops corners a million pixels away).
    const Vector2 a = v[0].position, b = v[1].position, c = v[2].position, d = v[5].position;
    // Exact comparison is meant: a corner off by a fraction could leave a gap along the diagonal.
    const auto same = [](Vector2 p, Vector2 q) { return p.x == q.x && p.y == q.y; };
    if (!same(v[3].position, a) || !same(v[4].position, c)) return false;
    // For a 100 by 50 target, a (0, 0), b (0, 50), c (100, 50), d (100, 0) matches the first form;
    // the second is the same rectangle wound the other way. A turned or skewed quad matches
    // neither.
    const bool upright = (same(b, {a.x, c.y}) && same(d, {c.x, a.y})) || (same(b, {c.x, a.y}) && same(d, {a.x, c.y}));
    constexpr float kReach = 65536;
    const float left = std::min(a.x, c.x), right = std::max(a.x, c.x), bottom = std::min(a.y, c.y), top = std::max(a.y, c.y);
    return upright && left <= 0 && bottom <= 0 && right >= static_cast<float>(width) && top >= static_cast<float>(height) &&
           left > -kReach && bottom > -kReach && right < kReach && top < kReach;
}

}  // namespace

Color PixelImage::At(int x, int y) const {
    // Points outside the image read as transparent black.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // y counts from the bottom while rows are stored from the top: in an image 4 wide and 3 high,
    // (1, 0) lies in row 2, at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t row = static_cast<std::size_t>(height - 1 - y);
    const std::size_t i = (row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

SdlRenderBackend::~SdlRenderBackend() { DestroyRenderer(); }

// The text object outlives a change of renderer, so pointers from Measurer stay good and glyphs
// packed under a null renderer are uploaded once a real one comes.
void SdlRenderBackend::Adopt(SDL_Renderer* renderer) {
    renderer_ = renderer;
    // Untextured triangles blend by the renderer's own mode; textures carry theirs, set in
    // TextureOf.
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (text_) text_->SetRenderer(renderer_);
    else text_ = std::make_unique<SdlText>(renderer_);
}

void SdlRenderBackend::DestroyRenderer() {
    // SDL textures belong to their renderer and are freed with it, so the cached ones and the
    // glyph pages must go first. All pointers end up null, so a second call does nothing.
    DropTextures();
    text_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void SdlRenderBackend::DropTextures() {
    for (CachedTexture& t : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    textures_.clear();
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

void SdlRenderBackend::Submit(const DrawList& commands, const TextureStore& textures) {
    if (!renderer_) return;
    // Ids are only meaningful within one store, so a different store empties the cache before any
    // id is looked up.
    if (store_ != &textures) {
        DropTextures();
        store_ = &textures;
    }
    const int width = Width(), height = Height();
    // A clip left from elsewhere must not cut this list; clipped_ is reset with it so that
    // subclasses see the same state.
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    const std::span<const DrawCommand> list = commands.Commands();
    for (std::size_t index = 0; index < list.size(); ++index) {
        const DrawCommand& command = list[index];
        switch (command.op) {
            case DrawOp::Clear: {
                const Uint8 r = ColourByte(command.color.r), g = ColourByte(command.color.g), b = ColourByte(command.color.b),
                            a = ColourByte(command.color.a);
                if (!SkipsHiddenClears() || !ClearIsHidden(commands, index, width, height)) ClearTarget(r, g, b, a);
                // A clear that was left out is recorded all the same, so backends that differ only
                // in skipping record equal lists.
                if (record_) {
                    SdlCall& call = record_->emplace_back();
                    call.kind = SdlCall::Kind::Clear;
                    call.r = r, call.g = g, call.b = b, call.a = a;
                }
                break;
            }
            case DrawOp::Clip: SetClip(command, height); break;
            case DrawOp::Triangles: DrawTriangles(commands, command, textures, height); break;
            case DrawOp::Text: {
                const TextDraw text = commands.TextOf(command);
                if (text_) text_->Draw(text, height);
                if (record_) {
                    SdlCall& call = record_->emplace_back();
                    call.kind = SdlCall::Kind::Text;
                    for (const TextRun& run : text.runs) call.text += run.text;
                }
                break;
            }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderBackend::SetClip(const DrawCommand& command, int height) {
    // Stays all zeros when the clip is lifted, so clip_ and the recorded call hold no stale
    // rectangle.
    SDL_Rect clip{};
    // Whole pixels, flipped to SDL's top-down rows.
    if (command.clipped) clip = ClipPixels(command.clip, height);
    SDL_RenderSetClipRect(renderer_, command.clipped ? &clip : nullptr);
    clipped_ = command.clipped;
    clip_ = clip;
    if (record_) {
        SdlCall& call = record_->emplace_back();
        call.kind = SdlCall::Kind::Clip;
        call.clipped = command.clipped;
        call.x = clip.x, call.y = clip.y, call.width = clip.w, call.height = clip.h;
    }
}

void SdlRenderBackend::DrawTriangles(const DrawList& commands, const DrawCommand& command, const TextureStore& textures,
                                     int height) {
    // A texture that is gone draws nothing rather than solid blocks.
    if (command.texture != kNoTexture && !textures.Find(command.texture)) return;
    const std::span<const Vertex2D> vertices = commands.VerticesOf(command);
    // A batch that could not be drawn is not recorded either.
    if (vertices.empty() || !DrawVertices(vertices, height, command.texture, textures)) return;
    if (record_) {
        // Converted again because an overridden DrawVertices need not have filled batch_.
        ToSdl(vertices, height);
        SdlCall& call = record_->emplace_back();
        call.kind = SdlCall::Kind::Geometry;
        call.texture = command.texture;
        for (const SDL_Vertex& s : batch_)
            call.corners.push_back({s.position.x, s.position.y, s.color.r, s.color.g, s.color.b, s.color.a,
                                    s.tex_coord.x, s.tex_coord.y});
    }
}

bool SdlRenderBackend::DrawVertices(std::span<const Vertex2D> vertices, int height, TextureId id,
                                    const TextureStore& textures) {
    ToSdl(vertices, height);
    return DrawBatch(batch_, id, textures);
}

void SdlRenderBackend::ToSdl(std::span<const Vertex2D> vertices, int height) {
    const auto h = static_cast<float>(height);
    // The buffer is kept between batches, so its memory is reused; each call overwrites the
    // vertices of the one before.
    batch_.resize(vertices.size());
    SDL_Vertex* out = batch_.data();
    // Shapes and quads give every corner one colour: it is turned into bytes once a run (told
    // by its bits, which are the same for the same colour made the same way).
    Color last = vertices.empty() ? Color{} : vertices.front().color;
    SDL_Color bytes{ColourByte(last.r), ColourByte(last.g), ColourByte(last.b), ColourByte(last.a)};
    for (const Vertex2D& v : vertices) {
        if (!SameBits(v.color, last)) {
            last = v.color;
            bytes = {ColourByte(last.r), ColourByte(last.g), ColourByte(last.b), ColourByte(last.a)};
        }
        // On a target 100 high, y 30 from the bottom becomes 70 from the top.
        out->position = {v.position.x, h - v.position.y};
        out->color = bytes;
        // SDL's texture rows run from the top.
        out->tex_coord = {v.uv.x, 1 - v.uv.y};
        ++out;
    }
}

void SdlRenderBackend::ClearTarget(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    SDL_RenderClear(renderer_);
}

bool SdlRenderBackend::DrawBatch(std::span<const SDL_Vertex> batch, TextureId id, const TextureStore& textures) {
    // A missing texture fails here, because a null texture would make SDL draw the triangles in
    // plain colour.
    SDL_Texture* texture = id == kNoTexture ? nullptr : TextureOf(id, textures);
    if (id != kNoTexture && !texture) return false;
    // Without an index list SDL takes the vertices three by three, one triangle each.
    SDL_RenderGeometry(renderer_, texture, batch.data(), static_cast<int>(batch.size()), nullptr, 0);
    return true;
}

SDL_Texture* SdlRenderBackend::TextureOf(TextureId id, const TextureStore& textures) {
    const TextureData* data = textures.Find(id);
    if (!data) return nullptr;
    // An id is one more than its slot: id 3 lives in textures_[2]. The resize may move the
    // entries, so the reference is taken after it. DrawBatch keeps kNoTexture from getting here.
    if (textures_.size() < id) textures_.resize(id);
    CachedTexture& cached = textures_[id - 1];
    if (cached.texture && cached.version == data->version) return cached.texture;
    int w = 0, h = 0;
    // A changed picture of the same size is written into the existing texture; only a new size
    // needs a new texture.
    if (cached.texture) SDL_QueryTexture(cached.texture, nullptr, nullptr, &w, &h);
    const PixelImage& pixels = data->pixels;
    if (cached.texture && (w != pixels.width || h != pixels.height)) {
        SDL_DestroyTexture(cached.texture);
        cached.texture = nullptr;
    }
    if (!cached.texture) {
        cached.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
        // The slot stays empty, so the next draw with this id tries again.
        if (!cached.texture) return nullptr;
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(cached.texture, nullptr, pixels.rgba.data(), pixels.width * 4);
    // Noted after the upload, so later draws of this version return early above.
    cached.version = data->version;
    return cached.texture;
}

void SdlRenderBackend::Present() { SDL_RenderPresent(renderer_); }

bool SdlRenderBackend::ReadPixels(PixelImage& out) {
    out.width = Width();
    out.height = Height();
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    // Without a renderer, or with a target of no size, there is nothing to read.
    if (out.rgba.empty()) return false;
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) == 0;
}

}  // namespace engine
