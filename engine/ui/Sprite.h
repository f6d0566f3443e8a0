// A picture that images and world sprites draw: part of a PNG file under data/, or of a texture made in code.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {

// A data asset: {"type": "Sprite", "texture": "textures/Star"} in data/sprites/Star.json, referred to
// from a field as {"asset": "sprites/Star"}.
class Sprite : public Object {
public:
    struct PixelRect {
        float x = 0, y = 0, width = 0, height = 0;
        void Reflect(FieldVisitor& v) {
            ENGINE_FIELD(v, x);
            ENGINE_FIELD(v, y);
            ENGINE_FIELD(v, width);
            ENGINE_FIELD(v, height);
        }
    };

    // Edges in pixels that a sliced image keeps at their size while the middle stretches.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool IsEmpty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
        void Reflect(FieldVisitor& v) {
            ENGINE_FIELD(v, left);
            ENGINE_FIELD(v, bottom);
            ENGINE_FIELD(v, right);
            ENGINE_FIELD(v, top);
        }
    };

    // The PNG file below the data folder, without its ".png" ("textures/Star" is data/textures/Star.png).
    std::string texture;
    // The part of the texture shown, in its pixels from the bottom left; an empty rect shows it whole.
    PixelRect rect;
    Border border;

    // A texture of the render module made in code; used instead of `texture` when set. Not saved.
    std::uint32_t textureId = 0;

    void Reflect(FieldVisitor& v) {
        ENGINE_FIELD(v, texture);
        ENGINE_FIELD(v, rect);
        ENGINE_FIELD(v, border);
    }
};

}  // namespace engine
