// The share of a screen: the old picture goes, the screen is captured into the data folder's
// "image.png" on the frame that follows, and once the file is there it is handed to the share bridge.
#pragma once

#include <functional>
#include <string>

#include "engine/sequence/Sequence.h"

class ScreenShare {
public:
    static constexpr const char* kText = "#zintra";
    // Real seconds the share waits for the picture before it gives up.
    static constexpr float kWaitBound = 3.0f;
    static constexpr const char* kNoPicture = "The picture could not be taken";

    // The picture's path: the persistent data folder's image.png.
    static std::string PicturePath();

    // What asks for the capture; the render layer's next frame unless a test set another (an empty
    // one restores it).
    using Capturer = std::function<void(const std::string& path)>;
    static void SetCapturer(Capturer capturer);

    // The sequence: `done` runs at its end with the line for the player (the bridge's, or kNoPicture
    // when the picture never came), whether or not anything was shared; it restores the screen and unlocks.
    static engine::Sequence ShareCol(std::function<void(const std::string& notice)> done);
};
