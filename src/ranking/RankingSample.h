// The score board's sample scene: saves one score when the scene data gives one, then lists the
// board in a text.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class RankingSample : public engine::Component {
    ENGINE_COMPONENT(RankingSample)

    engine::Ref<engine::Text> m_Text;
    std::string sampleName = "Sample";
    // 0: only list the board.
    std::int32_t sampleScore = 0;

    void Reflect(engine::FieldVisitor& v) override {
        ENGINE_FIELD(v, m_Text);
        ENGINE_FIELD(v, sampleName);
        ENGINE_FIELD(v, sampleScore);
    }

protected:
    void Start() override;
};
