// The three shot buttons of the game canvas, and the count of puzzle shots left.
#pragma once

#include <cstdint>
#include <vector>

#include "game/TouchBulletButtonGroup_Blue.h"
#include "game/TouchBulletButtonGroup_Green.h"
#include "game/TouchBulletButtonGroup_Red.h"

class TouchBulletGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(TouchBulletGroup)

    // Scene references; the game canvas never sets these variants up.
    engine::Ref<TouchBulletButtonGroup_Blue> m_blue;
    engine::Ref<TouchBulletButtonGroup_Green> m_green;
    engine::Ref<TouchBulletButtonGroup_Red> m_red;
    // The three buttons in use.
    std::vector<engine::Ref<TouchBulletButtonGroup>> buttonList;
    // Puzzle shots left.
    engine::Ref<engine::Text> CountText;
    std::int32_t BeforeCount = 0;

    void init();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override { RefreshCount(); }
    void Update() override;

private:
    void RefreshCount();
};
