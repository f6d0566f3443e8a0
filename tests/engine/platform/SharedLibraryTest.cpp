/*
 * Looks up strlen in the C library through SharedLibrary, then checks what failed lookups and a
 * failed load leave in the pointer and in Error.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/platform/SharedLibrary.h"

namespace {

TEST(SharedLibraryTest, FindsFunctionsAndSaysWhatIsMissing) {
    engine::SharedLibrary c("libc.so.6");
    decltype(&std::strlen) length = nullptr;
    c.Find(length, "strlen");
    ASSERT_TRUE(length) << c.Error();
    EXPECT_EQ(length("zintra"), 6u);
    EXPECT_EQ(c.Error(), "");

    // Starts out non-null, so the check below proves that a failed Find clears the pointer.
    decltype(&std::strlen) missing = &std::strlen;
    c.Find(missing, "zintra_no_such_function");
    EXPECT_EQ(missing, nullptr);
    // A second failure, which must not replace the first name in Error.
    c.Find(length, "zintra_neither");
    EXPECT_EQ(c.Error(), "libc.so.6 has no zintra_no_such_function") << "the first missing name";

    engine::SharedLibrary absent("libzintra-absent.so.0");
    EXPECT_NE(absent.Error().find("cannot load libzintra-absent.so.0"), std::string::npos) << absent.Error();
    absent.Find(length, "strlen");
    EXPECT_EQ(length, nullptr);
    EXPECT_NE(absent.Error().find("cannot load"), std::string::npos) << "the reason it did not open stays";
}

}  // namespace
