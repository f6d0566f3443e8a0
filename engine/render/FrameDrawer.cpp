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
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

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
    for (const Canvas* canvas : canvases_) DrawCanvas(*canvas);
    target.SetClip(nullptr);
    target_ = nullptr;
}

void FrameDrawer::Collect(World& world) {
    cameras_.clear();
    sprites_.clear();
    canvases_.clear();
    tints_.clear();
    for (Component* c : world.LiveComponents()) {
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) sprites_.push_back(sprite);
        else if (const auto* camera = dynamic_cast<const Camera*>(c)) cameras_.push_back(camera);
        else if (const auto* canvas = dynamic_cast<const Canvas*>(c); canvas && canvas->IsRootCanvas()) canvases_.push_back(canvas);
        else if (const auto* button = dynamic_cast<const Button*>(c); button && button->targetGraphic)
            tints_.emplace_back(button->targetGraphic.Get(), button->CurrentTint());
    }
    const auto systems = world.Service<ParticleRegistry>().Systems();
    particles_.assign(systems.begin(), systems.end());
    std::sort(particles_.begin(), particles_.end(), [](const ParticleSystem* a, const ParticleSystem* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->GetInstanceID() < b->GetInstanceID();
    });
    // Ties keep creation order.
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Ties: the canvas made later lies in front, as the event system hits it first.
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->GetInstanceID() < b->GetInstanceID();
    });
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

void FrameDrawer::DrawCanvas(const Canvas& canvas) {
    const UiRect clip = UiRect::Intersect(canvas.PixelRect(), ScreenBounds());
    if (IsEmpty(clip)) return;
    const Transform& root = canvas.GetTransform();
    WalkUi(root, SpaceOf(root), CanvasGroup::State{}, clip);
}

// In hierarchy order: an object's graphics, then its children, so later siblings and children lie on top.
void FrameDrawer::WalkUi(const Transform& t, const RectSpace& space, CanvasGroup::State groups, UiRect clip) {
    const GameObject& object = t.GetGameObject();
    groups = CanvasGroup::Combine(groups, object);
    const UiRect screen = space.ScreenRect();
    if (groups.alpha > 0) {
        for (const auto& c : object.Components()) {
            if (!c->Enabled() || c->IsDestroyPending()) continue;
            if (const auto* image = dynamic_cast<const Image*>(c.get())) {
                UseClip(clip);
                DrawImage(*image, space, screen, groups.alpha);
            } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
                UseClip(clip);
                DrawText(*text, space, screen, groups.alpha);
            }
        }
    }
    if (const auto* mask = object.GetComponent<RectMask2D>(); mask && mask->Enabled()) clip = UiRect::Intersect(clip, screen);
    if (IsEmpty(clip)) return;
    for (const Transform* child : t.Children())
        if (child->GetGameObject().ActiveSelf()) WalkUi(*child, ChildSpace(space, *child), groups, clip);
}

Color FrameDrawer::TintOf(const Graphic& graphic) const {
    for (const auto& [target, tint] : tints_)
        if (target == &graphic) return tint;
    return {1, 1, 1, 1};
}

void FrameDrawer::DrawImage(const Image& image, const RectSpace& space, UiRect screen, float alpha) {
    Color color = Multiply(image.color, TintOf(image));
    color.a *= alpha;
    if (color.a <= 0 || IsEmpty(screen)) return;
    pieces_.Clear();
    switch (image.shape) {
        case ImageShape::Rect: pieces_.AddRect(screen); break;
        case ImageShape::RoundedRect: {
            const float scale = space.canvas ? space.canvas->ScaleFactor() : 1.0f;
            const float radius = image.cornerRadius * scale * std::min(std::fabs(space.scale.x), std::fabs(space.scale.y));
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

void FrameDrawer::DrawText(const Text& text, const RectSpace& space, UiRect screen, float alpha) {
    text.Runs(runs_);
    if (runs_.empty() || IsEmpty(screen)) return;
    const float scale = (space.canvas ? space.canvas->ScaleFactor() : 1.0f) * std::fabs(space.scale.y);
    const float pixelSize = static_cast<float>(text.fontSize) * scale;
    if (pixelSize < 1) return;
    Color tint = TintOf(text);
    tint.a *= alpha;
    TextDraw draw;
    draw.runs = runs_;
    draw.rect = screen;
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
