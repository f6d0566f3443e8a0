// The game scene's UI manager: it builds the scene canvas from its template and owns the scene-wide UI lock.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "effects/CanvasGame.h"
#include "ui/UIEnums.h"

class UIManager_Game : public Singleton<UIManager_Game> {
    ENGINE_COMPONENT(UIManager_Game)

    engine::Ref<engine::GameObject> CanvasGame;
    engine::Ref<engine::GameObject> INST_CanvasGame;
    engine::Ref<::CanvasGame> m_CanvasGame;
    // True exactly between lockUI and the next unlockUI; every panel handler of the scene checks it.
    bool LockFlag = false;
    UIStatus_Game CurrentUIStatus = UIStatus_Game::None;
    // A second canvas slot that no scene instantiates.
    engine::Ref<engine::GameObject> CanvasGame_World;
    engine::Ref<engine::GameObject> INST_CanvasGame_World;
    // Only ever reset to false, at a stage clear.
    bool RankingAdd = false;
    bool RankingLoading = false;

    bool PlayerMoveCheck_UI() const { return true; }

    // Called by the scene controller right after creating the manager: registers it and builds the canvas.
    void init();
    void initUI();
    void lockUI();
    void unlockUI();
    // The scene's UI lock, for the panel handlers; false when the scene has no UI manager.
    static bool Locked() {
        const auto* ui = Find();
        return ui && ui->LockFlag;
    }
    static void Lock() {
        if (auto* ui = Find()) ui->lockUI();
    }
    static void Unlock() {
        if (auto* ui = Find()) ui->unlockUI();
    }
    // The scene's game canvas, or null.
    static ::CanvasGame* Canvas() {
        const auto* ui = Find();
        return ui ? ui->m_CanvasGame.Get() : nullptr;
    }

    void Reflect(engine::FieldVisitor& v) override;

protected:
    // Registration happens in init, not when the object is merely created.
    void Awake() override {}
};
