// One row of the medal panel: a catalog medal's name and detail, its mode, its shot-skin switch and the
// button that collects its coins.
#pragma once

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ExtendUI_CanvasGroup.h"

struct MedalData;

class MedalNode : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(MedalNode)

    // The skin switch, shown on medals that carry a shot skin.
    engine::Ref<engine::GameObject> ButtonObj;
    engine::Ref<engine::EventTrigger> buttonTrigger;
    // The name and the detail.
    std::vector<engine::Ref<engine::Text>> textArray;
    // The switch's label: "ON", "OFF", or empty while the medal is not earned.
    engine::Ref<engine::Text> SkinText;
    bool noneSkin = false;
    engine::Ref<engine::Image> Frame;
    engine::Color OnColor;
    engine::Color OffColor;
    engine::Color LockColor;
    engine::Ref<engine::Image> ButtanFrame;
    // The medal's index in the catalog.
    int Num = 0;
    // Shown while an earned medal's coins wait to be collected.
    engine::Ref<engine::GameObject> ButtonObj_Coin;
    engine::Ref<engine::EventTrigger> buttonTrigger_Coin;
    // The coins the button pays, written on it.
    engine::Ref<engine::Text> CoinText;
    // The Arcade, Quick and Puzzle marks; the medal's own mode is shown.
    std::vector<engine::Ref<engine::GameObject>> ModeArray;

    void init(int num);
    // Shows the row as the record has it now.
    void UpdateNode();
    void None();
    void OnUI();
    void ActiveSkin();
    void NonActiveSkin();
    // Switches the medal's shot skin on or off (earned medals only); saved with the next save.
    void click(engine::PointerEventData* data);
    // Collects the medal's coins, once.
    void click_coin(engine::PointerEventData* data);

    void Reflect(engine::FieldVisitor& v) override;

private:
    const MedalData* Medal() const;
    bool Earned() const;
    // The slot of the medal's shot skin in the record's list, or -1.
    int SkinSlot() const;
};
