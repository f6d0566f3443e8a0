/*
 * Checks rendering by its pixels: a test puts sprites, cameras, canvas images or text into the
 * fixture's world, draws a frame into one shared image and compares colours at points projected to
 * the screen. A new drawing replaces the last one, so a check must follow the drawing it is about.
 * Drawing does not stand in for running a frame: tests step or run the driver where button tints,
 * destroyed objects, queued captures or pulse time have to move on. Text is checked by counting
 * pixels near a colour, and captures by reading the written files back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/SdlText.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "RenderFixture.h"

using namespace engine;

namespace {

using namespace render_test;

// Frames are drawn offscreen.
class FrameDrawingTest : public RenderTest {
protected:
    PixelImage image;

    // Hides the fixture's own AddSprite, hence the qualified call. The size is the full width and
    // height in world units, so a sprite of size 1 reaches 0.5 from its centre; the sample points
    // below rely on that.
    SpriteRenderer& AddSprite(Vector3 position, SpriteShape shape, Color color, float size = 1) {
        SpriteRenderer& sprite = RenderTest::AddSprite(position, color);
        sprite.shape = shape;
        sprite.size = {size, size};
        return sprite;
    }

    // ASSERT_TRUE returns from this function only. After a failed draw the calling test runs on
    // and reads whatever the image then holds.
    void Draw() { ASSERT_TRUE(RenderService::Of(driver.GetWorld()).DrawOffscreen(driver.GetWorld(), kWidth, kHeight, image)); }

    // The casts drop the fraction, so a point picks the pixel it falls in. Row 0 is the bottom of
    // the screen, as the viewport test's bands show.
    Color At(Vector2 screen) const { return image.At(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
    // Projects with the camera as it is now, so the camera must not move between Draw and the
    // check. The point is always seen through the fixture's camera, even where another camera drew
    // it.
    Color AtWorld(Vector3 world) const { return At(camera->WorldToScreenPoint(world).XY()); }
    // The component's object must carry a RectTransform, as the pointer is used unchecked.
    static Vector2 CentreOf(const Component& c) { return c.GetComponent<RectTransform>()->ScreenRect().Center(); }
};

TEST_F(FrameDrawingTest, SpritesAppearWhereTheCameraProjectsThem) {
    AddSprite({0, 0, 0}, SpriteShape::Square, kRed);
    AddSprite({1.5f, 2, 0}, SpriteShape::Circle, kBlue);
    // Farther away, so smaller on screen, but at the projected point all the same.
    AddSprite({-1.5f, -2, 10}, SpriteShape::Diamond, kGreen);
    SpriteRenderer& split = AddSprite({1.5f, -2, 0}, SpriteShape::RoundedSquare, kRed);
    split.twoColor = true;
    split.secondColor = kBlue;
    Draw();
    ExpectColor(AtWorld({0, 0, 0}), kRed, "square");
    ExpectColor(AtWorld({1.5f, 2, 0}), kBlue, "circle");
    ExpectColor(AtWorld({-1.5f, -2, 10}), kGreen, "diamond");
    // The sprite is centred on x 1.5 and split there, so these two points lie a quarter of its
    // width to either side of the split.
    ExpectColor(AtWorld({1.25f, -2, 0}), kRed, "left half");
    ExpectColor(AtWorld({1.75f, -2, 0}), kBlue, "right half");
    // This point is 0.4 right of and 0.4 above the centre: inside the box, which reaches 0.5 each
    // way, but about 0.57 from the centre and so outside the circle's radius of 0.5.
    ExpectColor(AtWorld({1.9f, 2.4f, 0}), camera->backgroundColor, "the corner of the circle's box");
    ExpectColor(AtWorld({-1.5f, 0, 0}), camera->backgroundColor, "empty field");
}

// Split and rounded shapes are cut into many triangles; none may leave a pixel of background between them.
TEST_F(FrameDrawingTest, ShapesHaveNoSeamsInside) {
    const SpriteShape shapes[] = {SpriteShape::RoundedSquare, SpriteShape::Square, SpriteShape::Circle, SpriteShape::Ring};
    for (const SpriteShape shape : shapes) {
        std::vector<SpriteRenderer*> sprites;
        // Many sub-pixel placements and sizes, since a seam shows only where an edge happens to fall.
        for (int i = 0; i < 20; ++i) {
            const auto f = static_cast<float>(i);
            // Five columns stand 1.23 apart and the sizes run from 0.9 to 1.122, so columns cannot
            // overlap; sprites of one column are 2 apart in height. An overlap would let one
            // sprite cover a seam in another.
            SpriteRenderer& s = AddSprite({-2.5f + 1.23f * static_cast<float>(i % 5), -4.0f + 0.4f * f, 0}, shape, kRed,
                                          0.9f + 0.037f * static_cast<float>(i % 7));
            s.twoColor = true;
            s.secondColor = kBlue;
            sprites.push_back(&s);
        }
        Draw();
        for (SpriteRenderer* s : sprites) {
            const Vector3 centre = s->GetTransform().Position();
            const float size = s->size.x;
            // One pixel row through the centre is scanned, where the circle is at its widest and
            // the rounded corners play no part.
            const int y = static_cast<int>(camera->WorldToScreenPoint(centre).y);
            // Across the band of a ring (0.35 to 0.5 of the size from the centre), across the whole of the others.
            const float from = shape == SpriteShape::Ring ? 0.38f * size : -0.44f * size;
            const float to = shape == SpriteShape::Ring ? 0.47f * size : 0.44f * size;
            // Stepping in one pixel at both ends, on top of the margins in from and to, keeps edge
            // pixels that are only partly covered out of the scan.
            const int x0 = static_cast<int>(camera->WorldToScreenPoint(centre + Vector3{from, 0, 0}).x) + 1;
            const int x1 = static_cast<int>(camera->WorldToScreenPoint(centre + Vector3{to, 0, 0}).x) - 1;
            for (int x = x0; x <= x1; ++x) {
                const Color c = image.At(x, y);
                // Either fill colour passes, so the place of the split is not tested here. A pixel
                // mixing red and blue in equal parts would fail just as background does.
                EXPECT_TRUE(c.r > 0.9f || c.b > 0.9f) << "background at x " << x << " inside shape " << static_cast<int>(shape);
            }
            Destroy(&s->GetGameObject());
        }
        // Runs a frame after the Destroy calls, because the next shape is placed at the same spots
        // and a sprite left over from this round would hide its seams.
        driver.Step();
    }
}

TEST_F(FrameDrawingTest, HigherSortingOrderThenTheNearerSpriteIsDrawnOnTop) {
    SpriteRenderer& front = AddSprite({-1, 0, 0}, SpriteShape::Square, kRed);
    front.sortingOrder = 1;
    // Nearer than the red square, so blue would show at the sampled point if distance were
    // compared before sortingOrder.
    AddSprite({-1, 0, -1}, SpriteShape::Square, kBlue);
    // Twice the size of the green square in front, so it still lies behind the sampled point
    // although it is farther off and shrinks on screen.
    AddSprite({1, 0, 1}, SpriteShape::Square, kBlue, 2);
    AddSprite({1, 0, 0}, SpriteShape::Square, kGreen);
    Draw();
    ExpectColor(AtWorld({-1, 0, 0}), kRed, "the higher order, though farther");
    ExpectColor(AtWorld({1, 0, 0}), kGreen, "the nearer of one order");
}

TEST_F(FrameDrawingTest, WorldDrawingStaysInsideTheViewportWithBlackBands) {
    // The viewport takes the full width and the height from 0.25 to 0.75. The band checks sample
    // at 1/8 and 7/8 of the height, the middle of each band.
    camera->rect = {0, 0.25f, 1, 0.5f};
    // Large enough to reach far past the viewport, so drawing that was not clipped would turn the
    // bands red.
    AddSprite({0, 0, 0}, SpriteShape::Square, kRed, 100);
    Draw();
    ExpectColor(image.At(kWidth / 2, kHeight / 2), kRed, "inside the viewport");
    ExpectColor(image.At(kWidth / 2, kHeight / 8), {0, 0, 0, 1}, "band below");
    ExpectColor(image.At(kWidth / 2, kHeight - kHeight / 8), {0, 0, 0, 1}, "band above");
}

TEST_F(FrameDrawingTest, OverlayCameraKeepsWhatTheCameraBeforeItDrew) {
    AddSprite({-1, 0, 0}, SpriteShape::Square, kRed);
    GameObject& ui = GameObject::Create("UICamera");
    ui.GetTransform().SetPosition({0, 0, -10});
    Camera& overlay = ui.AddComponent<Camera>();
    // The higher depth makes this camera draw second, and DepthOnly keeps the colours already
    // there; a colour clear would wipe out the red square.
    overlay.depth = 1;
    overlay.clearFlags = CameraClearFlags::DepthOnly;
    // Draws only layer 5; the red square on layer 0 comes from the first camera alone.
    overlay.cullingMask = 1 << 5;
    SpriteRenderer& onUiLayer = AddSprite({1, 0, 0}, SpriteShape::Square, kGreen);
    onUiLayer.GetGameObject().SetLayer(5);
    // Limits the first camera to layer 0, so the green square on layer 5 can come from the overlay
    // camera alone.
    camera->cullingMask = 1;
    Draw();
    ExpectColor(AtWorld({-1, 0, 0}), kRed, "first camera's sprite");
    ExpectColor(AtWorld({1, 0, 0}), kGreen, "overlay camera's sprite");
}

TEST_F(FrameDrawingTest, CanvasImagesDrawOverTheWorldWithGroupAlphaAndTint) {
    // Fills the view with red, so each image is judged against a known colour: half-transparent
    // blue gives {0.5, 0, 0.5} and a fully transparent image leaves pure red.
    AddSprite({0, 0, 0}, SpriteShape::Square, kRed, 100);
    Image& plain = AddImage(kBlue, {200, 200}, {-300, 400});
    GameObject& group = CreateUIObject("Group", canvas);
    group.AddComponent<CanvasGroup>().alpha = 0.5f;
    // Its parent is the group, not the canvas, so the alpha of 0.5 has to reach it through the
    // hierarchy. The hidden image below has the CanvasGroup on its own object instead.
    Image& faded = AddImage(kBlue, {200, 200}, {300, 400}, group.GetComponent<RectTransform>());
    // White, because the tint multiplies the graphic's colour: white times the button's green
    // gives exactly green.
    Image& tinted = AddImage({1, 1, 1, 1}, {200, 200}, {0, -400});
    Button& button = tinted.GetGameObject().AddComponent<Button>();
    button.targetGraphic = &tinted;
    button.normalColor = {0, 1, 0, 1};
    Image& hidden = AddImage(kBlue, {200, 200}, {300, -400});
    hidden.GetGameObject().AddComponent<CanvasGroup>().alpha = 0;
    // The button hands its tint to its graphic as the frame runs.
    driver.Step();
    Draw();
    ExpectColor(At(CentreOf(plain)), kBlue, "plain image");
    ExpectColor(At(CentreOf(faded)), {0.5f, 0, 0.5f, 1}, "half alpha over red");
    ExpectColor(At(CentreOf(tinted)), kGreen, "white tinted by its button");
    ExpectColor(At(CentreOf(hidden)), kRed, "alpha 0");
}

TEST_F(FrameDrawingTest, ImageShapesAndFillsCoverTheirPart) {
    struct Case {
        const char* name;
        ImageShape shape;
        ImageType type;
        FillMethod method;
        int origin;
        float amount;
        // Points as fractions of the rectangle (0,0 bottom left) and whether each is covered.
        Vector2 covered, uncovered;
    };
    const Case cases[] = {
        {"circle", ImageShape::Circle, ImageType::Simple, FillMethod::Horizontal, 0, 1, {0.5f, 0.5f}, {0.05f, 0.05f}},
        {"triangle", ImageShape::Triangle, ImageType::Simple, FillMethod::Horizontal, 0, 1, {0.5f, 0.2f}, {0.1f, 0.9f}},
        {"rounded", ImageShape::RoundedRect, ImageType::Simple, FillMethod::Horizontal, 0, 1, {0.1f, 0.5f}, {0.01f, 0.01f}},
        {"half from the left", ImageShape::Rect, ImageType::Filled, FillMethod::Horizontal, 0, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"half from the top", ImageShape::Rect, ImageType::Filled, FillMethod::Vertical, 1, 0.5f, {0.5f, 0.75f}, {0.5f, 0.25f}},
        // Clockwise from the bottom, a quarter turn covers the lower left quarter.
        {"radial quarter", ImageShape::Rect, ImageType::Filled, FillMethod::Radial360, 0, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
        {"radial three quarters", ImageShape::Rect, ImageType::Filled, FillMethod::Radial360, 0, 0.75f, {0.75f, 0.75f}, {0.75f, 0.25f}},
    };
    for (const Case& c : cases) {
        Image& img = AddImage(kBlue, {800, 800});
        img.shape = c.shape;
        // Set for every case but matters to the rounded one. The radius is a quarter of the 800
        // side, so the corner's arc is centred at (0.25, 0.25); the point (0.01, 0.01) is about
        // 0.34 from there and falls outside.
        img.cornerRadius = 200;
        img.type = c.type;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.SetFillAmount(c.amount);
        Draw();
        const UiRect r = img.GetComponent<RectTransform>()->ScreenRect();
        // Turns a fraction of the rectangle into a screen point: {0.25, 0.5} lies a quarter of the
        // width from the left at half height.
        const auto point = [&](Vector2 f) { return Vector2{r.x + r.width * f.x, r.y + r.height * f.y}; };
        ExpectColor(At(point(c.covered)), kBlue, c.name);
        ExpectColor(At(point(c.uncovered)), camera->backgroundColor, c.name);
        Destroy(&img.GetGameObject());
        // Lets the destroyed image go before the next case, which fills the same rectangle; a blue
        // leftover would cover the point meant to stay background.
        driver.Step();
    }
}

TEST_F(FrameDrawingTest, RectMaskClipsWhatLiesBeneathIt) {
    GameObject& maskObject = CreateUIObject("Mask", canvas);
    maskObject.GetComponent<RectTransform>()->SetSizeDelta({200, 200});
    maskObject.AddComponent<RectMask2D>();
    Image& wide = AddImage(kBlue, {800, 800}, {}, maskObject.GetComponent<RectTransform>());
    Draw();
    const UiRect mask = maskObject.GetComponent<RectTransform>()->ScreenRect();
    ExpectColor(At(mask.Center()), kBlue, "inside the mask");
    ExpectColor(At({mask.XMax() + 10, mask.Center().y}), camera->backgroundColor, "outside the mask");
    // Shows that the clipping check means something: the image is over 20 pixels wider than the
    // mask and shares its centre, so the point 10 pixels past the mask's edge lies within the
    // image.
    EXPECT_GT(wide.GetComponent<RectTransform>()->ScreenRect().width, mask.width + 20);
}

// Counts pixels of the rectangle close to a colour.
int CountNear(const PixelImage& image, const UiRect& r, Color color) {
    int count = 0;
    // The upper bounds are excluded, so two rectangles that share an edge, like the left and right
    // halves below, do not count a pixel twice.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x) {
            const Color p = image.At(x, y);
            // Alpha is ignored. Smoothed glyph edges blend with the background and mostly fall
            // outside the tolerance, so the count is mainly of fully covered pixels.
            if (std::abs(p.r - color.r) < 0.1f && std::abs(p.g - color.g) < 0.1f && std::abs(p.b - color.b) < 0.1f) ++count;
        }
    return count;
}

TEST_F(FrameDrawingTest, TextRunsDrawInTheirColoursAtTheirAlignment) {
    if (!std::filesystem::exists(std::string(SdlText::kFontDirectory) + "/DejaVuSans.ttf"))
        GTEST_SKIP() << "the DejaVu fonts are not installed";
    GameObject& go = CreateUIObject("Label", canvas);
    go.GetComponent<RectTransform>()->SetSizeDelta({1000, 300});
    Text& text = go.AddComponent<Text>();
    // The tag overrides the text's own colour for the second run, so the two runs can be told
    // apart by counting red and green.
    text.text = "MMM <color=#00ff00>MMM</color>";
    text.color = kRed;
    text.fontSize = 120;
    text.alignment = TextAnchor::MiddleLeft;
    Draw();
    const UiRect r = go.GetComponent<RectTransform>()->ScreenRect();
    const UiRect left{r.x, r.y, r.width * 0.5f, r.height}, right{r.Center().x, r.y, r.width * 0.5f, r.height};
    EXPECT_GT(CountNear(image, left, kRed), 50) << "the plain run on the left";
    EXPECT_GT(CountNear(image, left, kGreen), 0) << "the tagged run begins before the middle";
    // No red here means the first three letters end before the middle. The spacing check at the
    // end builds on this.
    EXPECT_EQ(CountNear(image, right, kRed), 0);

    text.alignment = TextAnchor::MiddleRight;
    text.text = "MMM";
    Draw();
    EXPECT_EQ(CountNear(image, left, kRed), 0) << "right-aligned text keeps to the right";
    EXPECT_GT(CountNear(image, right, kRed), 50);

    // Wider spacing pushes the last letters further out.
    text.alignment = TextAnchor::MiddleLeft;
    // The same three letters, left-aligned, stayed in the left half without extra spacing, so red
    // in the right half can only come from the spacing.
    text.characterSpacing = 150;
    Draw();
    EXPECT_GT(CountNear(image, right, kRed), 0);
}

// Texts that tween through many sizes fill the glyph atlas and the font cache, which start again
// empty; the text drawn after that still shows whole.
TEST_F(FrameDrawingTest, TextStillDrawsAfterTheGlyphCachesStartAgain) {
    if (!std::filesystem::exists(std::string(SdlText::kFontDirectory) + "/DejaVuSans.ttf"))
        GTEST_SKIP() << "the DejaVu fonts are not installed";
    GameObject& go = CreateUIObject("Label", canvas);
    go.GetComponent<RectTransform>()->SetSizeDelta({1000, 400});
    Text& text = go.AddComponent<Text>();
    text.text = "MMM";
    text.color = kRed;
    text.fontSize = 120;
    text.alignment = TextAnchor::MiddleCenter;
    Draw();
    const UiRect r = go.GetComponent<RectTransform>()->ScreenRect();
    const int before = CountNear(image, r, kRed);
    // Without this, a text that never drew would pass the final comparison as 0 equal to 0.
    ASSERT_GT(before, 50);
    // Goes through 55 sizes, from 20 to 398, each with many different glyphs, so that the caches
    // take in far more than one text needs.
    for (int size = 20; size < 400; size += 7) {
        text.fontSize = size;
        text.text = "The quick brown fox jumps over the lazy dog 0123456789";
        Draw();
    }
    text.fontSize = 120;
    text.text = "MMM";
    Draw();
    // The same text at the same size and place must give exactly the same count; a glyph missing
    // or cut off after the caches restart would lower it.
    EXPECT_EQ(CountNear(image, r, kRed), before);
}

// The iterator reads the buffer directly and leaves the stream's flags alone, so the result mainly
// tells whether the file opened: a failed open sets the fail bit, leaves out empty and returns
// false.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), {});
    return in.good() || in.eof();
}

// Joins four bytes, highest first: 00 00 02 1C gives 540. The cast to unsigned char stops bytes
// from 0x80 up being sign-extended into the higher bits. The caller must make sure that at + 4
// does not pass the end.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

TEST_F(FrameDrawingTest, CapturesAreWrittenAsPngFilesOfTheRequestedSize) {
    AddSprite({0, 0, 0}, SpriteShape::Square, kRed);
    // The process id keeps test processes running at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("zintra_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    RenderService& render = RenderService::Of(driver.GetWorld());

    // One through the frame's render phase at the screen's size, one drawn at once at another size.
    render.RequestCapture((dir / "frame.png").string());
    driver.Step();
    EXPECT_FALSE(render.HasPendingCapture());
    ASSERT_TRUE(render.CaptureNow(driver.GetWorld(), (dir / "large.png").string(), 540, 960));
    EXPECT_EQ(render.CapturesWritten(), 2);
    EXPECT_EQ(Screen::Width(), kWidth) << "the screen's size comes back after an offscreen capture";

    const struct {
        const char* file;
        std::uint32_t width, height;
    } files[] = {{"frame.png", kWidth, kHeight}, {"large.png", 540, 960}};
    for (const auto& f : files) {
        std::string bytes;
        ASSERT_TRUE(ReadFile(dir / f.file, bytes)) << f.file;
        // The checks below read up to byte 23, so a shorter file has to stop the test here.
        ASSERT_GT(bytes.size(), 24u) << f.file;
        EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << f.file;
        // A PNG starts with an 8-byte signature, then the first chunk's 4-byte length and its type
        // at offset 12. IHDR data follows, with the width at 16 and the height at 20, both
        // big-endian.
        EXPECT_EQ(bytes.substr(12, 4), "IHDR") << f.file;
        EXPECT_EQ(BigEndian(bytes, 16), f.width) << f.file;
        EXPECT_EQ(BigEndian(bytes, 20), f.height) << f.file;
    }

    // The directory "missing" was never created, so the file cannot be opened; the call must
    // return false and count as a failure.
    EXPECT_FALSE(render.CaptureNow(driver.GetWorld(), (dir / "missing" / "x.png").string()));
    EXPECT_EQ(render.CapturesFailed(), 1);
    std::filesystem::remove_all(dir);
}

// An outlined shape keeps its fill inside a light edge of the given width, also split in two colours;
// a pulsing ring grows and fades to half at the middle of its period, then comes back.
TEST_F(FrameDrawingTest, OutlinesAndPulses) {
    SpriteRenderer& outlined = AddSprite({-1, 0, 0}, SpriteShape::RoundedSquare, kRed, 1);
    outlined.twoColor = true;
    outlined.secondColor = kBlue;
    // The square spans x -1.5 to -0.5, so a width of 0.2 leaves the fill from -1.3 to -0.7, split
    // at -1. The points at -1.4 and -0.6 lie in the outline, those at -1.2 and -0.8 in the fill.
    outlined.outlineWidth = 0.2f;
    outlined.outlineColor = kWhite;
    SpriteRenderer& ring = AddSprite({1, 0, 0}, SpriteShape::Ring, kGreen, 1);
    // At rest the band runs from 0.2 to 0.5 from the centre at x 1, so 1.4 is on it and 1.65 is
    // beyond it.
    ring.thickness = 0.3f;
    ring.pulseAmount = 0.5f;
    ring.pulsePeriod = 1;
    Draw();
    ExpectColor(AtWorld({-1.2f, 0, 0}), kRed, "outlined left half");
    ExpectColor(AtWorld({-0.8f, 0, 0}), kBlue, "outlined right half");
    for (const Vector3 edge : {Vector3{-1.4f, 0, 0}, Vector3{-0.6f, 0, 0}, Vector3{-1, 0.4f, 0}})
        ExpectColor(AtWorld(edge), kWhite, "the edge");
    ExpectColor(AtWorld({1.4f, 0, 0}), kGreen, "the ring at rest");
    ExpectColor(AtWorld({1.65f, 0, 0}), camera->backgroundColor, "outside the ring at rest");

    // Half of the period of 1 second, where the pulse peaks: a pulseAmount of 0.5 makes the ring
    // 1.5 times its size.
    driver.RunSeconds(0.5);
    Draw();
    // 1.5 wide now: its band runs from 0.3 to 0.75 out; the green at half alpha over the background.
    const Color bg = camera->backgroundColor;
    const Color half{(kGreen.r + bg.r) / 2, (kGreen.g + bg.g) / 2, (kGreen.b + bg.b) / 2, 1};
    ExpectColor(AtWorld({1.65f, 0, 0}), half, "the widest ring");
    // Completes the period, so the ring is back to a radius of 0.5 and no longer reaches the point
    // 0.65 out.
    driver.RunSeconds(0.5);
    Draw();
    ExpectColor(AtWorld({1.65f, 0, 0}), bg, "back at rest");
}

}  // namespace
