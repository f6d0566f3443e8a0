/*
 * Finds the shot button above this object each frame, maps its colour id to a glyph and shows that
 * glyph's sprite only while the option is on.
 */
#include "comfort/ButtonGlyph.h"

#include "comfort/ComfortSettings.h"
#include "comfort/GlyphArt.h"
#include "game/TouchBulletButtonGroup.h"

namespace {

// The shot buttons' colour ids: 1 red, 2 green, 3 blue.
Glyph GlyphOfColorId(int colorId) {
    switch (colorId) {
        case 1: return GlyphOf(BulletColors::Red);
        case 2: return GlyphOf(BulletColors::Green);
        case 3: return GlyphOf(BulletColors::Blue);
        default: return Glyph::None;
    }
}

}  // namespace

void ButtonGlyph::Start() { Refresh(); }

void ButtonGlyph::Update() { Refresh(); }

void ButtonGlyph::Refresh() {
    engine::Image* picture = image.Get();
    if (!picture) return;
    const TouchBulletButtonGroup* button = nullptr;
    // Climbs the parents until one has the button component; without one the glyph is None and the
    // image is hidden.
    for (const engine::Transform* t = GetTransform().Parent(); t && !button; t = t->Parent())
        button = t->GetGameObject().GetComponent<TouchBulletButtonGroup>();
    const Glyph glyph = button ? GlyphOfColorId(button->ColorId) : Glyph::None;
    const bool shown = glyph != Glyph::None && ComfortSettings::Of(GetWorld()).Glyphs();
    if (shown) {
        engine::Sprite& sprite = GlyphArt::Of(GetWorld()).SpriteOf(glyph);
        // Sprite and enabled state are written only when they differ, so steady frames leave the
        // image untouched.
        if (picture->sprite.Get() != &sprite) picture->sprite = &sprite;
    }
    if (picture->Enabled() != shown) picture->SetEnabled(shown);
}

void ButtonGlyph::Reflect(engine::FieldVisitor& v) { ENGINE_FIELD(v, image); }
