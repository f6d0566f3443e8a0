/*
 * Checks settings files against JSON schemas, first by calling JsonSchema directly and then
 * through DataValidator, which pairs each settings file with the schema of the same path under
 * "schemas/". The direct cases compare whole messages, while the validator tests also cover a
 * missing schema, a faulty one and one without a settings file. The last test passes options to
 * the validator: scenes that must exist, and a check supplied by the caller.
 */
#include "AssetFixture.h"
#include "engine/assets/DataValidator.h"
#include "engine/assets/JsonSchema.h"

using asset_test::AssetTest;

namespace {

// The key must be sixteen characters from space to tilde. Members not listed under "properties"
// are refused, and "pairs" is optional because "required" names only the key.
constexpr const char* kKeysSchema = R"({"type": "object", "required": ["AesKey"], "additionalProperties": false,
  "properties": {"AesKey": {"type": "string", "pattern": "[ -~]{16}"},
                 "pairs": {"type": "array", "maxItems": 2, "items": {"type": "object", "required": ["a"],
                           "properties": {"a": {"type": "integer", "minimum": 0, "maximum": 31}}}}}})";

// Settings are read by their owners, who used to run on quietly without them (an AES key given as a
// number left the game unsaved); each file is now held to its schema.
TEST_F(AssetTest, SettingsFilesAreCheckedAgainstTheirSchemas) {
    struct Case {
        const char* settings;
        const char* error;  // empty: passes
    };
    // Each failing case breaks one rule. The numeric key has sixteen digits but is still not a
    // string; 32 is one above the maximum of 31; 1.5 lies within the range but is not an integer;
    // and three pairs exceed the limit of two.
    const Case cases[] = {
        {R"({"AesKey": "0123456789abcdef"})", ""},
        {R"({"AesKey": "0123456789abcdef", "pairs": [{"a": 31}]})", ""},
        {R"({"AesKey": 1234567890123456})", "$.AesKey: expected a value of type string"},
        {R"({"AesKey": "short"})", "$.AesKey: expected a string matching [ -~]{16}"},
        {R"({})", "$.AesKey: expected a value (it is required)"},
        {R"({"AesKey": "0123456789abcdef", "AesIv": "x"})", "$.AesIv: expected one of the members AesKey, pairs"},
        {R"({"AesKey": "0123456789abcdef", "pairs": [[8, 9]]})", "$.pairs[0]: expected a value of type object"},
        {R"({"AesKey": "0123456789abcdef", "pairs": [{"a": 32}]})", "$.pairs[0].a: expected a number of at most 31"},
        {R"({"AesKey": "0123456789abcdef", "pairs": [{"a": 1.5}]})", "$.pairs[0].a: expected a value of type integer"},
        {R"({"AesKey": "0123456789abcdef", "pairs": [{"a": 1}, {"a": 2}, {"a": 3}]})",
         "$.pairs: expected a list of at most 2 entries"},
    };
    std::string error;
    const engine::Json schema = engine::Json::parse(kKeysSchema);
    // The schema itself is checked first, so that a failure below points at the settings and not
    // at a mistake in the schema.
    ASSERT_TRUE(engine::JsonSchema::IsSchema(schema, error)) << error;
    for (const Case& c : cases) {
        // The string is shared by all cases, so a message from the previous one must not remain
        // when an accepted case expects it to be empty.
        error.clear();
        EXPECT_EQ(engine::JsonSchema::Check(engine::Json::parse(c.settings), schema, error), *c.error == '\0') << c.settings;
        EXPECT_EQ(error, c.error) << c.settings;
    }

    // Through the validator: the file and the JSON path are named.
    Write("settings/keys", R"({"AesKey": 12})");
    Write("schemas/settings/keys", kKeysSchema);
    const engine::DataValidator::Report report = engine::DataValidator::CheckAll(driver_.GetWorld());
    EXPECT_EQ(report.files, 1) << "schemas are no data files";
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0], File("settings/keys") + ": $.AesKey: expected a value of type string");
}

TEST_F(AssetTest, ASettingsFileWithoutASchemaOrASchemaThatIsNoneIsAnError) {
    Write("settings/unchecked", R"({"a": 1})");
    Write("settings/typo", R"({"a": 1})");
    // The misspelt keyword has to be an error of its own. If it were ignored, the schema would
    // still accept the file while leaving the intended members unchecked.
    Write("schemas/settings/typo", R"({"type": "object", "propertys": {}})");
    Write("schemas/settings/gone", R"({"type": "object"})");
    const engine::DataValidator::Report report = engine::DataValidator::CheckAll(driver_.GetWorld());
    // Joining the messages lets the checks below search them in whatever order they were reported,
    // and shows the full list on failure.
    std::string all;
    for (const std::string& e : report.errors) all += e + "\n";
    ASSERT_EQ(report.errors.size(), 3u) << all;
    EXPECT_NE(all.find(File("schemas/settings/gone") + ": a schema for " + File("settings/gone") + ", which does not exist"),
              std::string::npos) << all;
    EXPECT_NE(all.find(File("schemas/settings/typo") + ": $.propertys: expected a known schema keyword"), std::string::npos)
        << all;
    EXPECT_NE(all.find(File("settings/unchecked") + ": no schema; every settings file needs one at " +
                       File("schemas/settings/unchecked")),
              std::string::npos)
        << all;
}

TEST_F(AssetTest, ScenesTheGameNamesMustExistAndTheCallersChecksRun) {
    Write("scenes/Field", R"({"objects": []})");
    engine::DataValidator::Options options;
    // "Field" exists and "Title" does not, so just one missing scene is expected.
    options.requiredScenes = {"Field", "Title"};
    std::vector<std::string> seen;
    // The callback receives the paths of the data files and the report itself, so it can add
    // errors of its own. It captures by reference and must run while seen is still alive, as it
    // does within CheckAll.
    options.checks.push_back([&](engine::ResourceCache&, const std::vector<std::string>& paths,
                                 engine::DataValidator::Report& report) {
        seen = paths;
        report.errors.push_back("the caller's rule");
    });
    const engine::DataValidator::Report report = engine::DataValidator::CheckAll(driver_.GetWorld(), options);
    ASSERT_EQ(report.errors.size(), 2u);
    EXPECT_EQ(report.errors[0], File("scenes/Title") + ": missing; the game loads the scene \"Title\"");
    // The caller's error comes after the one for the missing scene.
    EXPECT_EQ(report.errors[1], "the caller's rule");
    // The paths carry no file extension, and a required scene that has no file is not among them.
    EXPECT_EQ(seen, std::vector<std::string>{"scenes/Field"});
}

}  // namespace
