// The signed client's URLs, query strings and signature texts, and its escaping, without a network.
#include <gtest/gtest.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "ranking/BackendSettings.h"
#include "ranking/NCMBRestController.h"
#include "ranking/NCMBSignature.h"

using NCMBRest::NCMBDataStoreParamSet;
using NCMBRest::NCMBRestController;

namespace {

// Supplies a controller whose output can be compared with fixed text: the backend's host and keys
// are set here and the timestamp is pinned, since a running clock would change each signature. The
// driver is a member, so it exists before the constructor's body creates the game object. The
// fixture holds only a plain pointer to the controller and does not delete it.
class SignatureTest : public ::testing::Test {
protected:
    SignatureTest() {
        BackendSettings settings;
        settings.startLocalServer = false;
        Backend::Use(settings, BackendConfig{"mbaas.test", "akey", "ckey", ""});
        rest = &engine::GameObject::Create("rest").AddComponent<NCMBRestController>();
        rest->timestamp = "2024-03-05T07:08:09Z";
    }
    engine::HeadlessDriver driver;
    NCMBRestController* rest = nullptr;
};

// The part of the signed text that all requests of this fixture share. Its names stand in byte
// order, and small letters sort after capitals, so limit, order and where can simply be appended
// behind it.
constexpr const char* kParams =
    "SignatureMethod=HmacSHA256&SignatureVersion=2&X-NCMB-Application-Key=akey&X-NCMB-Timestamp=2024-03-05T07:08:09Z";

// One request and the two texts expected from it. The last field holds only what follows kParams
// in the signature text, so it is empty where no query is signed.
struct RequestCase {
    const char* name;
    const char* method;
    const char* json;
    const char* order;  // null: none set
    int limit;
    const char* url;    // as sent
    const char* signed_;
};

class SignedRequestTest : public SignatureTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(SignedRequestTest, UrlAndSignatureStringMatchTheRequestByteForByte) {
    const RequestCase& c = GetParam();
    NCMBDataStoreParamSet set(c.json);
    set.SetLimit(c.limit);
    // Null leaves the sort column unset, while an empty string sets it to nothing; the cases show
    // that both end up without an order parameter.
    if (c.order) set.SetSortColumn(std::string(c.order));
    const std::string query = rest->QueryString(set);
    std::string url = rest->Endpoint("classes/Leaderboard");
    // QueryString starts each parameter with "&", so it can follow kParams directly. In a URL the
    // first "&" gives way to "?", hence the substr(1).
    if (std::string(c.method) == "GET" && !query.empty()) url += "?" + query.substr(1);
    EXPECT_EQ(url, c.url);
    // The signature text has four parts split by line feeds: method, host, path without query, and
    // parameters. The query is handed over for POST and PUT too, and SignatureString itself has to
    // leave it out there.
    EXPECT_EQ(rest->SignatureString(c.method, url, query), std::string(c.method) + "\nmbaas.test\n/2013-09-01/classes/Leaderboard\n" + kParams + c.signed_);
}

// With GET the record's JSON becomes the where parameter, and a limit of zero or less is left out.
// Escapes use small hex digits, "%2c" and not "%2C", in the URL and in the signed text alike; a
// difference between the two would give another signature.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignedRequestTest,
    ::testing::Values(
        RequestCase{"ListOfTheBoard", "GET", "", "-level,time,-rate", 300,
                    "https://mbaas.test/2013-09-01/classes/Leaderboard?limit=300&order=-level%2ctime%2c-rate",
                    "&limit=300&order=-level%2ctime%2c-rate"},
        RequestCase{"NothingSetMeansNoQuery", "GET", "", nullptr, 0, "https://mbaas.test/2013-09-01/classes/Leaderboard", ""},
        RequestCase{"ZeroOrNegativeLimitAndEmptyOrder", "GET", "", "", -5, "https://mbaas.test/2013-09-01/classes/Leaderboard", ""},
        RequestCase{"WhereIsEscaped", "GET", R"({"level":{"$gt":3}})", nullptr, 10,
                    "https://mbaas.test/2013-09-01/classes/Leaderboard?limit=10&where=%7b%22level%22%3a%7b%22%24gt%22%3a3%7d%7d",
                    "&limit=10&where=%7b%22level%22%3a%7b%22%24gt%22%3a3%7d%7d"},
        RequestCase{"PostNeverSignsTheQuery", "POST", R"({"playerName":"A"})", "-level", 300,
                    "https://mbaas.test/2013-09-01/classes/Leaderboard", ""},
        RequestCase{"PutNeverSignsTheQuery", "PUT", R"({"playerName":"A"})", "-level", 300,
                    "https://mbaas.test/2013-09-01/classes/Leaderboard", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignatureTest, TheSignatureIsBase64OfHmacSha256WithTheClientKey) {
    const std::string url = "https://mbaas.test/2013-09-01/classes/Leaderboard?limit=300&order=-level%2ctime%2c-rate";
    // SHA-256 gives 32 bytes, which Base64 turns into these 44 characters with one "=" at the end.
    // A change of a single byte in the signed text, such as the case of a hex digit, changes the
    // whole value.
    EXPECT_EQ(rest->Signature("GET", url, "&limit=300&order=-level%2ctime%2c-rate"), "3ZzBTrO3mwOfq+R+5jzyJNN2iMI8zRFcRAIy985f3aY=");
    EXPECT_EQ(rest->ParamString(), kParams);
}

// A set made without a record gives empty JSON, not "{}" or "null", and that is what keeps a where
// parameter out of the query.
TEST_F(SignatureTest, ANullRecordHasNoJsonAndItsSetNoWhere) {
    NCMBDataStoreParamSet set;
    EXPECT_EQ(set.FieldsAsJson(), "");
    EXPECT_FALSE(set.SortColumn().has_value());
    EXPECT_EQ(set.Limit(), 0);
    EXPECT_EQ(rest->QueryString(set), "");
}

TEST(UrlEscape, SpacesReservedControlAndNonAsciiBytes) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"-level,time,-rate", "-level%2ctime%2c-rate"},
        {"a b", "a+b"},
        {"@&;:<>=?\"'/\\!#%+$,{}|^[]`", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"~*()._-", "~*()._-"},
        {"\t\x7f", "%09%7f"},
        {"名", "%e5%90%8d"},
    };
    // Escaping goes byte by byte over the UTF-8 text, so one kanji becomes three escapes. A space
    // becomes "+" and a real plus sign "%2b", which keeps the two apart.
    for (const Case& c : cases) EXPECT_EQ(NCMBRest::UrlEscape(c.in), c.out) << c.in;
}

TEST(Timestamp, UtcWithoutFractions) {
    EXPECT_EQ(NCMBRest::FormatTimestamp(1709622489), "2024-03-05T07:08:09Z");
    // The current time cannot be compared with a fixed text, so only its length is checked: the
    // form without fractions has 20 characters.
    EXPECT_EQ(NCMBRest::CurrentTimestamp().size(), 20u);
}

TEST(ParamSet, ReadsIdAndDatesOfAnAnswerOnly) {
    NCMBDataStoreParamSet set(R"({"a":1})");
    // The answer also carries keys that look like settings of the set, such as "Limit"; they must
    // not reach it, so the limit stays 0 and the record's own fields stay as they were.
    set.ReadAnswer(R"({"objectId":"abc","createDate":"2024-03-05T07:08:09.250Z","results":[],"Limit":5})");
    EXPECT_EQ(set.objectId, "abc");
    EXPECT_EQ(set.Limit(), 0);
    EXPECT_EQ(set.FieldsAsJson(), R"({"a":1})");
    ASSERT_TRUE(set.createDateTime().has_value());
    // The value counts milliseconds: the .250 of the answer is kept as the last three digits.
    EXPECT_EQ(set.createDateTime()->time_since_epoch().count(), 1709622489250);
    set.createDate = "yesterday";
    EXPECT_FALSE(set.createDateTime().has_value());
}

}  // namespace
