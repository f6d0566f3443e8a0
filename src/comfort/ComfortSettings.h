// The comfort options in force this run (colour glyphs, full screen, reduced motion): the settings file's choices under the command line's, and the player's later switches, which write the file at once.
#pragma once

#include <string>

#include "core/PlayerSettings.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"

class ComfortSettings final : public engine::WorldService {
public:
    enum class Option { Glyphs, Fullscreen, ReduceMotion };

    static ComfortSettings& Of(engine::World& world) { return world.Service<ComfortSettings>(); }
    explicit ComfortSettings(engine::World& world) : world_(world) {}

    // The file at `path` (read into `stored`) and what is in force this run (`inForce`: the file's
    // choices with the command line's over them). The game does this at start-up; without it (tools,
    // tests of other parts) every option is off and a choice is kept for the run but not written.
    void Configure(std::string path, const PlayerSettings& stored, const PlayerSettings& inForce);

    bool Get(Option option) const;
    bool Glyphs() const { return Get(Option::Glyphs); }
    bool ReduceMotion() const { return Get(Option::ReduceMotion); }
    // How far the picture moves in a camera shake, 1 in full; reduced motion lowers it. The shakes'
    // time scale and length stay as they are.
    float PictureShakeScale() const { return ReduceMotion() ? 0.25f : 1.0f; }

    // The player's choice: in force at once (over a flag of the command line, which only chose the
    // start) and written to the file, whose other keys stay. A file that could not be read is replaced
    // by this choice over the defaults, never by what flags chose; its damage is logged once. False when
    // the file cannot be written (logged; the choice stays in force for the run) or none is configured.
    bool Set(Option option, bool on);

    // What the file says, as last read or written.
    const PlayerSettings& Stored() const { return stored_; }
    const std::string& Path() const { return path_; }

private:
    static bool PlayerSettings::*MemberOf(Option option);
    // Puts `option` into effect where it acts outside this object (the window).
    void Apply(Option option);

    engine::World& world_;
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
