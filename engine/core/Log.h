// The developer log: information, warning and error lines, written through spdlog and kept for tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // The most recent lines (a bounded history), oldest first; tests read and clear it.
    static const std::vector<LogLine>& Lines();
    static void ClearLines();
    // Lines written since start-up, for telling frames that logged from the others.
    static std::size_t WrittenCount();
    static bool Contains(LogLevel level, std::string_view fragment);
    // Silences the console (tests keep the history but not the noise).
    static void SetConsoleEnabled(bool enabled);
};

}  // namespace engine
