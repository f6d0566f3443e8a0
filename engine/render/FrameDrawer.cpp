#include "engine/render/FrameDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/ParticleRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPass.h"

namespace engine {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool IsEmpty(const UiRect& r) { return r.width <= 0 || r.height <= 0; }

UiRect ScreenBounds() { return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

}  // namespace

void FrameDrawer::Draw(World& world, RenderBackend& target) {
    target_ = &target;
    clipSet_ = false;
    Collect(world);
    target.SetClip(nullptr);
    // The bands that no camera's viewport covers stay black.
    target.Clear({0, 0, 0, 1});
    for (const Camera* camera : cameras_) DrawCamera(*camera);
    UiPass& ui = world.Service<UiPass>();
    ui.Run(world);
    DrawUi(ui.Elements());
    target.SetClip(nullptr);
    target_ = nullptr;
}

void FrameDrawer::Collect(World& world) {
    cameras_.clear();
    sprites_.clear();
    for (Component* c : world.LiveComponents()) {
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) sprites_.push_back(sprite);
        else if (const auto* camera = dynamic_cast<const Camera*>(c)) cameras_.push_back(camera);
    }
    const auto systems = world.Service<ParticleRegistry>().Systems();
    particles_.assign(systems.begin(), systems.end());
    std::sort(particles_.begin(), particles_.end(), [](const ParticleSystem* a, const ParticleSystem* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->GetInstanceID() < b->GetInstanceID();
    });
    // Ties keep creation order.
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void FrameDrawer::UseClip(const UiRect& clip) {
    if (clipSet_ && clip == clip_) return;
    target_->SetClip(&clip);
    clip_ = clip;
    clipSet_ = true;
}

template <class Project>
void FrameDrawer::Emit(const ConvexPieces& pieces, Color color, Project project) {
    if (color.a <= 0) return;
    vertices_.clear();
    for (int i = 0; i < pieces.Count(); ++i) {
        const std::span<const Vector2> piece = pieces.Piece(i);
        // Fanned from the centre, moved off the axes of the corners by a hundredth of a pixel: SDL's
        // software renderer fills two triangles that make an axis-aligned rectangle as a rectangle of
        // whole pixels, which would leave seams beside the neighbouring triangles.
        Vector2 centre;
        for (const Vector2 p : piece) centre += p;
        const Vector2 middle = project(centre / static_cast<float>(piece.size())) + Vector2{0.0137f, 0.0071f};
        Vector2 previous = project(piece.back());
        for (const Vector2 p : piece) {
            const Vector2 current = project(p);
            vertices_.push_back({middle, color});
            vertices_.push_back({previous, color});
            vertices_.push_back({current, color});
            previous = current;
        }
    }
    if (!vertices_.empty()) target_->FillTriangles(vertices_);
}

void FrameDrawer::DrawCamera(const Camera& camera) {
    const ViewportRect p = camera.PixelRect();
    const UiRect view = UiRect::Intersect({p.x, p.y, p.width, p.height}, ScreenBounds());
    if (IsEmpty(view)) return;
    UseClip(view);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        pieces_.Clear();
        pieces_.AddRect(view);
        Emit(pieces_, camera.backgroundColor, [](Vector2 v) { return v; });
    }
    // A shake moves the view, never the camera's transform.
    const CameraShake* shake = camera.GetComponent<CameraShake>();
    const Vector3 viewOffset = shake ? shake->Offset() : Vector3{};

    order_.clear();
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const SpriteRenderer* sprite = sprites_[i];
        if (!camera.DrawsLayer(sprite->GetGameObject().Layer())) continue;
        const float distance = camera.WorldToScreenPoint(sprite->GetTransform().Position() - viewOffset).z;
        if (distance < camera.nearClipPlane || distance > camera.farClipPlane) continue;
        order_.push_back({sprite, distance, i});
    }
    std::sort(order_.begin(), order_.end(), [](const SpriteEntry& a, const SpriteEntry& b) {
        if (a.sprite->sortingOrder != b.sprite->sortingOrder) return a.sprite->sortingOrder < b.sprite->sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.order < b.order;
    });
    for (const SpriteEntry& entry : order_) DrawSprite(*entry.sprite, camera, viewOffset);
    // Effects lie over the sprites, in their sorting order.
    for (const ParticleSystem* system : particles_) {
        vertices_.clear();
        system->AppendTriangles(camera, viewOffset, vertices_);
        if (!vertices_.empty()) target_->FillTriangles(vertices_);
    }
}

void FrameDrawer::DrawSprite(const SpriteRenderer& sprite, const Camera& camera, Vector3 viewOffset) {
    const Transform& t = sprite.GetTransform();
    const Vector3 scale = t.LossyScale();
    const float w = sprite.size.x * std::fabs(scale.x), h = sprite.size.y * std::fabs(scale.y);
    if (w <= 0 || h <= 0) return;
    const Vector3 position = t.Position() - viewOffset;
    const Quaternion rotation = t.Rotation();
    // The shape lies in the object's own plane, so perspective and rotation both apply to its outline.
    const auto project = [&](Vector2 local) {
        return camera.WorldToScreenPoint(position + rotation * Vector3{local.x, local.y, 0}).XY();
    };
    const UiRect local{-w * 0.5f, -h * 0.5f, w, h};
    const float radiusPixels = std::max((project({w * 0.5f, 0}) - project({0, 0})).Length(),
                                        (project({0, h * 0.5f}) - project({0, 0})).Length());
    const int segments = CircleSegments(radiusPixels);
    const float band = std::clamp(sprite.thickness, 0.0f, 1.0f) * std::min(w, h);

    pieces_.Clear();
    switch (sprite.shape) {
        case SpriteShape::Circle: pieces_.AddEllipse(local, segments); break;
        case SpriteShape::Square: pieces_.AddRect(local); break;
        case SpriteShape::Diamond: pieces_.AddDiamond(local); break;
        case SpriteShape::Triangle: pieces_.AddTriangle(local); break;
        case SpriteShape::Ring: pieces_.AddRing(local, band, segments); break;
        case SpriteShape::RoundedSquare: pieces_.AddRoundedRect(local, band, segments); break;
    }
    if (!sprite.twoColor) {
        Emit(pieces_, sprite.color, project);
        return;
    }
    half_ = pieces_;
    pieces_.ClipHalfPlane({0, 0}, {-1, 0});
    half_.ClipHalfPlane({0, 0}, {1, 0});
    Emit(pieces_, sprite.color, project);
    Emit(half_, sprite.secondColor, project);
}

// The UI pass's list, back to front.
void FrameDrawer::DrawUi(const std::vector<UiElement>& elements) {
    for (const UiElement& e : elements) {
        if (e.alpha <= 0) continue;
        if (const auto* image = dynamic_cast<const Image*>(e.graphic)) {
            UseClip(e.clip);
            DrawImage(*image, e);
        } else if (const auto* text = dynamic_cast<const Text*>(e.graphic)) {
            UseClip(e.clip);
            DrawText(*text, e);
        }
    }
}

void FrameDrawer::DrawImage(const Image& image, const UiElement& e) {
    const UiRect screen = e.rect;
    Color color = Multiply(image.color, e.tint);
    color.a *= e.alpha;
    if (color.a <= 0 || IsEmpty(screen)) return;
    pieces_.Clear();
    switch (image.shape) {
        case ImageShape::Rect: pieces_.AddRect(screen); break;
        case ImageShape::RoundedRect: {
            const float radius = image.cornerRadius * std::min(e.pixelScale.x, e.pixelScale.y);
            pieces_.AddRoundedRect(screen, radius, CircleSegments(radius * 4));
            break;
        }
        case ImageShape::Circle:
            pieces_.AddEllipse(screen, CircleSegments(std::max(screen.width, screen.height) * 0.5f));
            break;
        case ImageShape::Triangle: pieces_.AddTriangle(screen); break;
    }
    if (image.type == ImageType::Filled)
        ApplyFill(pieces_, screen,
                  {static_cast<int>(image.fillMethod), image.fillOrigin, image.fillClockwise, image.FillAmount()},
                  scratch_);
    Emit(pieces_, color, [](Vector2 v) { return v; });
}

void FrameDrawer::DrawText(const Text& text, const UiElement& e) {
    text.Runs(runs_);
    if (runs_.empty() || IsEmpty(e.rect)) return;
    const float pixelSize = static_cast<float>(text.fontSize) * e.pixelScale.y;
    if (pixelSize < 1) return;
    Color tint = e.tint;
    tint.a *= e.alpha;
    TextDraw draw;
    draw.runs = runs_;
    draw.rect = e.rect;
    draw.font = text.font;
    draw.pixelSize = pixelSize;
    draw.style = text.fontStyle;
    draw.alignment = text.alignment;
    draw.characterSpacing = text.characterSpacing / 100.0f * pixelSize;
    draw.lineSpacing = text.lineSpacing;
    draw.tint = tint;
    target_->DrawText(draw);
}

}  // namespace engine
