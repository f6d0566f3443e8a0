// Input record and replay: every pointer, key and typing event of a run with its frame, one JSON line each,
// pointer positions in canvas reference units (1080 by 1920) so that a replay fits any window size.
// With the same seed and build, a replayed file gives the same run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class InputTape {
public:
    static constexpr double kReferenceWidth = 1080;
    static constexpr double kReferenceHeight = 1920;

    // Writes this run's input to `path`. False, with the reason in `error`, when the file cannot be made.
    static bool Record(const std::string& path, std::string& error);
    // Reads a recorded file to play back; false with the file's name and line in `error` when it cannot.
    static bool Replay(const std::string& path, std::string& error);
    // Stops recording and replaying.
    static void Close();
    static bool Active() { return replaying_ || file_; }
    static bool Replaying() { return replaying_; }
    // True once every replayed event has been given to a frame.
    static bool ReplayFinished() { return replaying_ && next_ == tape_.size(); }

    // Called by InputState at the start of each frame, before the queued events become the frame's:
    // while replaying, the queued (live) input is replaced by the file's events of `frame`; while recording,
    // the frame's events are written.
    static void Apply(InputState& input, std::int64_t frame, int screenWidth, int screenHeight);

private:
    struct Event {
        enum class Kind { Pointer, Key, Text } kind = Kind::Pointer;
        std::int64_t frame = 0;
        PointerEvent pointer;
        KeyEvent key;
        // Typing: the text, its edit stream (with Backspace and Return) and the wheel.
        std::string text;
        std::string edit;
        float scroll = 0;
    };

    static void Write(const InputState& input, std::int64_t frame, int screenWidth, int screenHeight);

    static inline std::FILE* file_ = nullptr;
    static inline std::string line_;
    static inline bool replaying_ = false;
    static inline std::vector<Event> tape_;
    static inline std::size_t next_ = 0;
};

}  // namespace engine
