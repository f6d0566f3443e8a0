// Triangle filling for the offscreen target: spans of whole pixels blended straight into a 32-bit surface.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// Fills triangles as SDL's geometry call takes them (pixels with rows from the top, byte colours,
// texture points with rows from the top) into ARGB8888 pixels, blended over what is there. A pixel
// belongs to a triangle when its centre lies inside, or on a top or left edge, so triangles that
// share an edge cover every pixel along it once: no seams and no doubled blending.
class SoftwareRaster {
public:
    struct Target {
        std::uint32_t* pixels = nullptr;
        // Pixels from one row to the next.
        int stride = 0;
        int width = 0;
        int height = 0;
    };
    // The rectangle drawing stays inside, in the target's pixels (rows from the top).
    struct Clip {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    // A picture in the target's pixel format, rows top first.
    struct Texture {
        const std::uint32_t* texels = nullptr;
        int width = 0;
        int height = 0;
        // When every texel is white: their alphas alone, which draw faster; null otherwise.
        const std::uint8_t* coverage = nullptr;
    };

    // A picture's RGBA bytes in the target's pixel format, and its alphas when it is all white
    // (`coverage` left empty otherwise).
    static void Convert(const PixelImage& image, std::vector<std::uint32_t>& texels, std::vector<std::uint8_t>& coverage);

    // Three vertices per triangle; `texture` is sampled at the nearest texel and multiplied by the
    // vertex colour; null draws the vertex colours alone.
    static void Fill(const Target& target, const Clip& clip, std::span<const SDL_Vertex> vertices,
                     const Texture* texture);
    // The draw list's triangles (rows from the bottom of a target `height` pixels high, colours in
    // floats, texture points from the bottom), filled exactly as their SDL vertices would be.
    static void Fill(const Target& target, const Clip& clip, std::span<const Vertex2D> vertices, int height,
                     const Texture* texture);
};

}  // namespace engine
