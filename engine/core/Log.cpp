/*
 * Info, Warning and Error all go through Write, which counts the line, stores it in a bounded
 * history and then, if the console is on, passes it to spdlog. One function-local state, built on
 * first use, is shared by all of these calls.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

constexpr std::size_t kHistoryLimit = 4096;

struct LogState {
    std::vector<LogLine> lines;
    std::size_t written = 0;
    bool console = true;
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("zintra");
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    ++s.written;
    // At 4096 stored lines the oldest 2048 go in one block, so the costly shift of the rest
    // happens once per 2048 writes, not on each.
    if (s.lines.size() >= kHistoryLimit) s.lines.erase(s.lines.begin(), s.lines.begin() + kHistoryLimit / 2);
    s.lines.push_back({level, std::string(text)});
    if (!s.console) return;
    switch (level) {
        // Passing the text as an argument to "{}" prints any braces in it literally.
        case LogLevel::Info: s.logger->info("{}", text); break;
        case LogLevel::Warning: s.logger->warn("{}", text); break;
        case LogLevel::Error: s.logger->error("{}", text); break;
    }
}

const std::vector<LogLine>& Log::Lines() { return State().lines; }
void Log::ClearLines() { State().lines.clear(); }
std::size_t Log::WrittenCount() { return State().written; }
void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }

bool Log::Contains(LogLevel level, std::string_view fragment) {
    for (const LogLine& line : State().lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
