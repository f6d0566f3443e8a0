/*
 * Fills a draw list for one frame: a black clear, the cameras' renderers from the lowest depth to
 * the highest, then the UI elements over them. Build keeps the list and the texture store in
 * members while it runs, and the drawing methods work through those, so they can be called only
 * from inside it. A clip stays set until the next camera or element replaces it. The piece lists
 * are scratch space shared by world renderers and UI images, so their contents last for one shape
 * at most.
 */
#include "engine/render/FrameDrawer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Drawables.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKinds.h"
#include "engine/ui/UiPass.h"

namespace engine {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A negative size counts as empty too, so code past this test can divide by either side.
bool IsEmpty(const UiRect& r) { return r.width <= 0 || r.height <= 0; }

UiRect ScreenBounds() { return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

Vector2 Identity(Vector2 v) { return v; }

// The largest rectangle of the sprite's aspect centred in `r`.
UiRect FitAspect(const UiRect& r, float aspect) {
    // Returning early also guards the two divisions below.
    if (aspect <= 0 || IsEmpty(r)) return r;
    // Too wide: a 200x100 rectangle with aspect 1 gives w = 100 and moves x by 50.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    // Too tall: a 100x200 rectangle with aspect 2 gives h = 50 and moves y by 75.
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

}  // namespace

void FrameDrawer::Build(World& world, TextureStore& textures, DrawList& out) {
    out_ = &out;
    textures_ = &textures;
    out.Reset();
    // The bands that no camera's viewport covers stay black.
    out.Clear({0, 0, 0, 1});
    const Drawables& drawables = world.Service<Drawables>();
    // Cameras draw in increasing depth; ties keep creation order, the order of the registry.
    const std::span<Camera* const> cameras = drawables.Cameras();
    // Each round looks for the smallest depth strictly above the last one drawn. Depths 0, -1, 0
    // take two rounds: -1 first, then both cameras at 0.
    float depth = -std::numeric_limits<float>::infinity();
    while (true) {
        // The few cameras are taken depth by depth instead of being copied and sorted.
        float next = std::numeric_limits<float>::infinity();
        for (const Camera* camera : cameras)
            if (camera->depth > depth && camera->depth < next) next = camera->depth;
        // Still infinite means that no camera lies above the last depth.
        if (next == std::numeric_limits<float>::infinity()) break;
        for (const Camera* camera : cameras)
            if (camera->depth == next) DrawCamera(*camera, drawables.Renderers());
        depth = next;
    }

    // Starting again at zero lets this frame's texts refill the run lists of the last one.
    textCount_ = 0;
    UiPass& ui = world.Service<UiPass>();
    ui.Run(world);
    DrawUi(ui.Elements());
    out.SetClip(nullptr);
    // Both objects belong to the caller, so no pointer to them is kept past the call.
    out_ = nullptr;
    textures_ = nullptr;
}

void FrameDrawer::DrawCamera(const Camera& camera, std::span<Renderer* const> renderers) {
    const ViewportRect p = camera.PixelRect();
    // A viewport reaching off the screen is cut to what shows: x = -100 with width 400 leaves 0 to
    // 300 on a screen at least that wide.
    const UiRect view = UiRect::Intersect({p.x, p.y, p.width, p.height}, ScreenBounds());
    if (IsEmpty(view)) return;
    out_->SetClip(&view);
    // With other clear flags, what earlier cameras drew here stays visible.
    if (camera.clearFlags == CameraClearFlags::SolidColor) out_->AddRect(view, camera.backgroundColor);
    const CameraShake* shake = camera.GetComponent<CameraShake>();
    // The shake goes into the view as an offset and leaves the camera itself unchanged.
    const WorldView sight{camera, shake ? shake->Offset() : Vector3{}, *textures_, pieces_, spare_, &outlines_};

    order_.clear();
    for (const Renderer* renderer : renderers) {
        if (!camera.DrawsLayer(renderer->GetGameObject().Layer())) continue;
        const float distance = sight.Distance(renderer->SortPoint());
        // Only the sort point is tested, so a renderer across a clip plane is kept or dropped
        // whole at this step.
        if (distance < camera.nearClipPlane || distance > camera.farClipPlane) continue;
        order_.push_back({renderer, renderer->sortingOrder, distance, renderer->GetInstanceID()});
    }
    // Lower sorting order first, then farther first, so nearer ones cover. Order 0 at distances 5
    // and 9 and order 1 at 20 draw as 9, 5, 20. The id settles full ties, which std::sort could
    // otherwise leave in a different order from frame to frame.
    std::sort(order_.begin(), order_.end(), [](const RendererEntry& a, const RendererEntry& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.id < b.id;
    });
    for (const RendererEntry& entry : order_) entry.renderer->Draw(sight, *out_);
}

// The UI pass's list, back to front.
void FrameDrawer::DrawUi(std::span<const UiElement> elements) {
    for (const UiElement& e : elements) {
        if (e.alpha <= 0) continue;
        // The kind bits are what make the casts below valid; a graphic with neither bit draws
        // nothing.
        const std::uint32_t kinds = UiKindsOf(*e.graphic);
        if (kinds & kUiImage) {
            out_->SetClip(&e.clip);
            DrawImage(static_cast<const Image&>(*e.graphic), e);
        } else if (kinds & kUiText) {
            out_->SetClip(&e.clip);
            DrawText(static_cast<const Text&>(*e.graphic), e);
        }
    }
}

void FrameDrawer::DrawImage(const Image& image, const UiElement& e) {
    UiRect screen = e.rect;
    Color color = Multiply(image.color, e.tint);
    color.a *= e.alpha;
    if (color.a <= 0 || IsEmpty(screen)) return;
    // Without a sprite this stays as it is, and the shape is drawn in plain colour.
    TextureId texture = kNoTexture;
    UvRect uv;
    if (const Sprite* sprite = image.sprite.Get()) {
        texture = textures_->Resolve(*sprite);
        // A sprite that cannot be drawn leaves its place empty rather than a block of colour.
        if (texture == kNoTexture) return;
        uv = textures_->UvOf(*sprite, texture);
        // A sliced image leaves here, so its shape and preserveAspect have no effect. With an
        // empty border it goes on as an ordinary image.
        if (image.type == ImageType::Sliced && !sprite->border.IsEmpty()) {
            DrawSliced(screen, color, texture, uv, sprite->border, e.pixelScale);
            return;
        }
        if (image.preserveAspect) {
            const PixelImage& pixels = textures_->Find(texture)->pixels;
            // The aspect is that of the sprite's part of the texture: half the width and the full
            // height of a 256x128 texture is 128x128, so 1.
            const float aspect =
                uv.width * static_cast<float>(pixels.width) / (uv.height * static_cast<float>(pixels.height));
            screen = FitAspect(screen, aspect);
        }
    }
    pieces_.Clear();
    switch (image.shape) {
        case ImageShape::Rect: pieces_.AddRect(screen); break;
        case ImageShape::RoundedRect: {
            // The smaller scale keeps the corners round when the axes differ: radius 10 at scale 2
            // by 1.5 gives 15 pixels.
            const float radius = image.cornerRadius * std::min(e.pixelScale.x, e.pixelScale.y);
            pieces_.AddRoundedRect(screen, radius, CircleSegments(radius * 4));
            break;
        }
        case ImageShape::Circle:
            pieces_.AddEllipse(screen, CircleSegments(std::max(screen.width, screen.height) * 0.5f));
            break;
        case ImageShape::Triangle: pieces_.AddTriangle(screen); break;
    }
    // The fill cuts the finished shape, measured against the rectangle after any aspect fit.
    if (image.type == ImageType::Filled)
        ApplyFill(pieces_, screen,
                  {static_cast<int>(image.fillMethod), image.fillOrigin, image.fillClockwise, image.FillAmount()},
                  spare_);
    // The pieces are already in screen pixels, hence Identity. The whole rectangle is passed with
    // uv, not the bounds of what the fill left.
    out_->AddPieces(pieces_, color, Identity, texture, screen, uv);
}

// Nine parts: the corners keep the border's size (in canvas units, one per sprite pixel), the edges
// stretch along their length and the middle both ways. Borders wider than the image shrink to fit.
void FrameDrawer::DrawSliced(const UiRect& screen, Color color, TextureId texture, UvRect uv,
                             const Sprite::Border& border, Vector2 pixelScale) {
    // DrawImage has already turned away kNoTexture, so the result is used without a test.
    const PixelImage& pixels = textures_->Find(texture)->pixels;
    const auto tw = static_cast<float>(pixels.width), th = static_cast<float>(pixels.height);
    float left = border.left * pixelScale.x, right = border.right * pixelScale.x;
    float bottom = border.bottom * pixelScale.y, top = border.top * pixelScale.y;
    // Both sides shrink by one factor: borders 30 and 10 in a width of 20 become 15 and 5, and the
    // middle column has no width.
    if (left + right > screen.width) {
        const float fit = screen.width / (left + right);
        left *= fit;
        right *= fit;
    }
    if (bottom + top > screen.height) {
        const float fit = screen.height / (bottom + top);
        bottom *= fit;
        top *= fit;
    }
    const float xs[4] = {screen.XMin(), screen.XMin() + left, screen.XMax() - right, screen.XMax()};
    const float ys[4] = {screen.YMin(), screen.YMin() + bottom, screen.YMax() - top, screen.YMax()};
    // These use the border in sprite pixels, not the shrunk sizes, so a squeezed corner still
    // shows its whole picture. A left border of 16 in a 64-pixel texture ends 0.25 past uv.x.
    const float us[4] = {uv.x, uv.x + border.left / tw, uv.x + uv.width - border.right / tw, uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + border.bottom / th, uv.y + uv.height - border.top / th, uv.y + uv.height};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            out_->AddRect({xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]}, color, texture,
                          {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]});
}

void FrameDrawer::DrawText(const Text& text, const UiElement& e) {
    // Growing the outer vector moves the inner ones but not their storage, so runs filled earlier
    // in the frame keep their addresses.
    if (textCount_ == runs_.size()) runs_.emplace_back();
    std::vector<TextRun>& runs = runs_[textCount_++];
    text.Runs(runs);
    if (runs.empty() || IsEmpty(e.rect)) return;
    const float pixelSize = static_cast<float>(text.fontSize) * e.pixelScale.y;
    if (pixelSize < 1) return;
    Color tint = e.tint;
    tint.a *= e.alpha;
    TextDraw draw;
    draw.runs = runs;
    draw.rect = e.rect;
    draw.font = text.font;
    draw.pixelSize = pixelSize;
    draw.style = text.fontStyle;
    draw.alignment = text.alignment;
    // Spacing is in hundredths of the font size: 5 at 40 pixels gives 2 pixels.
    draw.characterSpacing = text.characterSpacing / 100.0f * pixelSize;
    draw.lineSpacing = text.lineSpacing;
    draw.tint = tint;
    out_->AddText(draw);
}

}  // namespace engine
