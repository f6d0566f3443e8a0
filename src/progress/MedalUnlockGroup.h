// The game scene's notice that the run unlocked medals: it names them, stays 1.5 s and fades out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/sequence/Sequence.h"
#include "engine/ui/Text.h"
#include "ui/ExtendUI_CanvasGroup.h"

class MedalUnlockGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(MedalUnlockGroup)

    // The names of the medals the run unlocked; none leaves the scene's wording.
    engine::Ref<engine::Text> medalNames;
    // "MEDAL UNLOCKED", or how many when there are several.
    engine::Ref<engine::Text> heading;

    // The names in their box: as many to a line as fit, in the largest size from `largest` down to
    // kSmallestSize at which they all fit; when they do not fit even then, the first ones and "+N more".
    // `measure(text, size)` is the drawn size of a block of lines at a font size, in the box's units.
    struct Layout {
        std::string text;
        std::int32_t fontSize = 0;
    };
    static constexpr std::int32_t kSmallestSize = 30;
    using Measure = std::function<engine::Vector2(const std::string&, std::int32_t)>;
    static Layout LayOut(const std::vector<std::string>& names, engine::Vector2 box, std::int32_t largest, const Measure& measure);

    void init();
    // Clears the controller's unlockMedal flag and runs the notice.
    void Show();

    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Sequence ShowSec();
    // The names' size as the layout sets it, the largest they are drawn at.
    std::int32_t namesSize_ = 0;
};
