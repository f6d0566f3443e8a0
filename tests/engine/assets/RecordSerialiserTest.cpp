/*
 * Converts plain structs to JSON text and back through JsonUtility and checks the exact text, the
 * defaults and the error messages. A struct takes part by listing its fields in Reflect, and an
 * enum by specialising EnumTraits with its names and numbers. The tests cover the round trip,
 * partial input over an existing record, and the refusal of wrong types, out-of-range numbers,
 * excessive nesting and non-finite floats.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/JsonUtility.h"

namespace {

enum class Mode : std::int32_t { Arcade = 0, Quick = 1 };

}  // namespace

// A specialisation has to be declared in a namespace that encloses engine, so the unnamed
// namespace is closed before it and reopened afterwards.
template <>
struct engine::EnumTraits<Mode> {
    static const EnumInfo& Info() {
        // These names are the ones accepted in JSON and listed in error messages, and the numbers
        // must match the enumerators of Mode. Both tables are static because Info returns a
        // reference that outlives the call.
        static constexpr EnumValue values[] = {{"Arcade", 0}, {"Quick", 1}};
        static constexpr EnumInfo info{"Mode", values};
        return info;
    }
};

namespace {

struct Inner {
    std::int32_t level = 1;
    void Reflect(engine::FieldVisitor& v) { ENGINE_FIELD(v, level); }
};

// Field order deliberately differs from the alphabet.
struct Record {
    // The tests fill a Record with a braced list, which follows the order of these members.
    // Reordering them changes what those lists mean; keep Reflect in the same order.
    std::int32_t zeta = 0;
    std::string alpha;
    float ratio = 0;
    Mode mode = Mode::Arcade;
    std::vector<std::int32_t> ids;
    Inner inner;
    void Reflect(engine::FieldVisitor& v) {
        ENGINE_FIELD(v, zeta);
        ENGINE_FIELD(v, alpha);
        ENGINE_FIELD(v, ratio);
        ENGINE_FIELD(v, mode);
        ENGINE_FIELD(v, ids);
        ENGINE_FIELD(v, inner);
    }
};

TEST(RecordSerialiserTest, WritesCompactJsonInDeclarationOrder) {
    Record r{7, "a b", 0.1f, Mode::Quick, {3, 1}, {4}};
    // The float is written as 0.1 and not as its widened double value, 0.10000000149011612. The
    // enum is written as its number, 1, though reading also accepts its name.
    EXPECT_EQ(engine::JsonUtility::ToJson(r),
              R"({"zeta":7,"alpha":"a b","ratio":0.1,"mode":1,"ids":[3,1],"inner":{"level":4}})");
    Record back;
    ASSERT_TRUE(engine::JsonUtility::FromJson(engine::JsonUtility::ToJson(r), back));
    // Record has no equality operator, so the two records are compared through their JSON text.
    EXPECT_EQ(engine::JsonUtility::ToJson(back), engine::JsonUtility::ToJson(r));
}

TEST(RecordSerialiserTest, ReadingIntoAnExistingRecordKeepsMissingFieldsAndIgnoresUnknownKeys) {
    Record r{7, "keep", 0.5f, Mode::Arcade, {9}, {2}};
    std::string error;
    ASSERT_TRUE(engine::JsonUtility::FromJsonOverwrite(
        R"({"alpha":"new","unknown":{"x":1},"mode":"Quick","inner":{"level":5,"extra":true}})", r, &error))
        << error;
    EXPECT_EQ(r.zeta, 7);
    EXPECT_EQ(r.alpha, "new");
    EXPECT_EQ(r.mode, Mode::Quick);
    EXPECT_EQ(r.ids, std::vector<std::int32_t>{9});
    EXPECT_EQ(r.inner.level, 5);

    // A new record starts from its defaults.
    ASSERT_TRUE(engine::JsonUtility::FromJson(R"({"alpha":"x"})", r));
    // The same record held 7 and later kept it, so 0 here shows that FromJson resets the record
    // while FromJsonOverwrite does not.
    EXPECT_EQ(r.zeta, 0);
    EXPECT_TRUE(r.ids.empty());
}

TEST(RecordSerialiserTest, AWrongValueNamesItsPath) {
    Record r;
    std::string error;
    EXPECT_FALSE(engine::JsonUtility::FromJson(R"({"ids":[1,"two"]})", r, &error));
    EXPECT_EQ(error, "$.ids[1]: expected an integer in range");
    EXPECT_FALSE(engine::JsonUtility::FromJson(R"({"mode":"Slow"})", r, &error));
    EXPECT_EQ(error, "$.mode: expected a Mode name (one of Arcade, Quick)");
    // The text is valid JSON, but a record needs an object at the root. The next input is cut off
    // and is not JSON at all.
    EXPECT_FALSE(engine::JsonUtility::FromJson("[1]", r, &error));
    EXPECT_FALSE(engine::JsonUtility::FromJson("{", r, &error));
}

// Numbers outside a field's type were converted with undefined results (1e39 into a float read as
// infinity, 2^64 - 1 into an int as -1); they are refused and name their path.
TEST(RecordSerialiserTest, NumbersOutsideTheFieldsTypeAreRefused) {
    struct Case {
        const char* json;
        const char* error;  // empty: accepted
    };
    // The integer cases sit on both sides of the 32-bit limits: 2147483647 passes and 2147483648
    // does not. 3.4e38 lies just below the largest float. 4294967296 is 2^32, whose low 32 bits
    // are zero, so a truncating conversion would mistake it for Arcade.
    const Case cases[] = {
        {R"({"zeta":2147483647})", ""},
        {R"({"zeta":-2147483648})", ""},
        {R"({"zeta":2147483648})", "$.zeta: expected an integer in range"},
        {R"({"zeta":-2147483649})", "$.zeta: expected an integer in range"},
        {R"({"zeta":18446744073709551615})", "$.zeta: expected an integer in range"},
        {R"({"zeta":1.5})", "$.zeta: expected an integer in range"},
        {R"({"ratio":3.4e38})", ""},
        {R"({"ratio":1e39})", "$.ratio: expected a number in range"},
        {R"({"ratio":-1e39})", "$.ratio: expected a number in range"},
        // The JSON reader itself refuses a number beyond the double range.
        {R"({"ratio":1e400})", "not valid JSON"},
        {R"({"mode":4294967296})", "$.mode: expected a Mode name (one of Arcade, Quick)"},
    };
    for (const Case& c : cases) {
        Record r;
        std::string error;
        EXPECT_EQ(engine::JsonUtility::FromJson(c.json, r, &error), *c.error == '\0') << c.json;
        // For accepted input this also checks that the error text stays empty.
        EXPECT_EQ(error, c.error) << c.json;
    }
}

// Copying, comparing and printing JSON recurse once per level; input nested past the limit is
// refused before it is parsed.
TEST(RecordSerialiserTest, NestingDeeperThanTheLimitIsRefused) {
    // The enclosing object counts as a level too, so the text is one level deeper than the number
    // passed in.
    const auto nested = [](std::size_t levels) {
        return R"({"ids":)" + std::string(levels, '[') + std::string(levels, ']') + "}";
    };
    Record r;
    std::string error;
    EXPECT_FALSE(engine::JsonUtility::FromJson(nested(100000), r, &error));
    EXPECT_EQ(error, "nested deeper than 256 levels");
    // With the object this makes exactly kMaxJsonDepth levels: 255 lists and one object for a
    // limit of 256. The complaint about the value shows that the text got past the depth check.
    EXPECT_FALSE(engine::JsonUtility::FromJson(nested(engine::kMaxJsonDepth - 1), r, &error));
    EXPECT_EQ(error, "$.ids[0]: expected an integer in range") << "at the limit the value itself is read";
    // Brackets inside strings are text, not nesting.
    ASSERT_TRUE(engine::JsonUtility::FromJson(R"({"alpha":")" + std::string(1000, '[') + R"("})", r, &error)) << error;
    EXPECT_EQ(r.alpha.size(), 1000u);
    engine::Json out;
    // The text ends in five real NUL characters, which are accepted with the last argument set to
    // true.
    EXPECT_TRUE(engine::ParseJson(std::string("{\"a\":[1]}") + std::string(5, '\0'), out, &error, true));
}

TEST(RecordSerialiserTest, ANumberJsonCannotHoldIsNotWritten) {
    for (const float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        Record r;
        r.ratio = bad;
        // Starting with some text lets the test see that a failed write empties the output.
        std::string json = "unchanged";
        std::string error;
        EXPECT_FALSE(engine::JsonUtility::TryToJson(r, json, &error));
        EXPECT_EQ(error, "ratio is not a finite number");
        EXPECT_TRUE(json.empty());
    }
    Record fine;
    std::string json;
    EXPECT_TRUE(engine::JsonUtility::TryToJson(fine, json));
    EXPECT_EQ(json, engine::JsonUtility::ToJson(fine));
}

}  // namespace
