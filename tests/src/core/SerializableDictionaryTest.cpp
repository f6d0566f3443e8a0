/*
 * Moves a dictionary between its live map and the two parallel lists that JSON can hold. Before
 * writing, BeforeSerialize fills the lists from the map; after reading, Deserialize builds a map
 * from the lists. Uneven lists, repeated keys and a missing map are covered too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/SerializableDictionary.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using Dict = SerializableDictionary<std::string, std::string>;
using Map = Dict::Map;

class SerializableDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::ClearLines(); }
    engine::World world;
};

TEST_F(SerializableDictionaryTest, ShorterListBoundsTheMap) {
    Dict dict;
    dict.keys = {"a", "b", "c"};
    dict.values = {"1", "2"};
    // The key "c" has no partner and is dropped without an error.
    dict.Deserialize();
    EXPECT_EQ(*dict.ToObject(), (Map{{"a", "1"}, {"b", "2"}}));
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(SerializableDictionaryTest, RepeatedKeyIsLoggedAndSkipped) {
    SerializableDictionary<std::string, int> dict;
    dict.keys = {"a", "b", "a"};
    dict.values = {1, 2, 3};
    // The third pair repeats "a": the earlier value 1 stays, and the error gives the position
    // counted from zero, 2.
    dict.Deserialize();
    EXPECT_EQ(*dict.ToObject(), (OrderedMap<std::string, int>{{"a", 1}, {"b", 2}}));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "キーが重複しています！(No : 2)"));
}

TEST_F(SerializableDictionaryTest, JsonRoundTripKeepsInsertionOrder) {
    // "zeta" before "alpha" is not alphabetical, so a sorting map would be noticed.
    auto live = std::make_shared<Map>(Map{{"zeta", "1"}, {"alpha", "two"}});
    Dict out(live);
    // The map is shared, not copied: a later change is what gets written.
    live->Set("mid", "3");
    // Has to come after the last change and before ToJson, which writes the lists and not the map.
    out.BeforeSerialize();
    const std::string json = engine::JsonUtility::ToJson(out);
    EXPECT_EQ(json, R"({"keys":["zeta","alpha","mid"],"values":["1","two","3"]})");

    Dict in;
    ASSERT_TRUE(engine::JsonUtility::FromJson(json, in));
    // FromJson fills only the lists; the map exists after this call.
    in.Deserialize();
    ASSERT_TRUE(in.ToObject());
    EXPECT_EQ(*in.ToObject(), *live);
    EXPECT_NE(in.ToObject(), live);
}

TEST_F(SerializableDictionaryTest, NoMapWritesEmptyLists) {
    Dict dict;
    dict.BeforeSerialize();
    EXPECT_EQ(engine::JsonUtility::ToJson(dict), R"({"keys":[],"values":[]})");
}

}  // namespace
