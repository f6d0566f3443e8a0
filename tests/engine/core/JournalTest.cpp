/*
 * Writes events to a journal file in a temporary directory and compares the text exactly, one JSON
 * object per line. The journal is reached through static functions, so its open state is shared by
 * the tests, and each one must leave it closed.
 */
#include "engine/core/Journal.h"

#include <gtest/gtest.h>

#include <string>

#include "support/ReadFile.h"
#include "support/TempDir.h"

namespace {

using testing_support::ReadFile;

class JournalTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    std::string path = dir.Path() + "/run.jsonl";
    // Runs after a failed ASSERT too, so an open journal does not carry over into the next test.
    void TearDown() override { engine::Journal::Close(); }
};

TEST_F(JournalTest, WritesOneJsonLinePerEventWithTypedFields) {
    std::string error;
    ASSERT_TRUE(engine::Journal::Open(path, error)) << error;
    engine::Journal::Event("save written");
    engine::Journal::Event("level", {{"level", 12}, {"time", 83.4567}, {"cleared", true}, {"name", "Level \"12\""}});
    // Covers the values that need care: a backslash, a line break and a control character are
    // escaped, the integer exceeds 32 bits, and NaN, which JSON cannot express, becomes null.
    engine::Journal::Event("odd", {{"text", "a\\b\nc\x01"}, {"big", std::int64_t{1} << 40}, {"nan", 0.0 / 0.0}});
    // The last line comes without the line break that ends it in the file.
    EXPECT_EQ(engine::Journal::LastLine(),
              R"({"frame":0,"real":0.000,"game":0.000,"event":"odd","text":"a\\b\nc\u0001","big":1099511627776,"nan":null})");
    engine::Journal::Close();
    EXPECT_EQ(ReadFile(path),
              "{\"frame\":0,\"real\":0.000,\"game\":0.000,\"event\":\"save written\"}\n"
              "{\"frame\":0,\"real\":0.000,\"game\":0.000,\"event\":\"level\",\"level\":12,\"time\":83.457,"
              "\"cleared\":true,\"name\":\"Level \\\"12\\\"\"}\n"
              "{\"frame\":0,\"real\":0.000,\"game\":0.000,\"event\":\"odd\",\"text\":\"a\\\\b\\nc\\u0001\","
              "\"big\":1099511627776,\"nan\":null}\n");
}

TEST_F(JournalTest, ClosedItWritesNothingAndABadPathSaysWhy) {
    engine::Journal::Event("lost");
    EXPECT_FALSE(engine::Journal::IsOpen());
    std::string error;
    // The directory named here does not exist, so the file cannot be created.
    EXPECT_FALSE(engine::Journal::Open(dir.Path() + "/missing/run.jsonl", error));
    EXPECT_NE(error.find("cannot write the journal"), std::string::npos) << error;
    EXPECT_FALSE(engine::Journal::IsOpen());
    ASSERT_TRUE(engine::Journal::Open(path, error));
    engine::Journal::Close();
    engine::Journal::Event("after");
    EXPECT_EQ(ReadFile(path), "") << "a reopened journal starts empty and a closed one takes no lines";
}

}  // namespace
