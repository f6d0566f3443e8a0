// The back key on the title: one press acts once, however many panels change hands in that frame.
#pragma once

#include <cstdint>

#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "ui/UIManager_Title.h"

namespace title_input {

// The frame whose back-key press a panel has taken, kept per world (each world counts its own frames).
struct BackKeyTaken : engine::WorldService {
    std::int64_t frame = -1;
};

// True for the first caller in a frame in which the back key went down while the title UI is unlocked;
// a panel that opens in answer to it does not see the same press. `panel` is the asking component.
inline bool TakeBackKey(const engine::Component& panel) {
    if (!engine::Input::BackKeyDown() || UIManager_Title::Locked()) return false;
    std::int64_t& taken = panel.GetWorld().Service<BackKeyTaken>().frame;
    const std::int64_t frame = engine::Time::FrameCount();
    if (frame == taken) return false;
    taken = frame;
    return true;
}

}  // namespace title_input
