// Cost of one UI pass on a screen of buttons over a long list: steady frames, a scrolled list, a resized row, a changed label.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "AllocationCounter.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPass.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kButtons = 12;
constexpr int kRows = 100;
// Untimed runs before the counters start, so that first-time layouts and buffer growth stay out of
// the averages. Being even, it ends on an odd `i`, and the first timed run, at 0, still changes
// what the alternating cases in `main` toggle.
constexpr int kWarmup = 50;
constexpr int kRuns = 2000;

RectTransform& Element(const std::string& name, RectTransform& parent, Vector2 position, Vector2 size) {
    auto& rt = *CreateUIObject(name, &parent).GetComponent<RectTransform>();
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
}

Text& Label(RectTransform& parent, const std::string& text) {
    RectTransform& rt = Element("Label", parent, {}, {300, 40});
    Text& label = rt.GetGameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = 32;
    return label;
}

// Borrowed pointers to the parts that the cases in `main` change; the world's objects must outlive
// them.
struct UiScreen {
    RectTransform* content = nullptr;
    RectTransform* row = nullptr;
    Text* label = nullptr;
};

// A bar of buttons and a masked list of rows, each row an image with a label fitted to its text.
UiScreen Build() {
    UiScreen s;
    GameObject& canvasObject = CreateUIObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    RectTransform& canvas = *canvasObject.GetComponent<RectTransform>();
    for (int i = 0; i < kButtons; ++i) {
        // Positions run from -440 for the first button to 440 for the twelfth, 80 apart, which
        // leaves 8 between buttons 72 wide.
        RectTransform& b = Element("Button", canvas, {-440.0f + 80.0f * static_cast<float>(i), 860}, {72, 72});
        Image& image = b.GetGameObject().AddComponent<Image>();
        b.GetGameObject().AddComponent<Button>().targetGraphic = &image;
        char name[16];
        std::snprintf(name, sizeof name, "B%d", i);
        Label(b, name);
    }
    RectTransform& view = Element("View", canvas, {0, -100}, {900, 1400});
    view.GetGameObject().AddComponent<Image>();
    view.GetGameObject().AddComponent<RectMask2D>();
    // The height starts at 0 because the fitter below sets it from the layout group's preferred
    // height. Rows of 96 and their gaps come to 100 * 96 + 99 * 8 = 10392, far more than the 1400
    // of the view.
    s.content = &Element("Content", view, {}, {900, 0});
    s.content->GetGameObject().AddComponent<VerticalLayoutGroup>().spacing = 8;
    s.content->GetGameObject().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < kRows; ++i) {
        RectTransform& row = Element("Row", *s.content, {}, {900, 96});
        row.GetGameObject().AddComponent<Image>();
        char text[64];
        std::snprintf(text, sizeof text, "Stage %d cleared with three medals", i + 1);
        Text& label = Label(row, text);
        label.GetGameObject().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
        // The first row is the one kept, since a change in its height moves the 99 rows under it.
        if (i == 0) {
            s.row = &row;
            s.label = &label;
        }
    }
    return s;
}

// With `list`, every run builds the list too, as a drawn frame does; without, as a headless frame
// with no pointer input does.
void Measure(const char* name, World& world, bool list, const std::function<void(int)>& change) {
    // `change` runs inside the timed loop, so its own time and allocations count in the figures.
    UiPass& pass = world.Service<UiPass>();
    for (int i = 0; i < kWarmup; ++i) {
        change(i);
        pass.Run(world);
        if (list) (void)pass.Elements();
    }
    // The pass keeps a running count that already includes the warm-up, so the report takes the
    // difference.
    const std::int64_t layoutsBefore = pass.LayoutRuns();
    allocation_counter::Start();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kRuns; ++i) {
        change(i);
        pass.Run(world);
        // Called for the work of building the list; the result itself is not needed.
        if (list) (void)pass.Elements();
    }
    const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    const long allocations = allocation_counter::Stop();
    // Totals become averages over `kRuns`: 5000 allocations in 2000 runs print as 2.50.
    std::printf("%-24s %8.2f us per pass  %6.2f allocations per pass  %5.2f layouts per pass  %zu elements\n", name,
                micros / kRuns, static_cast<double>(allocations) / kRuns,
                static_cast<double>(pass.LayoutRuns() - layoutsBefore) / kRuns, pass.Elements().size());
}

}  // namespace

int main() {
    HeadlessDriver driver;
    World& world = driver.GetWorld();
    // `Build` takes no world, so the driver has to exist first. The cases share this one screen,
    // and each starts from the state the last one left.
    const UiScreen s = Build();
    Measure("steady, no list asked", world, false, [](int) {});
    Measure("steady", world, true, [](int) {});
    // Offsets go from 0 to 399 and wrap, so no two runs in a row share one.
    Measure("list scrolled", world, true, [&](int i) { s.content->SetAnchoredPosition({0, static_cast<float>(i % 400)}); });
    // The height alternates between 96 and 136, so every pass meets a changed row.
    Measure("row resized", world, true, [&](int i) { s.row->SetSizeDelta({900, 96.0f + static_cast<float>(i % 2) * 40}); });
    Measure("label changed", world, true, [&](int i) { s.label->text = i % 2 ? "Stage 1" : "Stage 1 cleared"; });
    return 0;
}
