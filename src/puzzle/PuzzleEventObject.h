// A puzzle stage on the field: its opening, the markers turned into enemies, the shot turns and the judgement after the last shot.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/sequence/Sequence.h"

class PuzzleEventObject : public engine::Component {
    ENGINE_COMPONENT(PuzzleEventObject)

    // Set at the first enable; a later enable starts nothing.
    bool tutorialStart = false;
    // The container whose children are the stage's markers.
    engine::Ref<engine::GameObject> PuzzleObject;
    // The stage's shot budget.
    std::int32_t MaxShotCount = 5;
    bool PuzzleEndFlag = false;
    // True while the stage takes shots.
    bool ShotTurnFlag = false;

    virtual ~PuzzleEventObject() = default;

    // One enemy from the pool for every marker under PuzzleObject, at the marker's world position.
    void SetPuzzle();

    // Timed sequences, on the real clock.
    // The judgement 1.25 s after the last shot, by the enemies left at that moment.
    virtual engine::Sequence EventLastShotCol();
    // The opening: the short one after a failed attempt, the long one with the welcome message otherwise.
    virtual engine::Sequence EventCol();
    // An opening with the wide stage banner; no stage uses it.
    virtual engine::Sequence StageStartCol();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void Update() override;

    // After a shot: the last one ends the turns and starts the judgement, any other one unlocks the
    // UI so the next shot may follow at once.
    void ShotTurn();
    // True when no enemy is left; the stage's result for the controller.
    static bool Judge();
};
