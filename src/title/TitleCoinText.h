// The title's coin counter: the player's coins, kept up to date as they change.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class TitleCoinText : public engine::Component {
    ENGINE_COMPONENT(TitleCoinText)

    engine::Ref<engine::Text> m_text;

    void Reflect(engine::FieldVisitor& v) override { ENGINE_FIELD(v, m_text); }

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
    std::int32_t shown_ = -1;
};
