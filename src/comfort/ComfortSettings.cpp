/*
 * Keeps two copies of the options, one in force and one as stored in the file; Set changes both,
 * applies the option and saves the stored copy.
 */
#include "comfort/ComfortSettings.h"

#include "engine/core/Log.h"
#include "engine/render/RenderService.h"

void ComfortSettings::Configure(std::string path, const PlayerSettings& stored, const PlayerSettings& inForce) {
    damageLogged_ = false;
    path_ = std::move(path);
    stored_ = stored;
    inForce_ = inForce;
}

// Gives a pointer to the member for an option, so Get and Set can use one line on either copy.
bool PlayerSettings::*ComfortSettings::MemberOf(Option option) {
    switch (option) {
        case Option::Glyphs: return &PlayerSettings::glyphs;
        case Option::Fullscreen: return &PlayerSettings::fullscreen;
        case Option::ReduceMotion: break;
    }
    return &PlayerSettings::reduceMotion;
}

bool ComfortSettings::Get(Option option) const { return inForce_.*MemberOf(option); }

bool ComfortSettings::Set(Option option, bool on) {
    inForce_.*MemberOf(option) = on;
    // Only this option is copied to the stored side. If a flag put glyphs in force, switching full
    // screen does not write the glyphs to the file.
    stored_.*MemberOf(option) = on;
    Apply(option);
    // Without a configured file (tools, tests of other parts) the choice lasts for the run.
    if (path_.empty()) return false;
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
        // These two need no push here, since their users ask for the value when they draw.
        case Option::Glyphs:
        case Option::ReduceMotion: break;
        case Option::Fullscreen: engine::RenderService::Of(world_).Backend().SetFullscreen(inForce_.fullscreen); break;
    }
}
