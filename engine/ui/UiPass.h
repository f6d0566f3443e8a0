// The frame's UI pass: settles the layout of the canvases and lists, in drawing order, every graphic they show.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class ContentSizeFitter;
class Graphic;
class LayoutGroup;
class TextMeasurer;

// One graphic as the pass found it; drawing reads the list back to front, hit-testing front to back.
struct UiElement {
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    // Screen pixels, origin bottom left.
    UiRect rect;
    // What drawing and touches are cut to: the canvas's pixels on the screen, narrowed by the masks above.
    UiRect clip;
    // Screen pixels per unit of the element's own space on each axis (canvas scale times the objects' scales).
    Vector2 pixelScale{1, 1};
    // The groups above, combined.
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // The first raycast target among its object's graphics: the one a touch on the object hits.
    bool hitTarget = false;
    // The graphic's state tint (from the button that targets it); white when none does.
    Color tint{1, 1, 1, 1};
};

// Runs before the UI events of a frame and again before drawing. Keeps its lists between runs, so a
// steady frame does not allocate. The list holds plain pointers: it is good until the frame's destroys.
class UiPass final : public WorldService {
public:
    // Settles the layout where something changed and measures the canvases. The list is built on
    // the first ask after that (drawing asks each frame it draws; hit-testing when a pointer presses,
    // lifts or scrolls), so a frame that needs neither costs only the layout check.
    explicit UiPass(World& world) : world_(world) {}
    void Run(World& world);
    // Back to front: canvases by sorting order (ties: the canvas made later in front), then in
    // hierarchy order, an object's graphics in component order before its children. Building it
    // also writes each listed element's laid-out position to its Transform.
    const std::vector<UiElement>& Elements();

    // Texts are measured with this; none (the default) uses MeasureTextWithoutFonts.
    void SetTextMeasurer(TextMeasurer* measurer);
    TextMeasurer* GetTextMeasurer() const { return measurer_; }

    // The runs in which some layout group or fitter ran; for tests that a clean tree settles nothing.
    std::int64_t LayoutRuns() const { return layoutRuns_; }

    // Canvases, layout groups and size fitters take part while enabled.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void Add(LayoutGroup& group);
    void Remove(LayoutGroup& group);
    void Add(ContentSizeFitter& fitter);
    void Remove(ContentSizeFitter& fitter);

private:
    struct CanvasMetrics {
        const Canvas* canvas;
        UiRect pixels;
        float scale;
        bool operator==(const CanvasMetrics&) const = default;
    };
    struct LayoutNode {
        Component* component;
        int depth;
        bool fitter;
    };

    void MeasureCanvases();
    void BuildList();
    bool LayoutNeedsSettling();
    void SettleLayout();
    // Whether a layout node has to run again for changes counted after `since`.
    static bool Affected(const LayoutNode& node, std::uint64_t since);
    // `parent` is null for the canvas itself, whose space is `space`; else `space` is ignored.
    void Walk(Transform& t, const RectSpace* parent, RectSpace space, const CanvasMetrics& metrics,
              CanvasGroup::State groups, UiRect clip);

    World& world_;
    std::vector<Canvas*> canvases_;
    std::vector<CanvasMetrics> metrics_, previousMetrics_;
    std::vector<LayoutGroup*> groups_;
    std::vector<ContentSizeFitter*> fitters_;
    std::vector<LayoutNode> nodes_;
    std::vector<UiElement> elements_;
    TextMeasurer* measurer_ = nullptr;
    std::uint64_t settledVersion_ = 0;
    bool layoutChanged_ = true;
    bool listBuilt_ = false;
    std::int64_t layoutRuns_ = 0;
};

}  // namespace engine
