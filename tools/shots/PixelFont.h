// A 5 by 7 pixel font for the labels of the screenshot tool's contact sheets: capitals, digits and a few signs.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/render/RenderBackend.h"

namespace shots {

// Sets one pixel, counted from the top, to an opaque colour; pixels outside the image are ignored.
void SetPixel(engine::PixelImage& image, int x, int y, std::uint32_t rgba);
// Writes `text` with its top-left corner at pixel (x, y) of the image, counted from the top, each font
// pixel `scale` image pixels wide. Letters outside the font are left as gaps.
void DrawText(engine::PixelImage& image, int x, int y, std::string_view text, int scale, std::uint32_t rgba);
// The width in image pixels that DrawText takes.
int TextWidth(std::string_view text, int scale);

}  // namespace shots
