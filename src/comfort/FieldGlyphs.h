// Draws the colour-blind glyphs over every shot and enemy of the field while the option is on: the colour's shape (two on a two-colour enemy), and a mark on special enemies, bombs and group members.
#pragma once

#include <vector>

#include "comfort/GlyphArt.h"
#include "engine/render/Renderer.h"

class BaseBullet;
class BaseEnemy;
class EnemyParent;

// One renderer for the whole field, drawn over everything else the field camera shows, so a glyph is
// never hidden by a neighbour's sprite or a burst of particles. It lives on the persistent comfort object.
class FieldGlyphs : public engine::Renderer {
    ENGINE_COMPONENT(FieldGlyphs)

    // Drawn after every sprite and particle system of the field.
    static constexpr int kSortingOrder = 1000;

    void Draw(const engine::WorldView& view, engine::DrawList& out) const override;
    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void DrawEnemy(const engine::WorldView& view, engine::DrawList& out, const BaseEnemy& enemy) const;
    void DrawBullet(const engine::WorldView& view, engine::DrawList& out, const BaseBullet& bullet) const;
    // `glyph` centred on `centre`, `height` world units high.
    void DrawGlyph(const engine::WorldView& view, engine::DrawList& out, Glyph glyph, engine::Vector3 centre,
                   float height) const;
    bool InGroup(const BaseEnemy& enemy) const;

    // Lists filled each frame; they keep their room, so steady frames allocate nothing.
    mutable std::vector<BaseEnemy*> enemies_;
    mutable std::vector<BaseBullet*> bullets_;
    mutable std::vector<EnemyParent*> groups_;
};
