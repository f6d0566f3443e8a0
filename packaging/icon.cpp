// Draws the game's mark (the three shot colours meeting on the field's dark disc) with the game's own
// offscreen renderer and writes it as square PNG files for the desktop icon themes.
#include <CLI/CLI.hpp>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/OffscreenRenderBackend.h"
#include "engine/render/PngFile.h"
#include "engine/render/TextureStore.h"

namespace {

constexpr float kPi = 3.14159265f;

// Takes 0xRRGGBB and scales each byte to 0..1: 0x1B2030 gives 27/255, 32/255 and 48/255.
engine::Color Hex(unsigned rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// Builds the disc from separate triangles that all meet at the centre, 96 slices of 3.75 degrees,
// because AddTriangles gets three vertices per triangle and no shared ones.
void AddDisc(engine::DrawList& list, engine::Vector2 centre, float radius, engine::Color colour) {
    const int segments = 96;
    std::vector<engine::Vertex2D> vertices;
    vertices.reserve(segments * 3);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * i / segments;
        // The same formula as a0 one step on, so neighbouring slices meet without a gap.
        const float a1 = 2 * kPi * (i + 1) / segments;
        vertices.push_back({centre, colour, {}});
        vertices.push_back({centre + engine::Vector2{std::cos(a0), std::sin(a0)} * radius, colour, {}});
        vertices.push_back({centre + engine::Vector2{std::cos(a1), std::sin(a1)} * radius, colour, {}});
    }
    list.AddTriangles(vertices);
}

// The mark at `size` pixels: the dark field disc, and red, green and blue discs overlapping in its middle.
bool DrawMark(int size, const std::string& path) {
    const std::unique_ptr<engine::OffscreenRenderBackend> backend = engine::OffscreenRenderBackend::Create(size, size);
    if (!backend) return false;
    const float s = static_cast<float>(size);
    const engine::Vector2 centre{s / 2, s / 2};
    engine::DrawList list;
    // Fully transparent, so the corners outside the disc stay clear in the icon.
    list.Clear({0, 0, 0, 0});
    // Radii and offsets are fractions of the size, so every icon has the same proportions. The
    // slightly larger, darker disc goes first and remains visible as a rim.
    AddDisc(list, centre, s * 0.48f, Hex(0x0D0F17));
    AddDisc(list, centre, s * 0.44f, Hex(0x1B2030));
    const unsigned colours[] = {0xFF5A6A, 0x3DDC84, 0x5B9BFF};
    for (int i = 0; i < 3; ++i) {
        // A third of a turn apart, starting on the y axis: 90, 210 and 330 degrees.
        const float angle = kPi / 2 + 2 * kPi * i / 3;
        // The offset 0.13 is less than the radius 0.2, so all three discs cover the centre, and
        // they reach 0.33, inside the field's 0.44. At 0.8 alpha the earlier colours show through
        // the later ones.
        AddDisc(list, centre + engine::Vector2{std::cos(angle), std::sin(angle)} * (s * 0.13f), s * 0.2f,
                Hex(colours[i], 0.8f));
    }
    engine::TextureStore textures;
    backend->Submit(list, textures);
    backend->Present();
    engine::PixelImage image;
    return backend->ReadPixels(image) && engine::WritePng(path, image);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Draws the game's icon as PNG files <out>/<N>x<N>/apps/<name>.png"};
    std::string out;
    std::string name = "zintra";
    std::vector<int> sizes{32, 48, 64, 128, 256};
    cli.add_option("--out", out, "the icon theme folder to write into")->required();
    cli.add_option("--name", name, "the icon's file name without .png");
    cli.add_option("--sizes", sizes, "the square sizes in pixels");
    CLI11_PARSE(cli, argc, argv);

    int failures = 0;
    for (const int size : sizes) {
        const std::filesystem::path folder =
            std::filesystem::path(out) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        // With an error code the call does not throw, so one folder that cannot be made counts as
        // a failure and the remaining sizes are still drawn.
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string path = (folder / (name + ".png")).string();
        if (ec || !DrawMark(size, path)) {
            std::cerr << "cannot draw the icon " << path << "\n";
            ++failures;
        }
    }
    // A single failed size is enough for a nonzero exit, though the other files may have been
    // written.
    return failures == 0 ? 0 : 1;
}
