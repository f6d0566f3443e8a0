/*
 * Checks the pass that lays out UI elements and lists them for drawing and touches. The first
 * tests run frames and compare nested layout sizes and the number of layout runs, then text
 * measuring with and without fonts. The last one builds small scenes, draws each offscreen and
 * casts a ray at a grid of pixels, so that what is seen can be compared with what is hit. That
 * comparison identifies elements by colour, so within a scene each needs a colour of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Screen.h"
#include "engine/render/OffscreenRenderBackend.h"
#include "engine/render/RenderService.h"
#include "engine/render/SdlText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiPass.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "UiFixture.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::UiRect;
using engine::Vector2;

namespace {

class UiPassTest : public ui_test::UiFixture {
protected:
    engine::UiPass& Pass() { return driver.GetWorld().Service<engine::UiPass>(); }
    static RectTransform& Rt(GameObject& go) { return *go.GetComponent<RectTransform>(); }

    // Elements of one case of the drawing and hit-testing table, each in a colour of its own.
    struct Scene {
        GameObject& canvas;
        std::vector<std::pair<std::string, Color>> colours;
        // Drawn but never hit, and neither drawn nor hit.
        std::set<std::string> passThrough, hidden;

        // Adds a box and records its colour, which is how DrawnAt later finds the name. An element
        // added through Box alone would be drawn but read as background.
        GameObject& Add(const std::string& name, GameObject& parent, Vector2 position, Vector2 size, Color colour) {
            GameObject& go = UiPassTest::Box(name, parent, position, size);
            go.GetComponent<engine::Image>()->color = colour;
            colours.emplace_back(name, colour);
            return go;
        }
        // The element drawn at a pixel, by its colour; empty for the black background.
        std::string DrawnAt(const engine::PixelImage& image, int x, int y) const {
            const Color p = image.At(x, y);
            // Alpha is left out of the comparison. The scene colours use channels of 0 or 1 only,
            // so a tolerance of 0.05 cannot confuse two of them; a blended pixel matches none and
            // counts as background.
            for (const auto& [name, c] : colours)
                if (std::abs(p.r - c.r) < 0.05f && std::abs(p.g - c.g) < 0.05f && std::abs(p.b - c.b) < 0.05f) return name;
            return {};
        }
    };
};

// ---- Layout settles in the pass ----

// Canvas units from the top-left corner of `outer` to the top-left corner of `inner`, y down.
Vector2 Offset(GameObject& outer, GameObject& inner) {
    const UiRect o = outer.GetComponent<RectTransform>()->CanvasRect();
    const UiRect i = inner.GetComponent<RectTransform>()->CanvasRect();
    return {i.x - o.x, o.YMax() - i.YMax()};
}

// Makes a vertical list with equal padding on its four sides and no graphic. The fitter sets its
// height from the rows, so callers set at most a width.
GameObject& List(const std::string& name, GameObject& parent, float spacing, std::int32_t pad) {
    GameObject& go = engine::CreateUIObject(name, parent.GetComponent<RectTransform>());
    auto& list = go.AddComponent<engine::VerticalLayoutGroup>();
    list.spacing = spacing;
    list.padding = {pad, pad, pad, pad};
    go.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::FitMode::PreferredSize;
    return go;
}

TEST_F(UiPassTest, NestedListsAndAWrappedTextSettleInOneFrame) {
    // Screen and canvas at the reference size: one canvas unit per pixel, so the font-free measure
    // makes a 20-unit character 10 units wide.
    GameObject& outer = List("Outer", canvasObject, 10, 20);
    // The height of 0 is only a start value that the fitter replaces.
    Rt(outer).SetSizeDelta({600, 0});
    Box("Head", outer, {}, {100, 50});
    GameObject& inner = List("Inner", outer, 4, 5);
    GameObject& a = Box("A", inner, {}, {100, 30});
    GameObject& label = engine::CreateUIObject("Label", &Rt(inner));
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 20;
    // 60 characters in a row 550 units wide (the inner list's 560 less its padding): two lines.
    text.text = std::string(29, 'a') + " " + std::string(30, 'b');
    label.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::FitMode::PreferredSize;
    Box("B", inner, {}, {100, 40});
    GameObject& foot = Box("Foot", outer, {}, {100, 60});

    driver.Step();
    // Together the 60 characters need 600 units, more than the 550 there are. Broken at the space,
    // the lines take 290 and 300.
    EXPECT_FLOAT_EQ(Rt(label).Rect().height, 40) << "two lines of 20";
    EXPECT_FLOAT_EQ(Rt(label).Rect().width, 550);
    // Sums to 128, the height that the outer list needs for its own total of 298. The inner list
    // must therefore settle before the outer one.
    EXPECT_FLOAT_EQ(Rt(inner).Rect().height, 5 + 30 + 4 + 40 + 4 + 40 + 5);
    EXPECT_FLOAT_EQ(Rt(outer).Rect().height, 20 + 50 + 10 + 128 + 10 + 60 + 20);
    // Below the top padding, Head and one gap: 20 + 50 + 10 = 80. Foot follows at 80 + 128 + 10 =
    // 218.
    EXPECT_EQ(Offset(outer, inner), (Vector2{20, 80}));
    EXPECT_EQ(Offset(inner, label), (Vector2{5, 39}));
    EXPECT_EQ(Offset(outer, foot), (Vector2{20, 218}));

    // A clean tree settles nothing; a change settles again in the frame that follows it.
    const auto runs = Pass().LayoutRuns();
    driver.Step(3);
    EXPECT_EQ(Pass().LayoutRuns(), runs);
    text.text = "one line";
    driver.Step();
    EXPECT_FLOAT_EQ(Rt(outer).Rect().height, 298 - 20);
    a.SetActive(false);
    driver.Step();
    EXPECT_FLOAT_EQ(Rt(outer).Rect().height, 298 - 20 - 34) << "an inactive row takes no room";
    // One run for each of the two frames that had a change, none for the idle ones.
    EXPECT_EQ(Pass().LayoutRuns(), runs + 2);
}

TEST_F(UiPassTest, TextsMeasureTheSameOnEveryMachineWithoutFonts) {
    struct Case {
        const char* text;
        float pixelSize, spacing, lineSpacing, maxWidth;
        Vector2 expected;
    };
    // A character is half the pixel size wide, and a maximum width of 0 means no wrapping. In the
    // third case a character takes 5 + 2 = 7, the spacing after the last one is dropped, and the
    // second line adds 10 * 1.5. "ab cd" takes 50 of 55, so "ef" wraps. A word that is too long
    // breaks inside: four characters fit into 45.
    const Case cases[] = {
        {"", 20, 0, 1, 0, {0, 0}},
        {"abcd", 20, 0, 1, 0, {40, 20}},
        {"ab\nabcdef", 10, 2, 1.5f, 0, {6 * 7 - 2, 10 + 15}},
        {"ab cd ef", 20, 0, 1, 55, {50, 40}},
        {"abcdefgh", 20, 0, 1, 45, {40, 40}},
    };
    for (const Case& c : cases) {
        const engine::TextRun run{c.text, {1, 1, 1, 1}};
        engine::TextMeasureRequest request;
        // Refers to the local run without copying it here, so run has to outlive the request.
        request.runs = {&run, 1};
        request.pixelSize = c.pixelSize;
        request.characterSpacing = c.spacing;
        request.lineSpacing = c.lineSpacing;
        request.maxWidth = c.maxWidth;
        EXPECT_EQ(engine::MeasureTextWithoutFonts(request), c.expected) << c.text;
    }
}

TEST_F(UiPassTest, AFittedTextHoldsWhatItDraws) {
    if (!std::filesystem::exists(std::string(engine::SdlText::kFontDirectory) + "/DejaVuSans.ttf"))
        GTEST_SKIP() << "the DejaVu fonts are not installed";
    // A quarter of the reference size in both directions, so the font size of 80 is 20 pixels on
    // screen. The backend has the same size, which lets image pixels be compared with ScreenRect
    // directly.
    engine::Screen::SetSize(270, 480);
    engine::RenderService& render = engine::RenderService::Of(driver.GetWorld());
    render.SetBackend(engine::OffscreenRenderBackend::Create(270, 480));
    ASSERT_NE(Pass().GetTextMeasurer(), nullptr) << "the backend's fonts measure the UI's texts";
    GameObject& go = engine::CreateUIObject("Label", &Rt(canvasObject));
    auto& text = go.AddComponent<engine::Text>();
    text.text = "Wide words\nfit";
    text.fontSize = 80;
    text.color = {1, 0, 0, 1};
    auto& fitter = go.AddComponent<engine::ContentSizeFitter>();
    fitter.horizontalFit = fitter.verticalFit = engine::FitMode::PreferredSize;
    // One frame both fits the rectangle to the text and draws it.
    driver.Step();
    engine::PixelImage image;
    ASSERT_TRUE(render.Backend().ReadPixels(image));
    const UiRect r = Rt(go).ScreenRect();
    // Starts inside out, so the first red pixel sets both ends; a maxX still at -1 means that
    // nothing was drawn.
    int minX = image.width, maxX = -1, minY = image.height, maxY = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (const Color p = image.At(x, y); p.r > 0.5f && p.g < 0.3f) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "the text is drawn";
    // One pixel of slack is allowed at each edge. Adding 1 to a maximum turns the index of the
    // last pixel into its far edge.
    EXPECT_GE(minX, r.x - 1);
    EXPECT_LE(maxX + 1, r.XMax() + 1);
    // The opposite bound: without it, a rectangle much wider than its text would pass as well.
    EXPECT_GE(maxX + 1, r.XMax() - 4) << "the longest line reaches the right edge";
    EXPECT_GE(minY, r.y - 1);
    EXPECT_LE(maxY + 1, r.YMax() + 1);
    // Image rows run upwards like screen y, so the second line is the one in the lower half.
    EXPECT_LT(minY, r.Center().y) << "the second line is drawn inside too";
}

// ---- Drawing and hit-testing agree ----

// A 270 by 480 screen, a quarter of the reference layout: canvas units are a quarter pixel.
constexpr int kWidth = 270, kHeight = 480;

// Runs each scene through both the drawing and the hit test and expects one front-to-back order
// from them. A scene states its exceptions in passThrough and hidden; an element in neither set
// must be both drawn and hit somewhere, so each must stay partly uncovered.
TEST_F(UiPassTest, DrawingAndHitTestingAgreeOnEveryRectUnderMasksAndGroups) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, yellow{1, 1, 0, 1}, magenta{1, 0, 1, 1},
        cyan{0, 1, 1, 1}, white{1, 1, 1, 1};
    struct Case {
        const char* what;
        std::function<void(Scene&)> build;
    };
    const Case cases[] = {
        {"siblings overlap and a child sticks out of its parent",
         [&](Scene& s) {
             GameObject& a = s.Add("A", s.canvas, {0, 0}, {400, 400}, red);
             s.Add("B", a, {200, 200}, {320, 320}, green);
             s.Add("C", s.canvas, {-160, -160}, {240, 240}, blue);
         }},
        {"a mask cuts its children and grandchildren",
         [&](Scene& s) {
             GameObject& m = s.Add("M", s.canvas, {0, 0}, {400, 400}, red);
             m.AddComponent<engine::RectMask2D>();
             // Spans -160 to 480 across, so the mask cuts it at 200. Its child Y spans 80 to 240
             // and is cut at the same edge, although the mask is on its grandparent.
             GameObject& x = s.Add("X", m, {160, 0}, {640, 160}, green);
             s.Add("Y", x, {0, 0}, {160, 320}, blue);
             s.Add("Out", s.canvas, {0, 480}, {160, 160}, yellow);
         }},
        {"nested masks under a scaled parent",
         [&](Scene& s) {
             GameObject& m1 = s.Add("M1", s.canvas, {0, 0}, {480, 480}, red);
             m1.AddComponent<engine::RectMask2D>();
             GameObject& m2 = s.Add("M2", m1, {160, 160}, {480, 480}, green);
             // The scale shrinks M2 to 240 units, from 40 to 280, and M1 cuts that at 240. Z is
             // scaled with it to 480 wide and shows only between 40 and 240, where both masks
             // overlap.
             m2.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
             m2.AddComponent<engine::RectMask2D>();
             s.Add("Z", m2, {0, 0}, {960, 160}, blue);
             s.Add("W", m1, {-160, -160}, {640, 64}, yellow);
         }},
        {"groups that stop touches, and one that ignores its parents",
         [&](Scene& s) {
             s.Add("Behind", s.canvas, {0, 0}, {800, 800}, red);
             GameObject& p = s.Add("P", s.canvas, {0, 0}, {480, 480}, green);
             auto& group = p.AddComponent<engine::CanvasGroup>();
             // P and R are still drawn, but a touch on them goes on to Behind. Q lies in the same
             // panel and stays touchable through its own group.
             group.blocksRaycasts = false;
             group.interactable = false;
             s.Add("R", p, {-160, 0}, {160, 160}, blue);
             GameObject& q = s.Add("Q", p, {160, 0}, {160, 160}, yellow);
             q.AddComponent<engine::CanvasGroup>().ignoreParentGroups = true;
             s.passThrough = {"P", "R"};
         }},
        {"a disabled graphic and an inactive object draw nothing and take no touch",
         [&](Scene& s) {
             GameObject& e = s.Add("E", s.canvas, {0, 0}, {400, 400}, red);
             // Disables only the graphic, while F below loses its whole object; neither may be
             // drawn or hit.
             s.Add("D", e, {0, 0}, {320, 320}, green).GetComponent<engine::Image>()->SetEnabled(false);
             s.Add("F", s.canvas, {0, 0}, {160, 160}, blue).SetActive(false);
             GameObject& holder = s.Add("Holder", s.canvas, {0, -480}, {160, 160}, yellow);
             holder.GetComponent<engine::Image>()->raycastTarget = false;
             s.hidden = {"D", "F"};
             s.passThrough = {"Holder"};
         }},
        {"canvases by sorting order, the later made in front on a tie",
         [&](Scene& s) {
             s.Add("Base", s.canvas, {0, 0}, {480, 480}, red);
             GameObject& over = MakeCanvas("Over", 1);
             s.Add("OverBox", over, {160, 160}, {480, 480}, green);
             GameObject& under = MakeCanvas("Under", -1);
             s.Add("UnderBox", under, {-160, -160}, {480, 480}, blue);
             // Shares order 0 with the fixture's canvas but was made later, so TieBox covers Base
             // where they overlap.
             GameObject& tie = MakeCanvas("Tie", 0);
             s.Add("TieBox", tie, {-160, 160}, {320, 320}, magenta);
             s.Add("TieChild", s.canvas, {160, -160}, {320, 320}, cyan);
             s.Add("Top", over, {0, 0}, {64, 64}, white);
         }},
    };
    engine::Screen::SetSize(kWidth, kHeight);
    engine::World& world = driver.GetWorld();
    engine::EventSystem& events = engine::EventSystem::Current();
    std::vector<engine::RaycastResult> hits;
    for (const Case& c : cases) {
        Scene scene{canvasObject, {}, {}, {}};
        c.build(scene);
        engine::PixelImage image;
        // No frame is stepped after the scene is built, so the drawing has to pick up the new
        // elements by itself.
        ASSERT_TRUE(engine::RenderService::Of(world).DrawOffscreen(world, kWidth, kHeight, image)) << c.what;

        std::map<std::string, int> drawn, hit;
        int mismatches = 0;
        std::ostringstream first;
        // Samples every fourth pixel. The smallest element, 64 units or 16 pixels across, still
        // gets four samples along each side.
        for (int y = 1; y < kHeight; y += 4)
            for (int x = 1; x < kWidth; x += 4) {
                const std::string top = scene.DrawnAt(image, x, y);
                // The ray goes through the pixel's centre, as x and y name its lower left corner.
                events.RaycastAll({x + 0.5f, y + 0.5f}, hits);
                const std::string front = hits.empty() ? "" : hits.front().gameObject->Name();
                ++drawn[top];
                // Counts elements behind the front one too, so a covered element still shows up as
                // hit.
                for (const auto& h : hits) ++hit[h.gameObject->Name()];
                const bool topBlocks = !top.empty() && !scene.passThrough.count(top);
                // If the topmost drawn element takes touches, it must be the front hit. Otherwise
                // the front hit must not be a pass-through element, and over bare background there
                // must be no hit at all. With R drawn on top, a hit on Behind therefore agrees.
                const bool agree = topBlocks ? front == top : !scene.passThrough.count(front) && (!top.empty() || front.empty());
                // The counter rises only on a mismatch, and just the first one is described.
                if (!agree && mismatches++ == 0) first << "at (" << x << ", " << y << ") drawn '" << top << "', hit '" << front << "'";
            }
        EXPECT_EQ(mismatches, 0) << c.what << ": " << first.str();
        for (const auto& [name, colour] : scene.colours) {
            const bool hidden = scene.hidden.count(name) > 0;
            // A name that was never seen is created here with a count of 0, which is what a hidden
            // element should have.
            EXPECT_EQ(drawn[name] > 0, !hidden) << c.what << ": " << name << " drawn";
            EXPECT_EQ(hit[name] > 0, !hidden && !scene.passThrough.count(name)) << c.what << ": " << name << " hit";
        }
        for (const engine::UiElement& e : Pass().Elements()) {
            const GameObject& go = e.graphic->GetGameObject();
            EXPECT_FALSE(scene.hidden.count(go.Name())) << c.what << ": " << go.Name() << " listed";
        }
        // Clears the case away: the extra canvases too.
        for (engine::Transform* child : canvasObject.GetTransform().Children()) engine::Destroy(&child->GetGameObject());
        // These canvases are not children of the fixture's canvas, so the loop above does not
        // reach them. Cases that made none find nothing here.
        for (const char* name : {"Over", "Under", "Tie"})
            if (GameObject* extra = GameObject::Find(name)) engine::Destroy(extra);
        // Runs a frame after the destroys, so that the next scene starts on an empty canvas.
        driver.Step();
    }
}

}  // namespace
