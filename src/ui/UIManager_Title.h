// The title scene's UI manager: it builds the scene canvas from its template and owns the scene-wide UI lock.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "title/CanvasTitle.h"
#include "ui/UIEnums.h"

class UIManager_Title : public Singleton<UIManager_Title> {
    ENGINE_COMPONENT(UIManager_Title)

    engine::Ref<engine::GameObject> CanvasTitle;
    engine::Ref<engine::GameObject> INST_CanvasTitle;
    engine::Ref<::CanvasTitle> m_CanvasTitle;
    // True exactly between lockUI and the next unlockUI; every panel handler of the scene checks it.
    bool LockFlag = false;
    UIStatus_Title CurrentUIStatus = UIStatus_Title::None;
    std::vector<UIStatus_Title> UIStack;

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
    // The scene's title canvas, or null.
    static ::CanvasTitle* Canvas() {
        const auto* ui = Find();
        return ui ? ui->m_CanvasTitle.Get() : nullptr;
    }

    void Reflect(engine::FieldVisitor& v) override;

protected:
    // Registration happens in init, not when the object is merely created.
    void Awake() override {}
};
