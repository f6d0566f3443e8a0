// The tutorial's script: waves of enemies at fixed places, the shot buttons brought in one by one, the
// typed messages and the three lesson panels; at its end the record notes the tutorial as played and
// the title scene is loaded.
#pragma once

#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sequence/Sequence.h"

class TutorialEventObject : public engine::Component {
    ENGINE_COMPONENT(TutorialEventObject)

    // The script has been started; it runs once per scene.
    bool tutorialStart = false;
    // The first four waves (5 places).
    std::vector<engine::Vector3> EnemyRedPositionArray;
    // The fifth wave, with all three buttons (9 places).
    std::vector<engine::Vector3> EnemyNinePositionArray;
    // Red, green, blue, red-green, blue-green, red-blue.
    std::vector<engine::Ref<engine::GameObject>> EnemyArray;
    // The red-with-blue and blue-with-green lessons (12 places).
    std::vector<engine::Vector3> EnemyRBPositionArray;
    // The red-with-green lesson (15 places).
    std::vector<engine::Vector3> EnemyRGPositionArray;
    // Kept for the layout; no wave uses it.
    std::vector<engine::Vector3> EnemyRGBPositionArray;

    // The whole script, on the unscaled clock.
    virtual engine::Sequence EventCol();
    // Not used by the tutorial.
    virtual engine::Sequence StageStartCol();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    // Places template `templates[i]` at `positions[i]` (one template for all when a single one is given),
    // then runs a rainbow sparkle across the wave, 0.01 s per place.
    engine::Sequence Wave(const std::vector<engine::Vector3>& positions, std::span<const int> templates);
    // Button `button` alone (it fades in anew), the wave, 0.5 s, and its clear.
    engine::Sequence LessonWave(std::size_t button, const std::vector<engine::Vector3>& positions, std::span<const int> templates);
    // The buttons take touches until every enemy on the field is gone, then lock again.
    engine::Sequence WaitForClear();
};
