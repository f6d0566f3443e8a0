// A typed text that stays a while after typing, fades out and hides its own object.
#pragma once

#include "script/TypeText.h"

class TypeText_StageMain : public TypeText {
    ENGINE_COMPONENT(TypeText_StageMain)

    // Game seconds the finished text stays.
    float waitTime = 2.0f;
    float fadeOutTime = 0.5f;

    void Reflect(engine::FieldVisitor& v) override;

protected:
    engine::Sequence ShowSec() override;
};
