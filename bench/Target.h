// One line per target that bench/run collects: "target NAME MEASURED UNIT <=|>= GOAL PASS|FAIL".
#pragma once

#include <cstdio>

namespace bench {

enum class Goal { AtMost, AtLeast };

// Prints the figure beside its goal and returns whether it meets it.
inline bool Target(const char* name, double measured, const char* unit, Goal goal, double limit) {
    const bool pass = goal == Goal::AtMost ? measured <= limit : measured >= limit;
    std::printf("target %s %.4g %s %s %.4g %s\n", name, measured, unit, goal == Goal::AtMost ? "<=" : ">=", limit,
                pass ? "PASS" : "FAIL");
    std::fflush(stdout);
    return pass;
}

}  // namespace bench
