// Turns a hit object's sprites white for a few frames, then gives them back their own colours.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

class HitFlash {
public:
    // Frames the white lasts: long enough to see, short enough not to hide the colour.
    static constexpr int kFrames = 3;
    // With reduced motion: fewer frames, and only part of the way to white.
    static constexpr int kReducedFrames = 2;

    // Starts (or restarts) the flash on the object's own sprite and its children's, up to a few of them.
    // With reduced motion it is softer and shorter, and none starts while the flash budget is spent.
    void Start(engine::GameObject& object);
    // Counts one frame down and gives the colours back when the flash is over. Inline: every enemy
    // steps every frame, and most are not flashing.
    void Step() {
        if (framesLeft_ > 0 && --framesLeft_ == 0) Cancel();
    }
    // Gives the colours back at once (the object leaves, or is reused).
    void Cancel();
    bool IsFlashing() const { return framesLeft_ > 0; }

private:
    struct Saved {
        engine::Ref<engine::SpriteRenderer> sprite;
        engine::Color color;
        engine::Color secondColor;
        // The two as the flash shows them, for whiteAmount_: a restart (an enemy struck again
        // while it flashes) writes them as they are.
        engine::Color white;
        engine::Color secondWhite;
    };
    static constexpr std::size_t kMaxSprites = 4;
    // An enemy has one (its collider); an object with more is looked at anew at every flash.
    static constexpr std::size_t kMaxKeptChildren = 2;

    // The sprites found on an object and its children (its own first, then each child's in turn,
    // up to kMaxSprites), kept with what they were found from: while the object's components, its
    // children and theirs stay the same, a fresh flash takes them without looking again.
    struct Found {
        engine::RefBase object;
        std::uint64_t version = 0;
        std::array<engine::RefBase, kMaxKeptChildren> children{};
        std::array<std::uint64_t, kMaxKeptChildren> childVersions{};
        std::array<engine::Ref<engine::SpriteRenderer>, kMaxSprites> sprites{};
        std::uint8_t childCount = 0;
        std::uint8_t count = 0;

        // What was found is still what a look at `o` would find.
        bool StillFor(const engine::GameObject& o) const;
        // Looks at `o` and keeps what it found, and from what when that can be checked later.
        void Look(const engine::GameObject& o);
    };

    // First: the step of an object that is not flashing reads it alone, at the flash's start.
    int framesLeft_ = 0;
    std::size_t count_ = 0;
    // The share of the way to white the saved flash colours were made for.
    float whiteAmount_ = 0;
    std::array<Saved, kMaxSprites> saved_{};
    Found found_;
};
