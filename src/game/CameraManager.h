// The game scene's cameras: finds the play-field and UI cameras, places them for puzzle stages and runs the screen shakes that also set the time scale.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"

class CameraManager : public Singleton<CameraManager> {
    ENGINE_COMPONENT(CameraManager)

    // The play-field camera, on the object named "RegularCamera".
    engine::Ref<engine::Camera> MainCamera;
    // z of the play-field camera whenever it is moved.
    float PositionZ = -10;
    engine::Ref<engine::CameraShake> m_Quake;
    engine::Ref<engine::CameraBlur> m_Blur;
    // Level of the running shake, 0 when none.
    std::int32_t CurrentShakeCameraLevel = 0;
    std::int32_t BeforeShakeCameraLevel = 0;
    // Seconds of game time the running shake has lasted, and its length.
    float CurrentShakeTime = 0;
    float ShakeTime = 0;
    // Per shake level (index level - 1): length in game seconds, amplitude, speed and the time scale
    // during the shake. Every time scale must be above 0, or the shake never times out.
    std::vector<float> ShakeTimeArray;
    std::vector<float> ShakePowerArray;
    std::vector<float> ShakeSpeedArray;
    std::vector<float> ShakeTimeSpeedArray;
    // A held shake is running; it has no time-out.
    bool SwitchShake = false;
    // Per camera distance id: field of view and play-field camera position.
    std::vector<std::int32_t> CameraFarPositionList;
    std::vector<engine::Vector3> CameraPositionList;
    // On the object named "UICamera".
    engine::Ref<engine::Camera> UICamera;
    std::int32_t CurrentFar = 0;

    void init();
    // Level 0 is never a shake; a weaker shake than the running one is ignored.
    void ShakeCamera(int level);
    void UpdateShakeCamera();
    void StartShake();
    void StopShake();
    void StartSwitchShake(int shakeLevel);
    void EndSwitchShake();
    void SetForceFarCameraPosition(int Num);
    void SetBlur(bool flag);
    void ForceCameraPosition(engine::Vector3 position);
    void FixedCamera(engine::Vector3 position);
    // Moves the play-field camera to (position.x, position.y, PositionZ) over `time` seconds.
    virtual void DOCameraMove(engine::Vector3 position, float time);
    void LockEventCamera() {}
    void UnlockEventCamera() {}

    void Reflect(engine::FieldVisitor& v) override;

protected:
    // Registration happens in init, called by the scene controller.
    void Awake() override {}
    void Update() override { UpdateShakeCamera(); }
};
