// The colour-blind glyphs: which shapes stand for each colour and special enemy, and their anti-aliased pictures (a dark shape in a light outline) in the world's texture store.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Sprite.h"
#include "field/BulletColors.h"

// Red a triangle, green a square, blue a circle. A mixed colour shows the glyphs of its two parents
// overlapping, as the colours fused; a two-colour enemy shows two separate glyphs, one on each half.
enum class Glyph {
    None,
    Triangle,
    Square,
    Circle,
    TriangleCircle,  // purple
    TriangleSquare,  // yellow
    SquareCircle,    // light blue
    Star,            // white: takes the colour of the first primary shot
    // Marks beside the colour's glyph.
    Diamond,  // a special (EX) enemy
    Cross,    // a bomb
    Dots,     // one of a group
};
inline constexpr std::size_t kGlyphCount = static_cast<std::size_t>(Glyph::Dots) + 1;

// The colour's glyph (the special kinds show their colour's) and whether it is one of the special kinds.
Glyph GlyphOf(BulletColors color);
bool IsSpecialColor(BulletColors color);

class GlyphArt final : public engine::WorldService {
public:
    // Pixel height of every glyph picture; the game draws them from about 10 to 100 pixels high.
    static constexpr int kPictureHeight = 96;

    static GlyphArt& Of(engine::World& world) { return world.Service<GlyphArt>(); }
    explicit GlyphArt(engine::World& world) : world_(world) {}

    // The glyph drawn in `height` pixels: rows top first, straight (not premultiplied) alpha.
    static engine::PixelImage Draw(Glyph glyph, int height);
    // Width over height of a glyph's picture.
    static float Aspect(Glyph glyph);

    // The glyph's texture in the current world's render texture store, made on first use.
    engine::TextureId Texture(Glyph glyph);
    // A sprite of that texture, for UI images; lives as long as the world.
    engine::Sprite& SpriteOf(Glyph glyph);

private:
    engine::World& world_;
    std::array<engine::TextureId, kGlyphCount> textures_{};
    std::array<std::unique_ptr<engine::Sprite>, kGlyphCount> sprites_;
};
