#include "comfort/FieldGlyphs.h"

#include <algorithm>
#include <cmath>

#include "comfort/ComfortSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "field/BaseBullet.h"
#include "field/BaseEnemy.h"
#include "field/EnemyBomb.h"
#include "field/EnemyParent.h"

namespace {

// The object's drawn size in world units: its first sprite's, scaled as the object is.
float DrawnSize(const engine::GameObject& object) {
    const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    if (!sprite) return 0.3f;
    const engine::Vector3 scale = object.GetTransform().LossyScale();
    return std::max(sprite->size.x * std::fabs(scale.x), sprite->size.y * std::fabs(scale.y));
}

}  // namespace

void FieldGlyphs::Awake() {
    sortingOrder = kSortingOrder;
    constexpr std::size_t kCrowd = 128;
    enemies_.reserve(kCrowd);
    bullets_.reserve(kCrowd);
    groups_.reserve(16);
}

void FieldGlyphs::Draw(const engine::WorldView& view, engine::DrawList& out) const {
    if (!ComfortSettings::Of(GetWorld()).Glyphs()) return;
    engine::FindObjectsOfType(groups_);
    engine::FindObjectsOfType(enemies_);
    for (const BaseEnemy* enemy : enemies_)
        if (enemy->live) DrawEnemy(view, out, *enemy);
    engine::FindObjectsOfType(bullets_);
    for (const BaseBullet* bullet : bullets_)
        if (bullet->live) DrawBullet(view, out, *bullet);
}

void FieldGlyphs::DrawGlyph(const engine::WorldView& view, engine::DrawList& out, Glyph glyph, engine::Vector3 centre,
                            float height) const {
    const engine::TextureId texture = GlyphArt::Of(GetWorld()).Texture(glyph);
    if (texture == engine::kNoTexture || height <= 0) return;
    const float halfH = height * 0.5f, halfW = halfH * GlyphArt::Aspect(glyph);
    // Upright whatever the object's rotation, so a shape always reads the same way.
    const auto corner = [&](float x, float y) { return view.Project(centre + engine::Vector3{x, y, 0}); };
    out.AddQuad({corner(-halfW, -halfH), corner(halfW, -halfH), corner(halfW, halfH), corner(-halfW, halfH)},
                {1, 1, 1, 1}, texture);
}

bool FieldGlyphs::InGroup(const BaseEnemy& enemy) const {
    for (const EnemyParent* group : groups_)
        for (const EnemyParent::Member& m : group->Members())
            if (m.enemy.Get() == &enemy && m.use == enemy.poolCount) return true;
    return false;
}

void FieldGlyphs::DrawEnemy(const engine::WorldView& view, engine::DrawList& out, const BaseEnemy& enemy) const {
    if (enemy._Colors.empty()) return;
    const float size = DrawnSize(enemy.GetGameObject());
    const engine::Vector3 centre = enemy.GetTransform().Position();
    if (enemy._Colors.size() >= 2) {
        // Each colour's glyph on its own half, apart, unlike the overlapping pair of a mixed colour.
        const float height = size * 0.4f;
        DrawGlyph(view, out, GlyphOf(enemy._Colors[0]), centre + engine::Vector3{-size * 0.25f, 0, 0}, height);
        DrawGlyph(view, out, GlyphOf(enemy._Colors[1]), centre + engine::Vector3{size * 0.25f, 0, 0}, height);
    } else {
        const Glyph glyph = GlyphOf(enemy._Colors[0]);
        // A pair is wider than a single shape: it keeps its height only while it fits the enemy's width.
        const float height = std::min(size * 0.62f, size * 0.92f / GlyphArt::Aspect(glyph));
        DrawGlyph(view, out, glyph, centre, height);
    }
    // Marks at the top right corner, outside the colour's glyph.
    Glyph mark = Glyph::None;
    if (dynamic_cast<const EnemyBomb*>(&enemy)) mark = Glyph::Cross;
    else if (IsSpecialColor(enemy._Colors[0])) mark = Glyph::Diamond;
    else if (InGroup(enemy)) mark = Glyph::Dots;
    if (mark != Glyph::None)
        DrawGlyph(view, out, mark, centre + engine::Vector3{size * 0.5f, size * 0.5f, 0}, size * 0.42f);
}

void FieldGlyphs::DrawBullet(const engine::WorldView& view, engine::DrawList& out, const BaseBullet& bullet) const {
    const Glyph glyph = GlyphOf(bullet._BulletColor);
    const float size = DrawnSize(bullet.GetGameObject());
    // A small primary shot gets a glyph as large as itself, so it stays readable.
    const float height = std::min(std::max(size * 0.8f, 0.18f), size * 1.1f / GlyphArt::Aspect(glyph));
    DrawGlyph(view, out, glyph, bullet.GetTransform().Position(), height);
}

void FieldGlyphs::Reflect(engine::FieldVisitor& v) { ENGINE_FIELD(v, sortingOrder); }
