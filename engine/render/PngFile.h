// Reads and writes PNG files: drawn frames out, pictures for textures in.
#pragma once

#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

// False (and a log line naming the file) when the file cannot be written.
bool WritePng(const std::string& path, const PixelImage& image);

// Replaces `out` with the file's pixels as RGBA, rows top first; false, with the reason in `error`,
// when it is missing or not a PNG file.
bool ReadPng(const std::string& path, PixelImage& out, std::string& error);

}  // namespace engine
