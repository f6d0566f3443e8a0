#include <gtest/gtest.h>

#include "engine/core/JsonUtility.h"

namespace {

enum class Mode : std::int32_t { Arcade = 0, Quick = 1 };

}  // namespace

template <>
struct engine::EnumTraits<Mode> {
    static const EnumInfo& Info() {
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
    EXPECT_EQ(engine::JsonUtility::ToJson(r),
              R"({"zeta":7,"alpha":"a b","ratio":0.1,"mode":1,"ids":[3,1],"inner":{"level":4}})");
    Record back;
    ASSERT_TRUE(engine::JsonUtility::FromJson(engine::JsonUtility::ToJson(r), back));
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
    EXPECT_FALSE(engine::JsonUtility::FromJson("[1]", r, &error));
    EXPECT_FALSE(engine::JsonUtility::FromJson("{", r, &error));
}

}  // namespace
