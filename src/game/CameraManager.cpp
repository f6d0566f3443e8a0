/*
 * Finds the scene's two cameras by object name and drives presets, moves, blur and shakes on them.
 * init comes first, because it registers the singleton and looks up the cameras and their effects;
 * for a puzzle stage it also applies the distance preset from the catalog. ShakeCamera starts a
 * shake and changes the time scale, and UpdateShakeCamera counts game time until the shake's
 * length has passed, then sets the scale back to 1. A held shake skips that countdown until
 * EndSwitchShake. A time scale of 0 is a pause, and the shake code leaves it alone.
 */
#include "game/CameraManager.h"

#include <cstddef>

#include "comfort/ComfortSettings.h"
#include "core/ScriptableManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/MainManager_Game.h"
#include "save/Takeover.h"

namespace {

// Gives null with a warning when the object or its camera component is missing, so callers test
// the result before using it.
engine::Camera* FindCamera(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    engine::Camera* camera = go ? go->GetComponent<engine::Camera>() : nullptr;
    if (!camera) engine::Log::Warning(std::string("CameraManager: no camera named \"") + name + "\" in the scene");
    return camera;
}

// The sign is tested before the cast, since -1 as a size_t would be a huge number.
template <class T>
bool InRange(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// Out of line: the hits that ask for a shake weaker than the running one (most of them) return
// before anything is set up, and the message's text would make every call set up a frame for it.
[[gnu::cold, gnu::noinline]] void WarnNoShakeSettings(int level) {
    engine::Log::Warning("CameraManager: no shake settings for level " + std::to_string(level));
}

}  // namespace

void CameraManager::init() {
    Register();
    MainCamera = FindCamera("RegularCamera");
    if (MainCamera) {
        m_Quake = MainCamera->GetComponent<engine::CameraShake>();
        m_Blur = MainCamera->GetComponent<engine::CameraBlur>();
        // The shake starts switched off, so the picture stands still until StartShake enables it.
        if (m_Quake) m_Quake->SetEnabled(false);
    }
    UICamera = FindCamera("UICamera");

    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (!controller || controller->CURRENT_GAME_TYPE != GAME_TYPE::Puzzle || !MainCamera) return;
    const auto* catalog = ScriptableManager::CatalogOf(&ScriptableManager::_Catalog_Puzzle);
    // The id is used directly as a zero-based index, so without a Takeover the first stage's entry
    // applies.
    const int stage = Takeover::instance ? Takeover::instance->CurrentStageId : 0;
    if (!catalog || !InRange(catalog->_PuzzleDataList, stage)) {
        engine::Log::Warning("CameraManager: the puzzle stage has no catalog entry; the camera stays where it is");
        return;
    }
    // The stage's camera distance, as the editor's switch sets it.
    SetForceFarCameraPosition(catalog->_PuzzleDataList[static_cast<std::size_t>(stage)].CameraFarId);
}

void CameraManager::SetForceFarCameraPosition(int Num) {
    // Both lists are checked before anything moves, so an id with only half a preset changes
    // nothing, CurrentFar included.
    if (!InRange(CameraPositionList, Num) || !InRange(CameraFarPositionList, Num)) {
        engine::Log::Warning("CameraManager: no camera preset for distance id " + std::to_string(Num));
        return;
    }
    const auto index = static_cast<std::size_t>(Num);
    const auto fov = static_cast<float>(CameraFarPositionList[index]);
    if (MainCamera) {
        MainCamera->GetTransform().SetPosition(CameraPositionList[index]);
        MainCamera->fieldOfView = fov;
    }
    if (UICamera) {
        // The UI camera takes x and y from the play-field camera but stays at z -10, whatever
        // depth the preset has.
        const engine::Vector3 p = MainCamera ? MainCamera->GetTransform().Position() : CameraPositionList[index];
        UICamera->GetTransform().SetPosition({p.x, p.y, -10});
        UICamera->fieldOfView = fov;
    }
    CurrentFar = Num;
}

void CameraManager::ShakeCamera(int level) {
    if (level <= 0) return;
    // An equally strong shake restarts the running one. While a shake is held, a weaker level gets
    // through as well.
    if (!SwitchShake && level < CurrentShakeCameraLevel) return;
    // Level 1 uses entry 0. The four lists run in parallel, and a level missing from one of them
    // starts nothing.
    const int k = level - 1;
    if (!InRange(ShakeTimeArray, k) || !InRange(ShakePowerArray, k) || !InRange(ShakeSpeedArray, k) ||
        !InRange(ShakeTimeSpeedArray, k)) {
        WarnNoShakeSettings(level);
        return;
    }
    const auto i = static_cast<std::size_t>(k);
    CurrentShakeTime = 0;
    CurrentShakeCameraLevel = level;
    ShakeTime = ShakeTimeArray[i];
    if (m_Quake) {
        // The comfort setting scales only the amplitude; the shake's length, speed and time scale
        // stay as they are.
        m_Quake->X = m_Quake->Y = ShakePowerArray[i] * ComfortSettings::Of(GetWorld()).PictureShakeScale();
        m_Quake->speed = ShakeSpeedArray[i];
    }
    // A pause (time scale 0) outlives every shake, also one that starts while paused: a hit that lands
    // in the frame the pause button is pressed must not set the field running under the pause panel.
    if (engine::Time::TimeScale() != 0) engine::Time::SetTimeScale(ShakeTimeSpeedArray[i]);
    StartShake();
}

void CameraManager::UpdateShakeCamera() {
    if (SwitchShake) return;
    if (CurrentShakeCameraLevel > 0) {
        // This is scaled time: a shake of 0.2 s at time scale 0.5 lasts about 0.4 s on a wall
        // clock, and a pause stops the countdown.
        CurrentShakeTime += engine::Time::DeltaTime();
        if (CurrentShakeTime > ShakeTime) {
            CurrentShakeTime = 0;
            CurrentShakeCameraLevel = 0;
            StopShake();
        }
    }
    BeforeShakeCameraLevel = CurrentShakeCameraLevel;
}

void CameraManager::StartShake() {
    if (m_Quake) m_Quake->SetEnabled(true);
}

void CameraManager::StopShake() {
    if (m_Quake) m_Quake->SetEnabled(false);
    // A pause (time scale 0) outlives any shake.
    if (engine::Time::TimeScale() != 0) engine::Time::SetTimeScale(1);
}

void CameraManager::StartSwitchShake(int shakeLevel) {
    // The flag goes up before the call, so ShakeCamera accepts a held shake even when it is weaker
    // than the running one.
    SwitchShake = true;
    ShakeCamera(shakeLevel);
}

void CameraManager::EndSwitchShake() {
    SwitchShake = false;
    StopShake();
}

void CameraManager::SetBlur(bool flag) {
    if (m_Blur) m_Blur->SetEnabled(flag);
}

// Puts both cameras at the same point, z included, while FixedCamera leaves the UI camera where it
// is.
void CameraManager::ForceCameraPosition(engine::Vector3 position) {
    const engine::Vector3 p{position.x, position.y, PositionZ};
    if (MainCamera) MainCamera->GetTransform().SetPosition(p);
    if (UICamera) UICamera->GetTransform().SetPosition(p);
}

void CameraManager::FixedCamera(engine::Vector3 position) {
    if (MainCamera) MainCamera->GetTransform().SetPosition({position.x, position.y, PositionZ});
}

void CameraManager::DOCameraMove(engine::Vector3 position, float time) {
    // The eased tween arrives with the tween module; until then the move is a linear one on scaled time.
    if (!MainCamera) return;
    const engine::Vector3 from = MainCamera->GetTransform().Position();
    const engine::Vector3 to{position.x, position.y, PositionZ};
    if (time <= 0) {
        MainCamera->GetTransform().SetPosition(to);
        return;
    }
    // The lambda captures nothing and takes its values as parameters, which the coroutine keeps in
    // its own frame. Captures would belong to the temporary lambda object, which is gone once this
    // function returns.
    StartSequence([](engine::Ref<engine::Camera> camera, engine::Vector3 a, engine::Vector3 b,
                     float seconds) -> engine::Sequence {
        for (float t = 0; t < seconds;) {
            co_await engine::NextFrame{};
            t += engine::Time::DeltaTime();
            // The camera can be destroyed during the wait, so it is tested again after each
            // resume.
            if (!camera) co_return;
            // The last step uses exactly 1: with a time of 1 s and t at 1.02 the camera lands on
            // the target instead of passing it.
            camera->GetTransform().SetPosition(engine::Vector3::Lerp(a, b, t < seconds ? t / seconds : 1));
        }
    }(MainCamera, from, to, time));
}

void CameraManager::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, MainCamera);
    ENGINE_FIELD(v, PositionZ);
    ENGINE_FIELD(v, m_Quake);
    ENGINE_FIELD(v, m_Blur);
    ENGINE_FIELD(v, ShakeTimeArray);
    ENGINE_FIELD(v, ShakePowerArray);
    ENGINE_FIELD(v, ShakeSpeedArray);
    ENGINE_FIELD(v, ShakeTimeSpeedArray);
    ENGINE_FIELD(v, CameraFarPositionList);
    ENGINE_FIELD(v, CameraPositionList);
    ENGINE_FIELD(v, UICamera);
}
