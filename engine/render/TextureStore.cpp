/*
 * Keeps textures in a list that only grows and hands out ids that are the position plus one. Files
 * and built-in shapes both end in Create, and `files_` and `shapes_` remember their ids so the
 * work is done once. For drawing, Resolve turns a sprite into an id, and UvOf then needs that id
 * to scale the sprite's pixel rectangle.
 */
#include "engine/render/TextureStore.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ResourceCache.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

// Whether a point of the unit square (0 to 1 on both axes, y up) lies in the shape; bands and
// corners are the SpriteRenderer's default thickness.
bool Inside(SpriteShape shape, float x, float y) {
    constexpr float kBand = 0.15f;
    const float dx = x - 0.5f, dy = y - 0.5f;
    switch (shape) {
        // Squared distances are compared with the squared radius, 0.5 * 0.5, which spares a square
        // root.
        case SpriteShape::Circle: return dx * dx + dy * dy <= 0.25f;
        case SpriteShape::Square: return true;
        case SpriteShape::Diamond: return std::fabs(dx) + std::fabs(dy) <= 0.5f;
        // Apex at the top centre, base along the bottom edge.
        case SpriteShape::Triangle: return std::fabs(dx) <= 0.5f * (1 - y);
        case SpriteShape::Ring: {
            const float r2 = dx * dx + dy * dy, inner = 0.5f - kBand;
            return r2 <= 0.25f && r2 >= inner * inner;
        }
        case SpriteShape::RoundedSquare: {
            // How far the point lies beyond an inner square of half side 0.35, per axis. Along the
            // straight sides one of the two is 0, so only corners are rounded: at (0.98, 0.98)
            // both are 0.13, and 0.0338 exceeds 0.0225, so the point is outside.
            const float qx = std::max(std::fabs(dx) - (0.5f - kBand), 0.0f);
            const float qy = std::max(std::fabs(dy) - (0.5f - kBand), 0.0f);
            return qx * qx + qy * qy <= kBand * kBand;
        }
    }
    return false;
}

}  // namespace

bool TextureStore::Fits(int width, int height, std::size_t bytes) {
    // The signs are tested first, because a negative size would turn huge in the cast; widening
    // before the product keeps it from overflowing int. A 2 by 3 picture needs exactly 24 bytes.
    return width > 0 && height > 0 && bytes == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

TextureId TextureStore::Create(PixelImage pixels, std::string name) {
    if (!Fits(pixels.width, pixels.height, pixels.rgba.size())) {
        Log::Error("texture \"" + name + "\": the pixels do not fill " + std::to_string(pixels.width) + "x" +
                   std::to_string(pixels.height));
        return kNoTexture;
    }
    textures_.push_back({std::move(pixels), 0, std::move(name)});
    // Taken after the push, so the first texture gets id 1.
    return static_cast<TextureId>(textures_.size());
}

TextureId TextureStore::Create(int width, int height, std::span<const std::uint8_t> rgba, std::string name) {
    return Create(PixelImage{width, height, {rgba.begin(), rgba.end()}}, std::move(name));
}

bool TextureStore::Update(TextureId id, int width, int height, std::span<const std::uint8_t> rgba) {
    // A refused call leaves the old pixels and version as they were. The new size may differ from
    // the old one; the id stays the same.
    if (id == kNoTexture || id > textures_.size() || !Fits(width, height, rgba.size())) return false;
    TextureData& data = textures_[id - 1];
    data.pixels.width = width;
    data.pixels.height = height;
    data.pixels.rgba.assign(rgba.begin(), rgba.end());
    ++data.version;
    return true;
}

// The pointer leads into `textures_`, so a later Create, Load or Shape may move the data and leave
// it dangling.
const TextureData* TextureStore::Find(TextureId id) const {
    return id == kNoTexture || id > textures_.size() ? nullptr : &textures_[id - 1];
}

TextureId TextureStore::Load(std::string_view path, std::string& error) {
    if (auto it = files_.find(path); it != files_.end()) {
        // The full reason is given only by the call that first failed.
        if (it->second == kNoTexture) error = "texture \"" + std::string(path) + "\" failed to load before";
        return it->second;
    }
    TextureId id = kNoTexture;
    // The path is checked before it is joined to the data folder, so a rejected one never reaches
    // the disk.
    if (std::string why = ResourceCache::CheckPath(path); !why.empty()) {
        error = "texture \"" + std::string(path) + "\": expected " + why;
    } else {
        const std::string file = Resources::DataDirectory() + "/" + std::string(path) + ".png";
        PixelImage image;
        if (ReadPng(file, image, error)) id = Create(std::move(image), file);
    }
    // Failures are stored too, under the path as given, so a file added later is not picked up by
    // this store.
    files_.emplace(std::string(path), id);
    return id;
}

TextureId TextureStore::Shape(SpriteShape shape) {
    const auto index = static_cast<std::size_t>(shape);
    // Guards the array against a value outside the enum; a negative one becomes large in the cast
    // and is caught as well.
    if (index >= std::size(shapes_)) return kNoTexture;
    if (shapes_[index] != kNoTexture) return shapes_[index];
    // White with the coverage of 4 by 4 samples per pixel as alpha, so edges come out smooth.
    constexpr int kSize = kShapeTextureSize, kSamples = 4;
    // Colour stays white even where alpha is 0, so filtering across an edge does not pull in a
    // dark fringe.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSize * kSize * 4), 255);
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (static_cast<float>(column) + (static_cast<float>(sx) + 0.5f) / kSamples) / kSize;
                    // Rows run top first; the shape's y runs up.
                    const float y = 1 - (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / kSamples) / kSize;
                    covered += Inside(shape, x, y) ? 1 : 0;
                }
            // Samples become alpha by integer division: 8 of 16 give 127, all 16 give 255.
            rgba[static_cast<std::size_t>((row * kSize + column) * 4 + 3)] =
                static_cast<std::uint8_t>(covered * 255 / (kSamples * kSamples));
        }
    const std::string name = "shape " + std::string(EnumTraits<SpriteShape>::Info().NameOf(static_cast<int>(shape)));
    shapes_[index] = Create(kSize, kSize, rgba, name);
    return shapes_[index];
}

TextureId TextureStore::Resolve(const Sprite& sprite) {
    // A code-made texture takes precedence over the file name, and an id this store does not know
    // gives no texture rather than trying the file.
    if (sprite.textureId != kNoTexture) return Find(sprite.textureId) ? sprite.textureId : kNoTexture;
    if (sprite.texture.empty()) return kNoTexture;
    // Known files, loaded or failed, cost one lookup and say nothing more.
    if (auto it = files_.find(sprite.texture); it != files_.end()) return it->second;
    std::string error;
    const TextureId id = Load(sprite.texture, error);
    // Reached only on the first attempt at a path, so a sprite drawn every frame does not flood
    // the log.
    if (id == kNoTexture) Log::Error("sprite not drawn: " + error);
    return id;
}

UvRect TextureStore::UvOf(const Sprite& sprite, TextureId texture) const {
    const TextureData* data = Find(texture);
    const Sprite::PixelRect& r = sprite.rect;
    if (!data || r.width <= 0 || r.height <= 0) return {};
    const auto w = static_cast<float>(data->pixels.width), h = static_cast<float>(data->pixels.height);
    // Divides by the texture's current size: x 32 and width 64 in a picture 128 wide give 0.25 and
    // 0.5. After an Update to another size the same rectangle yields other values, so results
    // should not be kept across one.
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

}  // namespace engine
