#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#define ALLOCATION_COUNTER_NO_OPERATORS
#include "bench/AllocationCounter.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ResourceCache.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawables.h"
#include "engine/render/OffscreenRenderBackend.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteCheck.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WindowRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "RenderFixture.h"
#include "support/OffscreenWindow.h"

using namespace engine;

namespace {

using namespace render_test;

// With a data folder of its own for pictures.
class DrawCommandTest : public RenderTest {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        RenderTest::SetUp();
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("zintra_draw_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
        Resources::SetDataDirectory(dir.string());
        RegisterEngineComponents(ComponentRegistry::Of(driver.GetWorld()));
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    RenderService& Render() { return RenderService::Of(driver.GetWorld()); }
    const DrawList& Build() { return Render().BuildFrame(driver.GetWorld()); }

    SpriteRenderer& AddSprite(Vector3 position, Color color, std::int32_t order = 0) {
        SpriteRenderer& sprite = RenderTest::AddSprite(position, color);
        sprite.sortingOrder = order;
        return sprite;
    }

    // A sprite of a texture made in code: `width` by `height` pixels of one colour.
    Sprite MakeSprite(int width, int height, Color color) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height) * 4);
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            const float channels[] = {color.r, color.g, color.b, color.a};
            rgba[i] = static_cast<std::uint8_t>(channels[i % 4] * 255);
        }
        Sprite sprite;
        sprite.textureId = Render().Textures().Create(width, height, rgba, "test");
        return sprite;
    }

    // Writes data/<path>.<extension> of the test's folder.
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = dir / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
};

// One word per command: "clear", "clip" / "noclip", "fill" (untextured triangles), "tex" and "text".
std::string Describe(const DrawList& list) {
    std::string out;
    for (const DrawCommand& c : list.Commands()) {
        if (!out.empty()) out += ' ';
        switch (c.op) {
            case DrawOp::Clear: out += "clear"; break;
            case DrawOp::Clip: out += c.clipped ? "clip" : "noclip"; break;
            case DrawOp::Triangles: out += c.texture == kNoTexture ? "fill" : "tex"; break;
            case DrawOp::Text: out += "text"; break;
        }
    }
    return out;
}

const DrawCommand& NthOf(const DrawList& list, DrawOp op, int n) {
    for (const DrawCommand& c : list.Commands())
        if (c.op == op && n-- == 0) return c;
    static const DrawCommand none{};
    ADD_FAILURE() << "no such command";
    return none;
}

// Sprites sorted by order; neighbours of one texture share a batch, a change of texture or clip
// starts a new one, and the UI follows under the canvas's and the mask's clips.
TEST_F(DrawCommandTest, AKnownFrameGivesOrderedBatchesUnderTheirClips) {
    Sprite picture = MakeSprite(4, 4, kWhite);
    AddSprite({-1, 0, 0}, kRed);
    AddSprite({1, 0, 0}, kGreen);
    // Two pictures between two solid layers: they make one batch of two quads.
    AddSprite({-1, 1, 0}, kWhite, 1).sprite = &picture;
    AddSprite({1, 1, 0}, kWhite, 1).sprite = &picture;
    AddSprite({0, 2, 0}, kBlue, 2);
    // Drawn first by its order though made last: it joins the background's batch.
    AddSprite({0, -2, 0}, kBlue, -1);

    AddImage(kRed, {100, 100}, {-300, 0});
    GameObject& mask = CreateUIObject("Mask", canvas);
    mask.GetComponent<RectTransform>()->SetSizeDelta({200, 200});
    mask.AddComponent<RectMask2D>();
    AddImage(kGreen, {400, 400}, {}, mask.GetComponent<RectTransform>());
    GameObject& label = CreateUIObject("Label", canvas);
    label.GetComponent<RectTransform>()->SetSizeDelta({400, 100});
    label.AddComponent<Text>().text = "Hi";

    const DrawList& list = Build();
    // The camera's clip is the whole screen, as is the canvas's, so the first image needs no clip of its own.
    EXPECT_EQ(Describe(list), "clear clip fill tex fill clip fill clip text noclip");
    const DrawCommand& pictures = NthOf(list, DrawOp::Triangles, 1);
    EXPECT_EQ(pictures.texture, picture.textureId);
    EXPECT_EQ(pictures.count, 12u) << "two quads";
    const UiRect maskRect = mask.GetComponent<RectTransform>()->ScreenRect();
    const DrawCommand& maskClip = NthOf(list, DrawOp::Clip, 1);
    EXPECT_EQ(maskClip.clip, maskRect);
    const DrawCommand& fullClip = NthOf(list, DrawOp::Clip, 0);
    EXPECT_EQ(fullClip.clip, (UiRect{0, 0, kWidth, kHeight}));
    // The background, three solid sprites of order -1 and 0 in the first batch.
    const DrawCommand& first = NthOf(list, DrawOp::Triangles, 0);
    EXPECT_EQ(list.VerticesOf(first).front().color, camera->backgroundColor);
    EXPECT_EQ(list.VerticesOf(first).back().color, kGreen);
    EXPECT_EQ(list.TextOf(NthOf(list, DrawOp::Text, 0)).runs.front().text, "Hi");

    // A steady frame rebuilds the same list in the storage it already has.
    const std::size_t vertices = list.Vertices().size();
    const Vertex2D* storage = list.Vertices().data();
    const DrawList& again = Build();
    EXPECT_EQ(Describe(again), "clear clip fill tex fill clip fill clip text noclip");
    EXPECT_EQ(again.Vertices().size(), vertices);
    EXPECT_EQ(again.Vertices().data(), storage);
}

// Quads written into room taken from the list make the same list as AddQuad, and room left unused
// leaves no command behind, whether the quads join the last batch or would start one.
TEST(DrawListRoomTest, QuadsWrittenIntoRoomMatchAddedQuads) {
    const std::array<Vector2, 4> corners{Vector2{1, 2}, Vector2{5, 2}, Vector2{5, 7}, Vector2{1, 7}};
    const UvRect uv{0.25f, 0.5f, 0.25f, 0.5f};
    const TextureId kBefore = 3, kSame = 3, kOther = 4;
    struct Case {
        const char* name;
        bool drawnBefore;
        TextureId texture;
        std::size_t room, used;
    };
    const Case cases[] = {
        {"into an empty list", false, kOther, 4, 2},
        {"joining the last batch", true, kSame, 3, 3},
        {"after another texture", true, kOther, 5, 1},
        {"none into a new batch", true, kOther, 2, 0},
        {"none into the last batch", true, kSame, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList added, written;
        for (DrawList* list : {&added, &written}) {
            list->Clear({0, 0, 0, 1});
            if (c.drawnBefore) list->AddQuad(corners, {1, 0, 0, 1}, kBefore);
        }
        for (std::size_t i = 0; i < c.used; ++i) added.AddQuad(corners, {0, 1, 0, 0.5f}, c.texture, uv);
        Vertex2D* const first = written.BeginTriangles(6 * c.room, c.texture);
        Vertex2D* next = first;
        for (std::size_t i = 0; i < c.used; ++i) next = DrawList::WriteQuad(next, corners, {0, 1, 0, 0.5f}, uv);
        written.EndTriangles(static_cast<std::size_t>(next - first));

        ASSERT_EQ(written.Commands().size(), added.Commands().size());
        for (std::size_t i = 0; i < added.Commands().size(); ++i) {
            const DrawCommand &a = added.Commands()[i], &w = written.Commands()[i];
            EXPECT_EQ(w.op, a.op);
            EXPECT_EQ(w.texture, a.texture);
            EXPECT_EQ(w.first, a.first);
            EXPECT_EQ(w.count, a.count);
        }
        ASSERT_EQ(written.Vertices().size(), added.Vertices().size());
        EXPECT_EQ(std::memcmp(written.Vertices().data(), added.Vertices().data(), added.Vertices().size() * sizeof(Vertex2D)), 0);
        // The list goes on as usual after the room is closed.
        added.AddRect({0, 0, 2, 2}, {0, 0, 1, 1}, kOther);
        written.AddRect({0, 0, 2, 2}, {0, 0, 1, 1}, kOther);
        EXPECT_EQ(written.Commands().size(), added.Commands().size());
    }
}

// The drawer keeps outlines from frame to frame; what it draws is what each sprite draws with its
// outlines built anew: sprites of every shape at a few sizes (each size met again, two-colour ones
// cutting their halves beside plain ones of the same outline), warm, with sizes changed and back.
TEST_F(DrawCommandTest, KeptOutlinesDrawAsOutlinesBuiltAnew) {
    camera->clearFlags = CameraClearFlags::DepthOnly;
    const SpriteShape shapes[] = {SpriteShape::Circle,   SpriteShape::Square, SpriteShape::Diamond,
                                  SpriteShape::Triangle, SpriteShape::Ring,   SpriteShape::RoundedSquare};
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 48; ++i) {
        SpriteRenderer& s = AddSprite({static_cast<float>(i % 8) * 0.5f - 2, static_cast<float>(i / 8) * 0.4f - 1, 0}, kRed, i);
        s.shape = shapes[i % 6];
        s.size = {0.3f + 0.1f * static_cast<float>(i % 3), 0.25f + 0.05f * static_cast<float>(i % 2)};
        s.outlineWidth = i % 4 == 0 ? 0 : 0.03f;
        s.twoColor = i % 5 == 0;
        s.secondColor = kBlue;
        sprites.push_back(&s);
    }
    const auto vertices = [](const DrawList& list) { return std::vector<Vertex2D>(list.Vertices().begin(), list.Vertices().end()); };
    const auto alone = [&] {
        DrawList list;
        ConvexPieces pieces, spare;
        const WorldView view{*camera, {}, Render().Textures(), pieces, spare};
        for (const SpriteRenderer* s : sprites) s->Draw(view, list);
        return vertices(list);
    };
    const auto expectSame = [&](const char* when) {
        const std::vector<Vertex2D> drawn = vertices(Build()), expected = alone();
        ASSERT_EQ(drawn.size(), expected.size()) << when;
        EXPECT_EQ(std::memcmp(drawn.data(), expected.data(), drawn.size() * sizeof(Vertex2D)), 0) << when;
    };
    expectSame("first frame");
    expectSame("again");
    for (std::size_t i = 0; i < sprites.size(); i += 3) sprites[i]->size = sprites[i]->size * 1.5f;
    expectSame("sizes changed");
    for (std::size_t i = 0; i < sprites.size(); i += 3) sprites[i]->size = sprites[i]->size / 1.5f;
    expectSame("sizes back");
}

// Batching never reorders: a texture met again after another draw starts a new batch.
TEST_F(DrawCommandTest, BatchesKeepTheDrawingOrder) {
    Sprite a = MakeSprite(2, 2, kRed), b = MakeSprite(2, 2, kBlue);
    AddSprite({0, 0, 0}, kWhite, 0).sprite = &a;
    AddSprite({0, 0, 0}, kWhite, 1).sprite = &b;
    AddSprite({0, 0, 0}, kWhite, 2).sprite = &a;
    camera->clearFlags = CameraClearFlags::DepthOnly;
    const DrawList& list = Build();
    EXPECT_EQ(Describe(list), "clear clip tex tex tex noclip");
    EXPECT_EQ(NthOf(list, DrawOp::Triangles, 0).texture, a.textureId);
    EXPECT_EQ(NthOf(list, DrawOp::Triangles, 1).texture, b.textureId);
    EXPECT_EQ(NthOf(list, DrawOp::Triangles, 2).texture, a.textureId);
}

TEST_F(DrawCommandTest, ADisabledDrawableDrawsNothingAndComesBackWhenEnabled) {
    camera->clearFlags = CameraClearFlags::DepthOnly;
    GameObject& parent = GameObject::Create("Parent");
    SpriteRenderer& sprite = AddSprite({0, 0, 0}, kRed);
    sprite.GetTransform().SetParent(&parent.GetTransform());
    ASSERT_EQ(Describe(Build()), "clear clip fill noclip");

    struct Case {
        const char* name;
        void (*off)(SpriteRenderer&, Camera&);
        void (*on)(SpriteRenderer&, Camera&);
    };
    const Case cases[] = {
        {"component disabled", [](SpriteRenderer& s, Camera&) { s.SetEnabled(false); },
         [](SpriteRenderer& s, Camera&) { s.SetEnabled(true); }},
        {"object inactive", [](SpriteRenderer& s, Camera&) { s.GetGameObject().SetActive(false); },
         [](SpriteRenderer& s, Camera&) { s.GetGameObject().SetActive(true); }},
        {"parent inactive",
         [](SpriteRenderer& s, Camera&) { s.GetTransform().Parent()->GetGameObject().SetActive(false); },
         [](SpriteRenderer& s, Camera&) { s.GetTransform().Parent()->GetGameObject().SetActive(true); }},
        {"camera disabled", [](SpriteRenderer&, Camera& c) { c.SetEnabled(false); },
         [](SpriteRenderer&, Camera& c) { c.SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        c.off(sprite, *camera);
        const DrawList& off = Build();
        EXPECT_TRUE(off.Vertices().empty()) << c.name;
        c.on(sprite, *camera);
        EXPECT_EQ(Describe(Build()), "clear clip fill noclip") << c.name << ", enabled again";
    }

    Destroy(&sprite.GetGameObject());
    driver.Step();
    EXPECT_TRUE(Drawables::Of(driver.GetWorld()).Renderers().empty());
    EXPECT_TRUE(Build().Vertices().empty());
}

// Building a busy frame and drawing it offscreen reuses the storage of the frames before: sprites
// moving, one leaving and coming back, pictures, a mask and coloured text.
TEST_F(DrawCommandTest, ASteadyFrameAllocatesNothing) {
    Sprite picture = MakeSprite(8, 8, kWhite);
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 40; ++i) {
        SpriteRenderer& s = AddSprite({-2 + 0.1f * static_cast<float>(i), 0, 0}, kRed, i % 3);
        s.shape = static_cast<SpriteShape>(i % 6);
        if (i % 4 == 0) s.sprite = &picture;
        sprites.push_back(&s);
    }
    GameObject& mask = CreateUIObject("Mask", canvas);
    mask.GetComponent<RectTransform>()->SetSizeDelta({300, 300});
    mask.AddComponent<RectMask2D>();
    AddImage(kBlue, {500, 200}, {}, mask.GetComponent<RectTransform>()).sprite = &picture;
    AddImage(kGreen, {200, 200}, {0, 500}).shape = ImageShape::RoundedRect;
    GameObject& label = CreateUIObject("Label", canvas);
    label.GetComponent<RectTransform>()->SetSizeDelta({800, 200});
    Text& text = label.AddComponent<Text>();
    // Runs longer than a string holds without the heap.
    text.text = "Your score so far: <color=#ff0>12000 points today</color>";
    text.fontSize = 80;
    GameObject& title = CreateUIObject("Title", canvas);
    title.GetComponent<RectTransform>()->SetAnchoredPosition({0, -400});
    title.GetComponent<RectTransform>()->SetSizeDelta({800, 200});
    title.AddComponent<Text>().text = "A title of one long run";

    std::unique_ptr<OffscreenRenderBackend> target = OffscreenRenderBackend::Create(kWidth, kHeight);
    ASSERT_TRUE(target);
    const auto frame = [&](int i) {
        for (SpriteRenderer* s : sprites) s->GetTransform().SetPosition(s->GetTransform().Position() + Vector3{0, 0.01f, 0});
        sprites[static_cast<std::size_t>(i % 40)]->SetEnabled(i % 2 == 0);
        target->Submit(Render().BuildFrame(driver.GetWorld()), Render().Textures());
    };
    for (int i = 0; i < 10; ++i) frame(i);
    allocation_counter::Start();
    for (int i = 10; i < 50; ++i) frame(i);
    EXPECT_EQ(allocation_counter::Stop(), 0);
}

// An 8 by 8 picture in four colours: red bottom left, green bottom right, blue top left, white top right.
void WriteQuadrants(const std::filesystem::path& file) {
    PixelImage image{8, 8, {}};
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            const bool top = row < 4, right = column >= 4;
            const Color c = top ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
            for (const float v : {c.r, c.g, c.b, c.a}) image.rgba.push_back(static_cast<std::uint8_t>(v * 255));
        }
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(WritePng(file.string(), image));
}

// A sprite asset names a PNG file and a part of it; an image loaded from a prefab refers to the
// sprite as to any asset, and draws that part, tinted, exactly over its rectangle.
TEST_F(DrawCommandTest, APngSpriteDrawsItsPartTintedAtTheImagesPixels) {
    WriteQuadrants(dir / "textures" / "Quadrants.png");
    Write("sprites/GreenCorner.json",
          R"({"type": "Sprite", "texture": "textures/Quadrants", "rect": {"x": 4, "y": 0, "width": 4, "height": 4}})");
    Write("sprites/Whole.json", R"({"type": "Sprite", "texture": "textures/Quadrants"})");
    Write("prefabs/Icon.json", R"({"components": [
        {"type": "RectTransform", "sizeDelta": {"x": 400, "y": 400}},
        {"type": "Image", "sprite": {"asset": "sprites/GreenCorner"}, "color": {"r": 1, "g": 0.5, "b": 1, "a": 1}}]})");

    const GameObject* icon = Resources::Load<GameObject>("prefabs/Icon");
    ASSERT_NE(icon, nullptr);
    GameObject& placed = Instantiate(*icon, &canvas->GetTransform());
    placed.GetComponent<RectTransform>()->SetAnchoredPosition({-200, 400});
    Image& whole = AddImage(kWhite, {400, 400}, {250, -400});
    whole.sprite = Resources::Load<Sprite>("sprites/Whole");
    ASSERT_TRUE(whole.sprite);

    PixelImage frame;
    ASSERT_TRUE(Render().DrawOffscreen(driver.GetWorld(), kWidth, kHeight, frame));
    const UiRect r = placed.GetComponent<RectTransform>()->ScreenRect();
    ExpectColor(frame.At(static_cast<int>(r.Center().x), static_cast<int>(r.Center().y)), {0, 0.5f, 0, 1},
                "the green corner, tinted");
    ExpectColor(frame.At(static_cast<int>(r.x) + 2, static_cast<int>(r.y) + 2), {0, 0.5f, 0, 1}, "its bottom left");
    ExpectColor(frame.At(static_cast<int>(r.XMax()) - 2, static_cast<int>(r.YMax()) - 2), {0, 0.5f, 0, 1},
                "its top right");
    ExpectColor(frame.At(static_cast<int>(r.x) - 2, static_cast<int>(r.Center().y)), camera->backgroundColor,
                "left of the image");
    ExpectColor(frame.At(static_cast<int>(r.Center().x), static_cast<int>(r.YMax()) + 2), camera->backgroundColor,
                "above the image");

    const UiRect w = whole.GetComponent<RectTransform>()->ScreenRect();
    const auto at = [&](float fx, float fy) {
        return frame.At(static_cast<int>(w.x + w.width * fx), static_cast<int>(w.y + w.height * fy));
    };
    ExpectColor(at(0.25f, 0.25f), kRed, "whole picture, bottom left");
    ExpectColor(at(0.75f, 0.25f), kGreen, "whole picture, bottom right");
    ExpectColor(at(0.25f, 0.75f), kBlue, "whole picture, top left");
    ExpectColor(at(0.75f, 0.75f), kWhite, "whole picture, top right");
}

// A 60 pixel picture with a red frame 20 pixels wide around a green middle: sliced, the frame keeps
// its width (20 canvas units, 5 pixels on this screen) however large the image; simple, it stretches.
TEST_F(DrawCommandTest, ASlicedImageKeepsItsBorderWhileTheMiddleStretches) {
    std::vector<std::uint8_t> rgba(60 * 60 * 4, 255);
    for (int row = 0; row < 60; ++row)
        for (int column = 0; column < 60; ++column) {
            const bool frame = row < 20 || row >= 40 || column < 20 || column >= 40;
            const auto at = static_cast<std::size_t>((row * 60 + column) * 4);
            rgba[at] = frame ? 255 : 0;
            rgba[at + 1] = frame ? 0 : 255;
            rgba[at + 2] = 0;
        }
    Sprite framed;
    framed.textureId = Render().Textures().Create(60, 60, rgba, "framed");
    framed.border = {20, 20, 20, 20};
    const struct {
        ImageType type;
        Color nearEdge;
        const char* name;
    } cases[] = {{ImageType::Sliced, kGreen, "sliced"}, {ImageType::Simple, kRed, "simple"}};
    for (const auto& c : cases) {
        Image& image = AddImage(kWhite, {800, 800});
        image.sprite = &framed;
        image.type = c.type;
        PixelImage frame;
        ASSERT_TRUE(Render().DrawOffscreen(driver.GetWorld(), kWidth, kHeight, frame));
        const UiRect r = image.GetComponent<RectTransform>()->ScreenRect();
        const int cy = static_cast<int>(r.Center().y);
        ExpectColor(frame.At(static_cast<int>(r.x) + 2, cy), kRed, std::string(c.name) + ": inside the frame");
        ExpectColor(frame.At(static_cast<int>(r.x) + 12, cy), c.nearEdge, std::string(c.name) + ": 12 pixels in");
        ExpectColor(frame.At(static_cast<int>(r.Center().x), cy), kGreen, std::string(c.name) + ": the middle");
        Destroy(&image.GetGameObject());
        driver.Step();
    }
}

TEST_F(DrawCommandTest, ASpriteWithoutItsFileDrawsNothingAndSaysSoOnce) {
    Log::ClearLines();
    const struct {
        const char* texture;
        const char* says;
    } cases[] = {{"textures/Missing", "expected the file to exist"},
                 {"../outside", "no empty"},
                 {"textures/NotAPng", "expected a PNG file"}};
    Write("textures/NotAPng.png", "not a picture");
    for (const auto& c : cases) {
        Sprite sprite;
        sprite.texture = c.texture;
        Image& image = AddImage(kWhite, {200, 200});
        image.sprite = &sprite;
        EXPECT_EQ(Describe(Build()), "clear clip fill noclip") << c.texture << ": only the camera's background";
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.says)) << c.texture;
        Log::ClearLines();
        Build();
        EXPECT_FALSE(Log::Contains(LogLevel::Error, "sprite")) << c.texture << ": logged once";
        Destroy(&image.GetGameObject());
        driver.Step();
    }
}

// The build's data check names each sprite whose picture would not draw, and passes the good one.
TEST_F(DrawCommandTest, TheDataCheckNamesSpritesWhosePicturesWouldNotDraw) {
    WriteQuadrants(dir / "textures" / "Good.png");
    Write("textures/Broken.png", "not a picture");
    Write("sprites/Good.json", R"({"type": "Sprite", "texture": "textures/Good"})");
    Write("sprites/Missing.json", R"({"type": "Sprite", "texture": "textures/Gone"})");
    Write("sprites/Broken.json", R"({"type": "Sprite", "texture": "textures/Broken"})");
    Write("sprites/Unnamed.json", R"({"type": "Sprite"})");
    DataValidator::Report report;
    CheckSpritePictures(ResourceCache::Of(driver.GetWorld()),
                        {"sprites/Good", "sprites/Missing", "sprites/Broken", "sprites/Unnamed"}, report);
    ASSERT_EQ(report.errors.size(), 3u);
    const std::string expected[] = {"Missing.json: $.texture: expected a readable PNG file",
                                    "Broken.json: $.texture: expected a readable PNG file",
                                    "Unnamed.json: $.texture: expected a path below the data folder"};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(report.errors[i].find(expected[i]), std::string::npos) << report.errors[i];
}

// The same frame through a game window (SDL's offscreen video driver stands in for a display) and
// through the offscreen target that screenshots use makes the same calls to SDL.
TEST_F(DrawCommandTest, TheWindowAndTheOffscreenTargetSubmitTheSameCalls) {
    std::string error;
    std::unique_ptr<WindowRenderBackend> window = testing_support::OpenOffscreenWindow(kWidth, kHeight, false, error);
    if (!window) GTEST_SKIP() << "no window without a display: " << error;
    ASSERT_EQ(window->Width(), kWidth);
    ASSERT_EQ(window->Height(), kHeight);

    Sprite picture = MakeSprite(4, 4, kWhite);
    AddSprite({-1, 0, 0}, kRed);
    AddSprite({1, 0, 0}, kWhite).sprite = &picture;
    GameObject& mask = CreateUIObject("Mask", canvas);
    mask.GetComponent<RectTransform>()->SetSizeDelta({300, 300});
    mask.AddComponent<RectMask2D>();
    AddImage(kBlue, {500, 200}, {}, mask.GetComponent<RectTransform>());
    GameObject& label = CreateUIObject("Label", canvas);
    label.GetComponent<RectTransform>()->SetSizeDelta({400, 100});
    label.AddComponent<Text>().text = "Score";

    std::vector<SdlCall> windowCalls, offscreenCalls;
    window->RecordCalls(&windowCalls);
    Render().SetBackend(std::move(window));
    // The window path: the frame loop's render phase.
    driver.Step();

    std::unique_ptr<OffscreenRenderBackend> offscreen = OffscreenRenderBackend::Create(kWidth, kHeight);
    ASSERT_TRUE(offscreen);
    offscreen->RecordCalls(&offscreenCalls);
    offscreen->Submit(Render().BuildFrame(driver.GetWorld()), Render().Textures());

    ASSERT_FALSE(windowCalls.empty());
    const auto count = [&](SdlCall::Kind kind) {
        return std::count_if(windowCalls.begin(), windowCalls.end(), [&](const SdlCall& c) { return c.kind == kind; });
    };
    EXPECT_EQ(count(SdlCall::Kind::Clear), 1);
    EXPECT_EQ(count(SdlCall::Kind::Text), 1);
    EXPECT_GE(count(SdlCall::Kind::Clip), 3) << "the camera's, the mask's, and lifting it";
    EXPECT_TRUE(std::any_of(windowCalls.begin(), windowCalls.end(),
                            [&](const SdlCall& c) { return c.texture == picture.textureId; }));
    ASSERT_EQ(windowCalls.size(), offscreenCalls.size());
    for (std::size_t i = 0; i < windowCalls.size(); ++i) EXPECT_TRUE(windowCalls[i] == offscreenCalls[i]) << "call " << i;
    Render().SetBackend(nullptr);
}

}  // namespace

// The offscreen target leaves out a clear that a camera's opaque background paints over wholly;
// whatever lets the clear show (a background that is translucent, short of a column, under a
// smaller clip, or textured) keeps it, and every pixel comes out as drawn over the clear.
TEST_F(DrawCommandTest, AClearShowsWhereverTheBackgroundLetsItThrough) {
    constexpr int kW = 16, kH = 12;
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    const Color halfBlue{0, 0, 1, 0.5f}, blended{127 / 255.0f, 0, 128 / 255.0f, 1};
    const UiRect whole{0, 0, kW, kH}, inset{2, 2, kW - 4, kH - 4};
    const TextureId picture = Render().Textures().Shape(SpriteShape::Square);
    struct Case {
        const char* name;
        UiRect background;
        Color colour;
        const UiRect* clip;
        TextureId texture;
        // The colour at pixel (x, y), counted from the bottom left.
        std::function<Color(int, int)> expected;
    };
    const Case cases[] = {
        {"opaque over all", whole, blue, &whole, kNoTexture, [&](int, int) { return blue; }},
        {"beyond the target", {-5, -3, kW + 10, kH + 7}, blue, nullptr, kNoTexture, [&](int, int) { return blue; }},
        {"translucent", whole, halfBlue, &whole, kNoTexture, [&](int, int) { return blended; }},
        {"short of a column", {0, 0, kW - 1, kH}, blue, &whole, kNoTexture, [&](int x, int) { return x == kW - 1 ? red : blue; }},
        {"under a smaller clip", whole, blue, &inset, kNoTexture,
         [&](int x, int y) { return x >= 2 && x < kW - 2 && y >= 2 && y < kH - 2 ? blue : red; }},
        {"a picture", whole, blue, &whole, picture, [&](int, int) { return blue; }},
    };
    std::unique_ptr<OffscreenRenderBackend> target = OffscreenRenderBackend::Create(kW, kH);
    ASSERT_TRUE(target);
    for (const Case& c : cases) {
        // Last frame's pixels must not show either.
        DrawList green;
        green.Clear({0, 1, 0, 1});
        target->Submit(green, Render().Textures());
        DrawList list;
        list.Clear(red);
        list.SetClip(c.clip);
        list.AddRect(c.background, c.colour, c.texture);
        target->Submit(list, Render().Textures());
        PixelImage pixels;
        ASSERT_TRUE(target->ReadPixels(pixels));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Color got = pixels.At(x, y), want = c.expected(x, y);
                ASSERT_TRUE(std::fabs(got.r - want.r) < 1e-3f && std::fabs(got.g - want.g) < 1e-3f &&
                            std::fabs(got.b - want.b) < 1e-3f && std::fabs(got.a - want.a) < 1e-3f)
                    << c.name << " at " << x << "," << y << ": " << got.r << " " << got.g << " " << got.b << " " << got.a;
            }
    }
}
