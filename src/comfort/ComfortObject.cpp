/*
 * Creates the persistent object that carries the comfort components, and polls the full-screen key
 * each frame.
 */
#include "comfort/ComfortObject.h"

#include "comfort/ComfortSettings.h"
#include "comfort/FieldGlyphs.h"
#include "engine/input/Input.h"
#include "game/LaneMarker.h"

engine::GameObject& ComfortKeys::Install() {
    // The search comes first so that a repeated call adds no second key listener, which would
    // switch full screen back within the same frame.
    if (ComfortKeys* existing = engine::FindObjectOfType<ComfortKeys>()) return existing->GetGameObject();
    engine::GameObject& object = engine::GameObject::Create("Comfort");
    engine::DontDestroyOnLoad(object);
    object.AddComponent<ComfortKeys>();
    object.AddComponent<FieldGlyphs>();
    object.AddComponent<LaneMarker>();
    return object;
}

void ComfortKeys::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::ToggleFullscreen)) return;
    ComfortSettings& settings = ComfortSettings::Of(GetWorld());
    settings.Set(ComfortSettings::Option::Fullscreen, !settings.Get(ComfortSettings::Option::Fullscreen));
}
