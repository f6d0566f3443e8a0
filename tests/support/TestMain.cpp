// Test entry point: keeps the developer log's history for assertions but off the console unless asked.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetConsoleEnabled(std::getenv("ZINTRA_TEST_LOG") != nullptr);
    return RUN_ALL_TESTS();
}
