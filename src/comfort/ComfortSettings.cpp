#include "comfort/ComfortSettings.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderService.h"
#include "game/CameraManager.h"

void ComfortSettings::Configure(std::string path, const PlayerSettings& stored, const PlayerSettings& inForce) {
    configured_ = true;
    damageLogged_ = false;
    path_ = std::move(path);
    stored_ = stored;
    inForce_ = inForce;
    Apply(Option::ReduceMotion);
}

ComfortSettings& ComfortSettings::Configured() {
    if (!configured_) {
        std::vector<std::string> problems;
        const std::string path = PlayerSettings::PathIn(engine::Platform::PersistentDataPath());
        const PlayerSettings stored = PlayerSettings::Load(path, problems);
        for (const std::string& problem : problems) engine::Log::Warning(problem);
        Configure(path, stored, stored);
    }
    return *this;
}

bool& ComfortSettings::Field(PlayerSettings& settings, Option option) {
    switch (option) {
        case Option::Glyphs: return settings.glyphs;
        case Option::Fullscreen: return settings.fullscreen;
        case Option::ReduceMotion: break;
    }
    return settings.reduceMotion;
}

bool ComfortSettings::Get(Option option) { return Field(Configured().inForce_, option); }

bool ComfortSettings::Set(Option option, bool on) {
    Configured();
    Field(inForce_, option) = on;
    Field(stored_, option) = on;
    Apply(option);
    std::string error;
    bool replacedDamaged = false;
    const bool saved = stored_.Save(path_, error, &replacedDamaged);
    if (replacedDamaged && !damageLogged_) {
        damageLogged_ = true;
        engine::Log::Warning(path_ + " could not be read as settings; it now holds the new choice and the defaults");
    }
    if (!saved) engine::Log::Warning("the settings were not saved: " + error);
    return saved;
}

void ComfortSettings::Apply(Option option) {
    switch (option) {
        case Option::Glyphs: break;
        case Option::Fullscreen: engine::RenderService::Of().Backend().SetFullscreen(inForce_.fullscreen); break;
        case Option::ReduceMotion: CameraManager::PictureShakeScale = inForce_.reduceMotion ? 0.25f : 1.0f; break;
    }
}
