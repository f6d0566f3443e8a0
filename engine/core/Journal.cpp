/*
 * Builds each event as one JSON object by hand and appends it to a file held in static state, so
 * the whole process shares one journal. Event tests file_ before it calls Write, which relies on
 * that test. The helpers append to the shared line_, whose storage is kept between events.
 */
#include "engine/core/Journal.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Room for a line of many fields; a longer line grows the buffer once and keeps it.
constexpr std::size_t kLineCapacity = 1024;

void AppendWhole(std::string& line, std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    line.append(digits, result.ptr);
}

// Fixed to the millisecond, so equal runs write equal lines; numbers JSON cannot hold are written as null.
void AppendNumber(std::string& line, double value) {
    if (!std::isfinite(value)) {
        line += "null";
        return;
    }
    char digits[48];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 3);
    line.append(digits, result.ptr);
}

void AppendText(std::string& line, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    line += '"';
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte would be negative and pass the control byte test
        // below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            line += '\\';
            line += c;
        } else if (c == '\n') {
            line += "\\n";
        } else if (byte < 0x20) {
            line += "\\u00";
            line += kHex[byte >> 4];
            line += kHex[byte & 0xf];
        } else {
            line += c;
        }
    }
    line += '"';
}

}  // namespace

bool Journal::Open(const std::string& path, std::string& error) {
    // Closing first means a failed open leaves the journal closed, not still writing to the
    // previous file.
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot write the journal " + path + ": " + std::strerror(errno);
        return false;
    }
    line_.reserve(kLineCapacity);
    return true;
}

void Journal::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    last_ = {};
}

void Journal::Write(std::string_view name, std::initializer_list<JournalField> fields) {
    line_.clear();
    line_ += "{\"frame\":";
    // Time is asked only while a world is current; other events carry zeros.
    const bool inWorld = World::HasCurrent();
    AppendWhole(line_, inWorld ? Time::FrameCount() : 0);
    line_ += ",\"real\":";
    AppendNumber(line_, inWorld ? Time::RealtimeSinceStartup() : 0.0);
    line_ += ",\"game\":";
    AppendNumber(line_, inWorld ? Time::TimeSinceStart() : 0.0);
    line_ += ",\"event\":";
    AppendText(line_, name);
    for (const JournalField& field : fields) {
        // The fixed members come first, so even the first field needs a comma.
        line_ += ',';
        AppendText(line_, field.key_);
        line_ += ':';
        switch (field.kind_) {
            case JournalField::Kind::Text: AppendText(line_, field.text_); break;
            case JournalField::Kind::Whole: AppendWhole(line_, field.whole_); break;
            case JournalField::Kind::Number: AppendNumber(line_, field.number_); break;
            case JournalField::Kind::Flag: line_ += field.whole_ ? "true" : "false"; break;
        }
    }
    line_ += '}';
    last_ = line_;
    line_ += '\n';
    // Each line reaches the file at once: a run that crashes keeps its journal up to the fault.
    std::fwrite(line_.data(), 1, line_.size(), file_);
    std::fflush(file_);
}

}  // namespace engine
