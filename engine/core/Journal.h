// The run journal: one JSON line per event of a run (frame, real and game time, the event's name and its
// typed fields) written to a file, so a run can be checked from the outside and a fault report can carry it.
// Closed, an event costs one test and allocates nothing; open, each line is formatted into one reused buffer.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// One named value of an event: text, a whole number, a number or a flag.
class JournalField {
public:
    JournalField(std::string_view key, std::string_view text) : key_(key), kind_(Kind::Text), text_(text) {}
    JournalField(std::string_view key, const char* text) : JournalField(key, std::string_view(text ? text : "")) {}
    JournalField(std::string_view key, const std::string& text) : JournalField(key, std::string_view(text)) {}
    JournalField(std::string_view key, bool flag) : key_(key), kind_(Kind::Flag), whole_(flag ? 1 : 0) {}
    JournalField(std::string_view key, int whole) : key_(key), kind_(Kind::Whole), whole_(whole) {}
    JournalField(std::string_view key, std::int64_t whole) : key_(key), kind_(Kind::Whole), whole_(whole) {}
    JournalField(std::string_view key, double number) : key_(key), kind_(Kind::Number), number_(number) {}
    JournalField(std::string_view key, float number) : JournalField(key, static_cast<double>(number)) {}

private:
    friend class Journal;
    enum class Kind { Text, Whole, Number, Flag };
    std::string_view key_;
    Kind kind_;
    std::string_view text_;
    std::int64_t whole_ = 0;
    double number_ = 0;
};

class Journal {
public:
    // Starts writing to `path` (replacing the file). False, with the reason in `error`, when it cannot be made.
    static bool Open(const std::string& path, std::string& error);
    static void Close();
    static bool IsOpen() { return file_ != nullptr; }

    // Writes {"frame":F,"real":R,"game":G,"event":"<name>",<fields>} when the journal is open.
    static void Event(std::string_view name, std::initializer_list<JournalField> fields = {}) {
        if (file_) Write(name, fields);
    }

    // The last line written, without its line end (for tests).
    static std::string_view LastLine() { return last_; }

private:
    static void Write(std::string_view name, std::initializer_list<JournalField> fields);

    static inline std::FILE* file_ = nullptr;
    static inline std::string line_;
    static inline std::string_view last_;
};

}  // namespace engine
