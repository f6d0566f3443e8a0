// Finds where counted allocations come from: records the call stack of each one the counter sees
// (bench/AllocationCounter.h), groups equal stacks and prints them most frequent first, with
// functions, files and lines from addr2line. Recording allocates nothing; printing may.
#pragma once

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"

namespace allocation_tracer {

constexpr int kDepth = 28;
// Distinct stacks kept; allocations from stacks past that are counted as unrecorded.
constexpr std::size_t kSlots = 8192;

struct Stack {
    std::array<void*, kDepth> frames{};
    int depth = 0;
    long count = 0;
    std::uint64_t hash = 0;
};

inline std::array<Stack, kSlots> gStacks;
inline long gUnrecorded = 0;
inline long gRecorded = 0;
// The slots counted since BeginFrame, so that a frame that turns out not to count can be taken back.
constexpr std::size_t kFrameLog = 1 << 16;
inline std::array<std::uint32_t, kFrameLog> gFrameLog;
inline std::size_t gFrameLogged = 0;

inline void Record() {
    void* frames[kDepth];
    const int depth = ::backtrace(frames, kDepth);
    if (depth <= 0) {
        ++gUnrecorded;
        return;
    }
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i) hash = (hash ^ reinterpret_cast<std::uintptr_t>(frames[i])) * 1099511628211ull;
    for (std::size_t probe = 0; probe < kSlots; ++probe) {
        Stack& s = gStacks[(hash + probe) % kSlots];
        if (s.depth == 0) {  // a free slot (a slot once used stays its stack's, even at count 0)
            std::copy(frames, frames + depth, s.frames.begin());
            s.depth = depth;
            s.hash = hash;
        } else if (s.hash != hash || s.depth != depth || !std::equal(frames, frames + depth, s.frames.begin())) {
            continue;
        }
        ++s.count;
        ++gRecorded;
        if (gFrameLogged < kFrameLog) gFrameLog[gFrameLogged++] = static_cast<std::uint32_t>((hash + probe) % kSlots);
        return;
    }
    ++gUnrecorded;
}

// The number of stacks to print that ZINTRA_TRACE_ALLOCATIONS asks for (a number, or any other value
// for 20); 0 when it is not set.
inline std::size_t Requested() {
    const char* value = std::getenv("ZINTRA_TRACE_ALLOCATIONS");
    if (!value || !*value) return 0;
    const long n = std::strtol(value, nullptr, 10);
    return n > 0 ? static_cast<std::size_t>(n) : 20;
}

// Starts recording every allocation the counter counts from now on.
inline void Enable() {
    void* warm[1];
    ::backtrace(warm, 1);  // the first call loads the unwinder, which allocates
    allocation_counter::gOnCount = Record;
}


// Marks the start of a frame; DropFrame takes back what was recorded since (a frame that grew the
// scene or changed the run, which the benchmarks do not count as steady).
inline void BeginFrame() { gFrameLogged = 0; }
inline void DropFrame() {
    for (std::size_t i = 0; i < gFrameLogged; ++i) {
        --gStacks[gFrameLog[i]].count;
        --gRecorded;
    }
    gFrameLogged = 0;
}

namespace detail {

// "function at file:line" for each address (its inlined callers after it, indented), by addr2line
// on the module the address lies in.
inline std::map<void*, std::string> Symbolise(const std::vector<void*>& addresses) {
    std::map<std::string, std::vector<std::pair<void*, std::uintptr_t>>> byModule;
    std::map<void*, std::string> names;
    for (void* a : addresses) {
        Dl_info info{};
        if (!::dladdr(a, &info) || !info.dli_fname) {
            names[a] = "??";
            continue;
        }
        // A return address points past its call: step back into the call for its line.
        const auto offset = reinterpret_cast<std::uintptr_t>(a) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
        byModule[info.dli_fname].push_back({a, offset});
    }
    for (const auto& [module, list] : byModule) {
        std::string command = "addr2line -C -f -i -p -e '" + module + "'";
        for (const auto& [a, offset] : list) {
            char hex[32];
            std::snprintf(hex, sizeof hex, " 0x%zx", static_cast<std::size_t>(offset));
            command += hex;
        }
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) continue;
        std::size_t next = 0;
        char line[4096];
        std::string* current = nullptr;
        while (std::fgets(line, sizeof line, pipe)) {
            std::string text(line);
            if (!text.empty() && text.back() == '\n') text.pop_back();
            if (text.rfind(" (inlined by) ", 0) == 0 && current) {
                *current += "\n        inlined in " + text.substr(14);
            } else if (next < list.size()) {
                current = &names[list[next++].first];
                *current = text;
            }
        }
        ::pclose(pipe);
    }
    return names;
}

// Frames of the allocator and the tracer itself, left out of the printed stacks.
inline bool IsAllocatorFrame(const std::string& name) {
    for (const char* skip : {"allocation_tracer::", "CountedAllocation", "operator new"})
        if (name.rfind(skip, 0) == 0) return true;
    return false;
}

}  // namespace detail

// Prints the `top` most frequent stacks (skipping the allocator's own frames), each with its share
// of `frames` counted frames.
inline void Print(std::FILE* out, std::size_t top, long frames) {
    std::vector<const Stack*> stacks;
    for (const Stack& s : gStacks)
        if (s.count > 0) stacks.push_back(&s);
    std::sort(stacks.begin(), stacks.end(), [](const Stack* a, const Stack* b) { return a->count > b->count; });
    if (stacks.size() > top) stacks.resize(top);
    std::vector<void*> addresses;
    for (const Stack* s : stacks) addresses.insert(addresses.end(), s->frames.begin(), s->frames.begin() + s->depth);
    std::sort(addresses.begin(), addresses.end());
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    const auto names = detail::Symbolise(addresses);
    std::fprintf(out, "allocation stacks: %ld allocations recorded, %ld beyond the table, over %ld frames\n",
                 gRecorded, gUnrecorded, frames);
    for (const Stack* s : stacks) {
        std::fprintf(out, "-- %ld allocations (%.2f a frame)\n", s->count,
                     frames > 0 ? static_cast<double>(s->count) / static_cast<double>(frames) : 0.0);
        int shown = 0;
        for (int i = 1; i < s->depth && shown < 16; ++i) {  // frame 0 is Record itself
            const auto found = names.find(s->frames[static_cast<std::size_t>(i)]);
            const std::string& name = found != names.end() ? found->second : std::string("??");
            if (shown == 0 && detail::IsAllocatorFrame(name)) continue;
            std::fprintf(out, "    %s\n", name.c_str());
            ++shown;
            if (name.find("engine::RunFrame") != std::string::npos) break;  // the callers of the frame are the benchmark's
        }
    }
}

// Stops recording, prints the stacks of case `name` to `out` and clears them for the next case.
inline void Finish(std::FILE* out, const char* name, std::size_t top, long frames) {
    allocation_counter::gOnCount = nullptr;
    std::fprintf(out, "== %s\n", name);
    Print(out, top, frames);
    gStacks.fill(Stack{});
    gRecorded = gUnrecorded = 0;
    gFrameLogged = 0;
}

}  // namespace allocation_tracer
