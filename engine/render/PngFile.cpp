/*
 * Moves tightly packed four-byte pixels between memory and PNG files through the stb libraries.
 * Both directions check their input before calling stb; a failed write logs its reason, while a
 * failed read hands it to the caller.
 */
#include "engine/render/PngFile.h"

#include <cstring>
#include <filesystem>

// The one definition of the PNG reader and writer in the program.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WARNINGS
#include <stb/stb_image.h>

#include "engine/core/Log.h"

namespace engine {

bool WritePng(const std::string& path, const PixelImage& image) {
    // Widened before multiplying so large sizes don't overflow int; a 2 by 3 image needs 24 bytes.
    const std::size_t expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        Log::Error("cannot write " + path + ": the image is empty");
        return false;
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        Log::Error("cannot write " + path + ": the file could not be created");
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, PixelImage& out, std::string& error) {
    std::error_code ec;
    // With `ec` a failed query gives false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path + ": expected the file to exist";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 forces RGBA output; `channels` receives the file's own count, so sizes below use
    // 4.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        error = path + ": expected a PNG file (" + stbi_failure_reason() + ")";
        return false;
    }
    // `out` stays untouched until decoding has succeeded.
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::memcpy(out.rgba.data(), pixels, out.rgba.size());
    stbi_image_free(pixels);
    return true;
}

}  // namespace engine
