/*
 * Replay reads a whole file into tape_ before playback, and InputState::BeginFrame then calls
 * Apply once a frame. Apply works on the pending queues: a replay overwrites them with the events
 * of that frame, and a recording writes out whatever they then hold. The two can run together, in
 * which case the new file records the replayed events. The state is static, so there is one tape
 * for the process, whichever InputState is being updated.
 */
#include "engine/input/InputTape.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// In the order of PointerPhase's values: Write indexes this with the phase, and Replay casts the
// matching index back to a phase. A change to the enum must be made here too.
constexpr const char* kPhases[] = {"down", "move", "up"};

struct KeyName {
    KeyCode key;
    const char* name;
};
constexpr KeyName kKeys[] = {{KeyCode::Escape, "Escape"}, {KeyCode::Return, "Return"}, {KeyCode::Backspace, "Backspace"},
                             {KeyCode::Space, "Space"},   {KeyCode::Left, "Left"},     {KeyCode::Right, "Right"},
                             {KeyCode::Up, "Up"},         {KeyCode::Down, "Down"},     {KeyCode::F1, "F1"},
                             {KeyCode::F12, "F12"},       {KeyCode::ToggleFullscreen, "ToggleFullscreen"}};

const char* NameOf(KeyCode key) {
    for (const KeyName& k : kKeys)
        if (k.key == key) return k.name;
    return "None";
}

// The match is exact, including case. On failure `key` keeps its value and the caller reports the
// name.
bool KeyOf(std::string_view name, KeyCode& key) {
    for (const KeyName& k : kKeys)
        if (name == k.name) {
            key = k.key;
            return true;
        }
    return false;
}

// to_chars writes no terminating zero, so the returned end pointer gives the length. The longest
// value, the lowest 64-bit number, takes 20 characters and fits.
void AppendWhole(std::string& line, std::int64_t value) {
    char digits[24];
    line.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The shortest text that reads back as the same number.
void AppendNumber(std::string& line, double value) {
    char digits[32];
    line.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// dump adds the quotes and escapes control characters, so the '\n' and '\b' of an edit stream stay
// within one line of the file. Invalid UTF-8 is replaced instead of throwing.
void AppendText(std::string& line, std::string_view text) {
    line += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Leaves the object open: the caller appends its fields, each with a leading comma, then the
// closing brace and newline. Clearing keeps the string's capacity for the next event.
void Begin(std::string& line, std::int64_t frame) {
    line.clear();
    line += "{\"frame\":";
    AppendWhole(line, frame);
}

}  // namespace

bool InputTape::Record(const std::string& path, std::string& error) {
    // An earlier recording is closed first, so when the new file cannot be opened, recording is
    // off rather than continuing in the old one.
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot write the input record " + path + ": " + std::strerror(errno);
        return false;
    }
    line_.reserve(256);
    return true;
}

bool InputTape::Replay(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the input record " + path + ": " + std::strerror(errno);
        return false;
    }
    // Parsed into a local list, so that a bad line leaves a replay already under way untouched.
    std::vector<Event> tape;
    std::string text;
    // Blank lines are skipped but still counted, which keeps the line number in an error message
    // right.
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty()) continue;
        const auto fail = [&](const std::string& why) {
            error = path + ":" + std::to_string(number) + ": " + why;
            return false;
        };
        // With exceptions off, malformed JSON gives a discarded value, which is not an object and
        // so fails the next check. That check must come before line["frame"], because reading a
        // missing key of a const object is undefined.
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (!line.is_object() || !line.contains("frame") || !line["frame"].is_number_integer())
            return fail("expected a JSON object with a whole-number \"frame\"");
        Event e;
        e.frame = line["frame"].get<std::int64_t>();
        // Apply walks the tape with one forward index and depends on this order. Several events
        // may share a frame: 5, 5, 7 is accepted, 7 then 5 is not.
        if (!tape.empty() && e.frame < tape.back().frame) return fail("the frames go backwards");
        if (line.contains("pointer")) {
            e.kind = Event::Kind::Pointer;
            const auto& phase = line["pointer"];
            int found = -1;
            for (int i = 0; i < 3; ++i)
                if (phase.is_string() && phase.get<std::string>() == kPhases[i]) found = i;
            if (found < 0) return fail("a pointer event is \"down\", \"move\" or \"up\"");
            if (!line.contains("x") || !line["x"].is_number() || !line.contains("y") || !line["y"].is_number())
                return fail("a pointer event needs numbers \"x\" and \"y\"");
            e.pointer.phase = static_cast<PointerPhase>(found);
            e.pointer.position = {line["x"].get<float>(), line["y"].get<float>()};
            // Kept in the file's units until the frame it plays in, when the screen's size is known.
            e.pointer.button = line.value("button", 0);
        } else if (line.contains("key")) {
            e.kind = Event::Kind::Key;
            if (!line["key"].is_string() || !KeyOf(line["key"].get<std::string>(), e.key.key))
                return fail("unknown key " + line["key"].dump());
            e.key.down = line.value("down", true);
        } else if (line.contains("text")) {
            e.kind = Event::Kind::Text;
            if (!line["text"].is_string() || !line.value("edit", nlohmann::json("")).is_string())
                return fail("\"text\" and \"edit\" are strings");
            e.text = line["text"].get<std::string>();
            e.edit = line.value("edit", std::string());
            e.scroll = line.value("scroll", 0.0f);
        } else {
            return fail("expected a \"pointer\", \"key\" or \"text\" event");
        }
        tape.push_back(std::move(e));
    }
    // Replaces any earlier tape and starts at its first event.
    tape_ = std::move(tape);
    next_ = 0;
    replaying_ = true;
    return true;
}

void InputTape::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    replaying_ = false;
    tape_.clear();
    next_ = 0;
}

// Once the tape runs out, replaying_ stays set and live input is still discarded until Close.
// Focus changes are not part of the tape and stay live in both modes.
void InputTape::Apply(InputState& input, std::int64_t frame, int screenWidth, int screenHeight) {
    if (replaying_) {
        input.pendingPointer_.clear();
        input.pendingKeys_.clear();
        input.pendingText_.clear();
        input.pendingEdit_.clear();
        input.pendingScroll_ = 0;
        // At frame 5 with events for 3, 5, 5 and 9, the 3 is dropped as past, both 5s are queued
        // and the 9 waits. Dropping happens when a replay starts after its first events' frames.
        for (; next_ < tape_.size() && tape_[next_].frame <= frame; ++next_) {
            const Event& e = tape_[next_];
            if (e.frame < frame) continue;
            switch (e.kind) {
                case Event::Kind::Pointer: {
                    PointerEvent p = e.pointer;
                    // From reference units to this screen's pixels: x 540 on a screen 720 wide
                    // becomes 540 / 1080 * 720 = 360.
                    p.position = {static_cast<float>(p.position.x / kReferenceWidth * screenWidth),
                                  static_cast<float>(p.position.y / kReferenceHeight * screenHeight)};
                    input.pendingPointer_.push_back(p);
                    break;
                }
                // Pushed directly rather than through QueueKey, which would add '\b' or '\n' to
                // the edit stream a second time: the recorded "edit" text already has them.
                case Event::Kind::Key: input.pendingKeys_.push_back(e.key); break;
                case Event::Kind::Text:
                    input.pendingText_ += e.text;
                    input.pendingEdit_ += e.edit;
                    input.pendingScroll_ += e.scroll;
                    break;
            }
        }
    }
    if (file_) Write(input, frame, screenWidth, screenHeight);
}

// Must run before BeginFrame empties the pending queues. Events are grouped by kind, which loses
// nothing in playback, since BeginFrame handles each queue separately too.
void InputTape::Write(const InputState& input, std::int64_t frame, int screenWidth, int screenHeight) {
    for (const PointerEvent& p : input.pendingPointer_) {
        Begin(line_, frame);
        line_ += ",\"pointer\":\"";
        line_ += kPhases[static_cast<int>(p.phase)];
        line_ += "\",\"x\":";
        // The inverse of the scaling in Apply: 360 on a screen 720 wide is written as 540. A
        // screen without a size gives 0, since a division by zero would yield text that is not a
        // JSON number.
        AppendNumber(line_, screenWidth > 0 ? p.position.x * kReferenceWidth / screenWidth : 0.0);
        line_ += ",\"y\":";
        AppendNumber(line_, screenHeight > 0 ? p.position.y * kReferenceHeight / screenHeight : 0.0);
        line_ += ",\"button\":";
        AppendWhole(line_, p.button);
        line_ += "}\n";
        std::fwrite(line_.data(), 1, line_.size(), file_);
    }
    for (const KeyEvent& k : input.pendingKeys_) {
        Begin(line_, frame);
        line_ += ",\"key\":\"";
        line_ += NameOf(k.key);
        line_ += k.down ? "\",\"down\":true}\n" : "\",\"down\":false}\n";
        std::fwrite(line_.data(), 1, line_.size(), file_);
    }
    // The edit stream is tested as well because a lone Backspace leaves the text empty. Typing and
    // scrolling are already summed over the frame, so one line holds them.
    if (!input.pendingText_.empty() || !input.pendingEdit_.empty() || input.pendingScroll_ != 0) {
        Begin(line_, frame);
        line_ += ",\"text\":";
        AppendText(line_, input.pendingText_);
        line_ += ",\"edit\":";
        AppendText(line_, input.pendingEdit_);
        line_ += ",\"scroll\":";
        AppendNumber(line_, input.pendingScroll_);
        line_ += "}\n";
        std::fwrite(line_.data(), 1, line_.size(), file_);
    }
    // Flushed each frame, so that a run that ends abruptly still leaves its input up to the last
    // frame in the file.
    std::fflush(file_);
}

}  // namespace engine
