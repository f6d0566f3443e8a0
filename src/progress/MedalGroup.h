// The title's medal panel: the best scores of the selected mode, the count of earned medals and a
// scrolling list with one row per catalog medal.
#pragma once

#include <vector>

#include "engine/ui/Text.h"
#include "ui/ExtendUI_CanvasGroup.h"

class MedalNode;

class MedalGroup : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(MedalGroup)

    engine::Ref<engine::GameObject> ButtonObj_Back;
    engine::Ref<engine::EventTrigger> buttonTrigger;
    // Arcade best level, time and hit rate; Quick best time and hit rate; the last puzzle reached.
    std::vector<engine::Ref<engine::Text>> scores;
    // "earned / all".
    engine::Ref<engine::Text> totalMedal;
    // The list's content, which the rows are made under.
    engine::Ref<engine::GameObject> GridParent;
    // Template of one row.
    engine::Ref<engine::GameObject> Node;
    // What a picture of the panel leaves out (the buttons) and what only the picture shows.
    engine::Ref<engine::GameObject> SSHideGroup;
    engine::Ref<engine::GameObject> SSShowGroup;
    // The rows, by medal number.
    std::vector<engine::Ref<MedalNode>> Insts;
    // The best-score blocks of Arcade, Quick and Puzzle; the selected mode's is shown.
    std::vector<engine::Ref<engine::GameObject>> BestModeGroup;
    // The share's line for the player (where the picture went).
    engine::Ref<engine::Text> text_notice;

    // Builds the rows once, when the title canvas is built.
    void init();
    void UpdateNode();
    void clickBack(engine::PointerEventData* data);
    // Before and after the panel's picture is taken.
    void SSUI_Medal();
    void EndSSUI_Medal();
    // The title's three shot displays ("RedTitle", "BlueTitle", "GreenTitle") show the record's shot skins again.
    static void RefreshTitleShots();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    // The best scores as they stand when the panel opens.
    void OnEnable() override;
    void Update() override;

private:
    void ShowBestScores();
};
