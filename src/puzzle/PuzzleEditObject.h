// The stage editor on the field: editing until the play button asks for a test, the test with the normal shot turns, then the arrangement restored.
#pragma once

#include "puzzle/PuzzleEventObject.h"

class PuzzleEditObject : public PuzzleEventObject {
    ENGINE_COMPONENT(PuzzleEditObject)

    // Editing, waiting for the play button.
    bool EditFlag = false;

    // The controller's budget becomes the editor's shot count; no shot fired yet.
    void Reset();

    engine::Sequence EventLastShotCol() override;
    // Enter or resume editing.
    engine::Sequence EventCol() override;
    // A test: snapshot the field, hide the panel, show the shot buttons.
    virtual engine::Sequence EventCol_Play();
    virtual engine::Sequence StageClearCol();
    virtual engine::Sequence GameoverCol();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    // Back to editing with the field as the test found it.
    void Restore();
};
