// The preview scene's script: one fixed wave of enemies to shoot with the skin being tried, then back to
// the title's effect shop.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sequence/Sequence.h"

class PreviewEventObject : public engine::Component {
    ENGINE_COMPONENT(PreviewEventObject)

    // The script has been started; one start per scene visit.
    bool previewStart = false;
    // Enemy templates; the wave uses indices 0 to 5.
    std::vector<engine::Ref<engine::GameObject>> EnemyArray;
    // Where the wave's fifteen enemies stand, in placing order.
    std::vector<engine::Vector3> EnemyPosition;

    // The template index of each wave position, in order.
    static constexpr int kWave[] = {0, 4, 5, 3, 4, 5, 0, 1, 3, 3, 4, 5, 0, 1, 2};

    virtual engine::Sequence EventCol();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    // The back key, while the wave takes touches, leaves for the shop as a clear does.
    void Update() override;

private:
    void PlaceWave();
    void ShowSkinName();
    bool leaving_ = false;
};
