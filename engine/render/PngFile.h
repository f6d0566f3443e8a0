// Writes drawn frames as PNG files.
#pragma once

#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

// False (and a log line naming the file) when the file cannot be written.
bool WritePng(const std::string& path, const PixelImage& image);

}  // namespace engine
