// A UI slider: a value in a range (optionally whole numbers) set by pressing or dragging along its track.
#pragma once

#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumTraits<SliderDirection> {
    static const EnumInfo& Info();
};

class Slider : public Selectable, public PointerHandler {
    ENGINE_COMPONENT(Slider)

    // Stretched from the track's start to the value; may be none.
    Ref<RectTransform> fillRect;
    // Placed at the value along the track; may be none.
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    // Rounds every value to the nearest whole number.
    bool wholeNumbers = false;
    // Called with the new value whenever it changes, from a drag or from SetValue.
    UiEvent<float> onValueChanged;

    float Value() const { return ClampValue(value_); }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // 0 at the start of the track, 1 at its end.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    bool Handles(EventTriggerType type) const override;
    void OnPointerEvent(EventTriggerType type, PointerEventData& data) override;
    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    float ClampValue(float value) const;
    void Set(float value, bool notify);
    // Moves the fill and the handle to the current value.
    void UpdateVisuals();
    // The rectangle the pointer is measured against: the handle's parent, else the fill's, else the slider.
    const RectTransform* Track() const;
    bool Reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }
    int Axis() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1; }

    float value_ = 0;
};

}  // namespace engine
