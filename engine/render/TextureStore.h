// The pictures draw commands refer to: textures made in code from pixels (generated shapes, glyph atlases) or read from PNG files under data/.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

class Sprite;

struct TextureData {
    PixelImage pixels;
    // Changes on every Update, so backends know to upload the pixels again.
    std::uint32_t version = 0;
    // The file or the maker's name, for messages.
    std::string name;
};

// Owned by the RenderService; ids are never reused while it lives. Backends keep their own copy of
// each texture and compare versions before drawing.
class TextureStore {
public:
    static constexpr int kShapeTextureSize = 128;

    // A texture of `width` by `height` pixels from `rgba` (rows top first); kNoTexture for a wrong size.
    TextureId Create(int width, int height, std::span<const std::uint8_t> rgba, std::string name);
    TextureId Create(PixelImage pixels, std::string name);
    // Replaces the pixels of a texture (a glyph atlas that grew); false for an unknown id or a wrong size.
    bool Update(TextureId id, int width, int height, std::span<const std::uint8_t> rgba);

    // The PNG file `path` below the data folder, without its ".png", read once; kNoTexture (and the reason
    // in `error`) when it is missing or unreadable. A failure is remembered and not retried.
    TextureId Load(std::string_view path, std::string& error);
    // A white shape on a transparent square, anti-aliased, made on first use.
    TextureId Shape(SpriteShape shape);

    // The texture of a sprite (its code-made texture, else its file); kNoTexture, logged once, when it has none.
    TextureId Resolve(const Sprite& sprite);
    // The sprite's part of its texture in uv units; the whole texture when the sprite gives no rect.
    UvRect UvOf(const Sprite& sprite, TextureId texture) const;

    const TextureData* Find(TextureId id) const;
    std::size_t Count() const { return textures_.size(); }

private:
    static bool Fits(int width, int height, std::size_t bytes);

    std::vector<TextureData> textures_;
    std::map<std::string, TextureId, std::less<>> files_;
    TextureId shapes_[6] = {};
};

}  // namespace engine
