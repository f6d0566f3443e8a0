/*
 * Draws the keyboard player's lane marker as two flat quads. Draw asks MarkedX whether the marker
 * shows, and MarkedX needs three things: a keyboard in use, a strip from Strip and a point for the
 * chosen lane on it. Draw then finds the column's two ends on the field plane and projects them to
 * the screen.
 */
#include "game/LaneMarker.h"

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/KeyboardPlay.h"
#include "game/MainManager_Game.h"
#include "game/TouchBulletButtonGroup.h"

void LaneMarker::Awake() {
    sortingOrder = kSortingOrder;
    strips_.reserve(4);
}

// InUse is called for its polling, and its answer is dropped.
void LaneMarker::Update() { KeyboardPlay::Of(GetWorld()).InUse(); }

const TouchBulletButtonGroup* LaneMarker::Strip() const {
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (!controller || controller->CURRENT_GAME_STATUS == GAME_STATUS::Pause) return nullptr;
    // The list is a member so that its storage is used again from call to call; it is mutable
    // because Strip is const.
    engine::FindObjectsOfType(strips_);
    for (const TouchBulletButtonGroup* strip : strips_)
        if (strip->TakesTouches() && strip->buttonTrigger->GetGameObject().ActiveInHierarchy()) return strip;
    return nullptr;
}

std::optional<float> LaneMarker::MarkedX() const {
    KeyboardPlay& keyboard = KeyboardPlay::Of(GetWorld());
    if (!keyboard.InUse()) return std::nullopt;
    const TouchBulletButtonGroup* strip = Strip();
    if (!strip) return std::nullopt;
    const std::optional<engine::Vector2> press = keyboard.LanePoint(*strip, keyboard.Lane());
    if (!press) return std::nullopt;
    return press->x;
}

void LaneMarker::Draw(const engine::WorldView& view, engine::DrawList& out) const {
    // A marked x means that Strip found a strip and Lanes held the chosen lane, so the result of
    // Strip below is used without a null test.
    if (!MarkedX()) return;
    KeyboardPlay& keyboard = KeyboardPlay::Of(GetWorld());
    const std::vector<float> lanes = keyboard.Lanes();
    const int lane = keyboard.Lane();
    const engine::RectTransform* rect = Strip()->GetComponent<engine::RectTransform>();
    if (lanes.empty() || !rect) return;
    // The key shot starts where the touch ray through the strip's middle meets the field, under the
    // lane, and goes straight up it: the column stands on that path up to the top of the screen, so it
    // is true at every camera distance and shakes with the field.
    const engine::UiRect area = rect->ScreenRect();
    const float middleX = area.x + area.width * 0.5f;
    const std::optional<engine::Vector3> below = view.camera.ScreenPointOnPlaneZ({middleX, area.y + area.height * 0.5f}, 0);
    const std::optional<engine::Vector3> above =
        view.camera.ScreenPointOnPlaneZ({middleX, static_cast<float>(engine::Screen::Height())}, 0);
    if (!below || !above) return;
    const float x = lanes[static_cast<std::size_t>(lane)];
    const engine::Vector2 bottom = view.Project({x, below->y, 0}), top = view.Project({x, above->y, 0});
    const auto column = [&](float halfWidth, engine::Color tint) {
        out.AddQuad({engine::Vector2{bottom.x - halfWidth, bottom.y}, engine::Vector2{bottom.x + halfWidth, bottom.y},
                     engine::Vector2{top.x + halfWidth, top.y}, engine::Vector2{top.x - halfWidth, top.y}},
                    tint);
    };
    // The wider edge column is added first so that the core covers its middle: with width 4 and
    // edgeWidth 2 it spans 8 pixels, leaving 2 on each side.
    column(width * 0.5f + edgeWidth, edgeColor);
    column(width * 0.5f, color);
}

void LaneMarker::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, sortingOrder);
    ENGINE_FIELD(v, color);
    ENGINE_FIELD(v, width);
    ENGINE_FIELD(v, edgeColor);
    ENGINE_FIELD(v, edgeWidth);
}
