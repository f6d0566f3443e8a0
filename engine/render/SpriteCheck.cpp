/*
 * Goes through the given asset paths, picks out those that load as a Sprite, and checks first the
 * form of the texture path and then whether the PNG can be decoded, so a sprite adds at most one
 * error.
 */
#include "engine/render/SpriteCheck.h"

#include "engine/assets/ResourceCache.h"
#include "engine/assets/SettingsCheck.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Sprite.h"

namespace engine {

void CheckSpritePictures(ResourceCache& cache, const std::vector<std::string>& paths, DataValidator::Report& report) {
    for (const std::string& path : paths) {
        if (ResourceCache::IsScenePath(path) || ResourceCache::IsPrefabPath(path) || SettingsCheck::IsSchemaPath(path))
            continue;
        std::string error;
        const auto* sprite = dynamic_cast<const Sprite*>(cache.Get(path).object);
        // A path that gives no object, or one of another type, is passed over without an error.
        if (!sprite) continue;
        const std::string where = cache.FilePath(path) + ": $.texture: expected ";
        if (std::string why = ResourceCache::CheckPath(sprite->texture); !why.empty()) {
            report.errors.push_back(where + why);
            continue;
        }
        PixelImage pixels;
        if (!ReadPng(cache.DataDirectory() + "/" + sprite->texture + ".png", pixels, error))
            report.errors.push_back(where + "a readable PNG file (" + error + ")");
    }
}

}  // namespace engine
