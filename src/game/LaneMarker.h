// Shows the keyboard player the lane the keys have chosen: a thin column in the accent colour, edged in
// the field's dark so it reads on every colour, from where the key shot starts up the field. It appears
// once a lane or colour key was used (a touch or click hides it again), and only while the shot strips
// take touches: never while the UI is locked, the game paused, or in a scene without strips.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

class TouchBulletButtonGroup;

class LaneMarker : public engine::Renderer {
    ENGINE_COMPONENT(LaneMarker)

    // Over the field's sprites and particles, under the colour-blind glyphs.
    static constexpr int kSortingOrder = 900;

    // The column's core and its edges, and their widths in screen pixels.
    engine::Color color{0.333f, 0.902f, 1.0f, 0.9f};
    engine::Color edgeColor{0.051f, 0.059f, 0.090f, 0.85f};
    float width = 4;
    float edgeWidth = 2;

    // The screen x of the marked lane, where the key shot starts; none while no marker shows.
    std::optional<float> MarkedX() const;

    void Draw(const engine::WorldView& view, engine::DrawList& out) const override;
    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    // Follows the keys and touches of every frame, drawn or not.
    void Update() override;

private:
    // The strip whose touch the key shot goes through, while one takes touches; null otherwise.
    const TouchBulletButtonGroup* Strip() const;

    mutable std::vector<TouchBulletButtonGroup*> strips_;
};
