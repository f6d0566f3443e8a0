// The glyph atlas of SDL text: glyphs made while there is no renderer yet (a window's renderer is
// made while the game loads, and texts are measured meanwhile) draw as if they had been made with
// it, and texts draw the same whatever sizes came before them (every size of a font shares one
// face) and after the atlas has filled and started again on its old pages.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/SdlText.h"

using namespace engine;

namespace {

constexpr int kWidth = 480, kHeight = 240;

class TextAtlasTest : public ::testing::Test {
protected:
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    void SetUp() override {
        if (!std::filesystem::exists(std::string(SdlText::kFontDirectory) + "/DejaVuSans.ttf"))
            GTEST_SKIP() << "the DejaVu fonts are not installed";
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(surface);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(renderer) << SDL_GetError();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    // Two texts of two sizes and colours on black, as the surface's pixels.
    std::vector<std::uint32_t> Draw(SdlText& text) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const TextRun title[] = {{"Zintra", {1, 0.5f, 0, 1}}};
        const TextRun line[] = {{"Tap to start ", {1, 1, 1, 1}}, {"0123", {0, 1, 0, 1}}};
        text.Draw({.runs = title, .rect = {0, 120, kWidth, 120}, .pixelSize = 90, .tint = {1, 1, 1, 1}}, kHeight);
        text.Draw({.runs = line, .rect = {0, 0, kWidth, 120}, .pixelSize = 32, .tint = {1, 1, 1, 1}}, kHeight);
        SDL_RenderFlush(renderer);
        const auto* pixels = static_cast<const std::uint32_t*>(surface->pixels);
        return {pixels, pixels + static_cast<std::size_t>(kWidth) * kHeight};
    }
};

TEST_F(TextAtlasTest, GlyphsMeasuredBeforeTheRendererDrawAsIfMadeWithIt) {
    SdlText made(renderer);
    const std::vector<std::uint32_t> expected = Draw(made);
    const auto lit = std::count_if(expected.begin(), expected.end(), [](std::uint32_t p) { return (p & 0xFFFFFF) != 0; });
    ASSERT_GT(lit, 1000) << "the texts draw";

    SdlText waiting(nullptr);
    // Measuring makes every glyph of the texts, and part of them at another size, before there is a renderer.
    const TextRun title[] = {{"Zintra", {1, 1, 1, 1}}};
    const TextRun line[] = {{"Tap to start 0123", {1, 1, 1, 1}}};
    const Vector2 titleSize = waiting.Measure({.runs = title, .pixelSize = 90});
    EXPECT_EQ(titleSize.x, made.Measure({.runs = title, .pixelSize = 90}).x);
    EXPECT_GT(titleSize.x, 0);
    waiting.Measure({.runs = line, .pixelSize = 32});
    waiting.Measure({.runs = line, .pixelSize = 50});
    waiting.SetRenderer(renderer);
    EXPECT_EQ(Draw(waiting), expected);
}

TEST_F(TextAtlasTest, TextsDrawTheSameWhateverCameBefore) {
    SdlText fresh(renderer);
    const std::vector<std::uint32_t> expected = Draw(fresh);
    const TextRun sample[] = {{"Zintra WAVE 0123456789", {1, 1, 1, 1}}};
    struct Before {
        const char* what;
        std::vector<float> sizes;
        FontStyle style;
        bool drawn;
    };
    const Before cases[] = {
        // The texts' own sizes are set after others, and their face comes back to them.
        {"measured at other sizes", {12, 50, 90.4f, 31.6f, 200}, FontStyle::Normal, false},
        {"drawn in another style", {32, 90, 64}, FontStyle::Bold, true},
        // Glyphs this large fill the atlas's pages many times over: it starts again on them.
        {"drawn large enough to fill the atlas", {400, 512, 380, 450}, FontStyle::Normal, true},
    };
    for (const Before& before : cases) {
        SCOPED_TRACE(before.what);
        SdlText text(renderer);
        for (int round = 0; round < 2; ++round)
            for (const float size : before.sizes) {
                if (before.drawn)
                    text.Draw({.runs = sample, .rect = {0, 0, kWidth, kHeight}, .pixelSize = size, .style = before.style,
                               .tint = {1, 1, 1, 1}},
                              kHeight);
                else
                    text.Measure({.runs = sample, .pixelSize = size, .style = before.style});
            }
        EXPECT_EQ(Draw(text), expected);
        // And again, now that the texts' glyphs are in the atlas.
        EXPECT_EQ(Draw(text), expected);
    }
}

}  // namespace
