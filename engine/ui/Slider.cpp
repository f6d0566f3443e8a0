/*
 * Holds one number within a range and shows it through the anchors of a fill and a handle. A
 * pointer position becomes a fraction of the track, then a value, and ends in Set, which clamps,
 * stores, updates the visuals and notifies, in that order. Reversed directions flip the fraction
 * both when reading the pointer and when drawing, so the two must stay in step.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

const EnumInfo& EnumTraits<SliderDirection>::Info() {
    static constexpr EnumValue values[] = {
        {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};
    static const EnumInfo info{"SliderDirection", values};
    return info;
}

// Limits given the wrong way round are accepted. NaN is replaced first because std::clamp would
// let it through. Value() runs this on every read, so changed limits apply at once.
float Slider::ClampValue(float value) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(value)) value = lo;
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // The signed range keeps minValue at 0 even when it is the larger limit; equal limits return
    // above, before the division.
    return (Value() - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

// `value_` is stored before the call, so a listener reads the new value. Dragging on past the end
// clamps to the same number and does not notify again.
void Slider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    const bool changed = clamped != value_;
    value_ = clamped;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(clamped);
}

void Slider::OnEnable() {
    // Brings a loaded value into range without notifying.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    if (Reversed()) n = 1 - n;
    const int axis = Axis();
    auto along = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = fillRect.Get()) {
        // The fill grows from the track's start, which is its far end when reversed.
        Vector2 min{0, 0}, max{1, 1};
        // At 0.25 reversed, n is 0.75 and the fill spans 0.75 to 1.
        if (Reversed())
            min = along(min, n);
        else
            max = along(max, n);
        fill->SetAnchors(min, max);
    }
    // Both anchors meet at n along the track and span the full width across it.
    if (RectTransform* handle = handleRect.Get()) handle->SetAnchors(along({0, 0}, n), along({1, 1}, n));
}

// A parent without a RectTransform is passed over for the next choice.
const RectTransform* Slider::Track() const {
    if (const RectTransform* h = handleRect.Get(); h && h->GetTransform().Parent())
        if (auto* rt = h->GetTransform().Parent()->GetGameObject().GetComponent<RectTransform>()) return rt;
    if (const RectTransform* f = fillRect.Get(); f && f->GetTransform().Parent())
        if (auto* rt = f->GetTransform().Parent()->GetGameObject().GetComponent<RectTransform>()) return rt;
    return GetComponent<RectTransform>();
}

bool Slider::Handles(EventTriggerType type) const {
    return type == EventTriggerType::PointerDown || type == EventTriggerType::BeginDrag ||
           type == EventTriggerType::Drag;
}

void Slider::OnPointerEvent(EventTriggerType, PointerEventData& data) {
    const RectTransform* track = Track();
    if (!track || !IsInteractable()) return;
    const UiRect r = track->ScreenRect();
    const int axis = Axis();
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    // On a track starting at pixel 100 and 200 long, a pointer at 150 gives 0.25, or 0.75
    // reversed. Positions beyond the ends are clamped by SetNormalizedValue.
    float t = ((axis == 0 ? data.position.x - r.x : data.position.y - r.y)) / size;
    if (Reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    ENGINE_FIELD(v, fillRect);
    ENGINE_FIELD(v, handleRect);
    ENGINE_FIELD(v, direction);
    ENGINE_FIELD(v, minValue);
    ENGINE_FIELD(v, maxValue);
    ENGINE_FIELD(v, wholeNumbers);
    // Visits the stored number directly, so neither clamping nor onValueChanged takes part.
    Visit(v, "value", value_);
}

}  // namespace engine
