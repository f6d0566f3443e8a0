/*
 * Pins the signing protocol to fixed texts and values: the canonical string built from a request,
 * its HMAC, the comparison of signatures and the timestamp formats. The functions are called
 * directly, without a server or network. Client and server must agree on these results byte for
 * byte, so a changed expectation here means a changed protocol.
 */
#include "server/Signature.h"

#include <gtest/gtest.h>

namespace zserver {
namespace {

// The query leaves the path line and joins the parameters on the last line. Uppercase letters sort
// before lowercase ones in byte order, so "limit" and "order" land behind "X-NCMB-Timestamp". The
// escapes stay as sent, "%2c" included.
TEST(Signature, CanonicalStringOfAListRequestJoinsTheQueryAfterTheSignatureParameters) {
    EXPECT_EQ(CanonicalString("GET", "api.example:443", "/2013-09-01/classes/Leaderboard?limit=300&order=-level%2ctime%2c-rate",
                              "APPKEY", "2024-03-05T07:08:09Z"),
              "GET\napi.example:443\n/2013-09-01/classes/Leaderboard\n"
              "SignatureMethod=HmacSHA256&SignatureVersion=2&X-NCMB-Application-Key=APPKEY&X-NCMB-Timestamp=2024-03-05T07:08:09Z"
              "&limit=300&order=-level%2ctime%2c-rate");
}

TEST(Signature, CanonicalStringWithoutQueryCarriesOnlyTheFourParameters) {
    EXPECT_EQ(CanonicalString("POST", "h:1", "/2013-09-01/classes/Leaderboard", "K", "2024-03-05T07:08:09Z"),
              "POST\nh:1\n/2013-09-01/classes/Leaderboard\n"
              "SignatureMethod=HmacSHA256&SignatureVersion=2&X-NCMB-Application-Key=K&X-NCMB-Timestamp=2024-03-05T07:08:09Z");
}

TEST(Signature, QueryParametersAreSignedInByteOrderOfTheirNames) {
    // A client that writes its parameters in another order signs the same text.
    EXPECT_EQ(CanonicalString("GET", "h", "/v/classes/Ranking?where=%7b%7d&count=1&limit=0", "K", "T"),
              CanonicalString("GET", "h", "/v/classes/Ranking?count=1&limit=0&where=%7b%7d", "K", "T"));
}

TEST(Signature, HmacSha256InPaddedBase64) {
    // RFC 4231, test case 2.
    EXPECT_EQ(SignText("Jefe", "what do ya want for nothing?"), "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
    // An empty text still gives a full signature: 32 bytes of HMAC make 44 Base64 characters,
    // padding included.
    EXPECT_EQ(SignText("key", "").size(), 44u);
}

TEST(Signature, ConstantTimeEqualsNeedsEqualLengthAndBytes) {
    EXPECT_TRUE(ConstantTimeEquals("abc", "abc"));
    EXPECT_FALSE(ConstantTimeEquals("abc", "abd"));
    EXPECT_FALSE(ConstantTimeEquals("abc", "abcd"));
    EXPECT_TRUE(ConstantTimeEquals("", ""));
}

// A fraction is accepted but dropped, so 08:09.123 gives the same second as 08:09. Refused are a
// missing 'T' or 'Z', month 13, hour 24, text after the 'Z' and a dot without digits. The case of
// 29 February covers a leap day.
TEST(Signature, TimestampsParseOnlyInTheProtocolsFormat) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> seconds;
    } cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"2024-03-05T07:08:09Z", 1709622489},
        {"2024-03-05T07:08:09.123Z", 1709622489},
        {"2024-02-29T23:59:59Z", 1709251199},
        {"2024-03-05 07:08:09Z", std::nullopt},
        {"2024-03-05T07:08:09", std::nullopt},
        {"2024-13-05T07:08:09Z", std::nullopt},
        {"2024-03-05T24:08:09Z", std::nullopt},
        {"2024-03-05T07:08:09Zx", std::nullopt},
        {"2024-03-05T07:08:09.Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseTimestamp(c.text), c.seconds) << c.text;
    EXPECT_EQ(FormatTimestamp(1709622489), "2024-03-05T07:08:09Z");
    // FormatDate takes milliseconds where FormatTimestamp takes seconds: the last three digits,
    // 007, become the zero-padded fraction.
    EXPECT_EQ(FormatDate(1709622489007), "2024-03-05T07:08:09.007Z");
}

}  // namespace
}  // namespace zserver
