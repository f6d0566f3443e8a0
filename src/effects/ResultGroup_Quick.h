// The Quick result panel: the time survived and the best time in digits, the hit rate, and the retry button that starts a new run.
#pragma once

#include "effects/ResultGroup.h"
#include "effects/TimerResult_Quick.h"

class ResultGroup_Quick : public ResultGroup {
    ENGINE_COMPONENT(ResultGroup_Quick)

    engine::Ref<TimerResult_Quick> m_QuickResult;
    // The block that shows the best time; hidden while there is none.
    engine::Ref<engine::GameObject> TopGroup;
    engine::Ref<TimerResult_Quick> m_QuickResult_Top;

    void init() override;
    void show() override;

    void Reflect(engine::FieldVisitor& v) override;
};
