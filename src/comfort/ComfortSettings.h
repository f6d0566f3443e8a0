// The comfort options in force this run (colour glyphs, full screen, reduced motion): the settings file's choices under the command line's, and the player's later switches, which write the file at once.
#pragma once

#include <string>

#include "core/PlayerSettings.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"

class ComfortSettings final : public engine::WorldService {
public:
    enum class Option { Glyphs, Fullscreen, ReduceMotion };

    static ComfortSettings& Of(engine::World& world = engine::World::Current()) {
        return world.Service<ComfortSettings>();
    }

    // The file at `path` (read into `stored`) and what is in force this run (`inForce`: the file's
    // choices with the command line's over them). Without this call the file in the player data
    // folder is read at the first use, and nothing overrides it.
    void Configure(std::string path, const PlayerSettings& stored, const PlayerSettings& inForce);

    bool Get(Option option);
    bool Glyphs() { return Get(Option::Glyphs); }
    bool ReduceMotion() { return Get(Option::ReduceMotion); }

    // The player's choice: in force at once (over a flag of the command line, which only chose the
    // start) and written to the file, whose other keys stay. A file that could not be read is replaced
    // by this choice over the defaults, never by what flags chose; its damage is logged once. False when
    // the file cannot be written (logged; the choice stays in force for the run).
    bool Set(Option option, bool on);

    // What the file says, as last read or written.
    const PlayerSettings& Stored() { return Configured().stored_; }
    const std::string& Path() { return Configured().path_; }

private:
    static bool& Field(PlayerSettings& settings, Option option);
    ComfortSettings& Configured();
    // Puts `option` into effect where it acts outside this object (the window, the camera shake).
    void Apply(Option option);

    bool configured_ = false;
    bool damageLogged_ = false;
    std::string path_;
    PlayerSettings stored_;
    PlayerSettings inForce_;
};

template <>
struct engine::EnumTraits<ComfortSettings::Option> {
    static const EnumInfo& Info() {
        static constexpr EnumValue values[] = {{"Glyphs", 0}, {"Fullscreen", 1}, {"ReduceMotion", 2}};
        static constexpr EnumInfo info{"ComfortOption", values};
        return info;
    }
};
