// The back key on the title: one press acts once, however many panels change hands in that frame.
#pragma once

#include <cstdint>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "ui/UIManager_Title.h"

namespace title_input {

// True for the first caller in a frame in which the back key went down while the title UI is unlocked;
// a panel that opens in answer to it does not see the same press.
inline bool TakeBackKey() {
    static std::int64_t takenFrame = -1;
    if (!engine::Input::BackKeyDown() || UIManager_Title::Locked()) return false;
    const std::int64_t frame = engine::Time::FrameCount();
    if (frame == takenFrame) return false;
    takenFrame = frame;
    return true;
}

}  // namespace title_input
