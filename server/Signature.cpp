/*
 * Computes what both ends of a signed request must agree on byte for byte. CanonicalString turns
 * the request into one text, SignText turns that text and the client key into a Base64 signature,
 * and ConstantTimeEquals compares two such signatures. ParseTimestamp reads the time a client sent
 * into epoch seconds, while FormatTimestamp and FormatDate write times through a common UTC
 * formatter. The functions share no state, so threads may call them at the same time.
 */
#include "server/Signature.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

namespace zserver {

// Joins method, host and path by line breaks, then the sorted parameters by "&". For the target
// "/a?where=x&limit=5" the last line is the four signature parameters followed by
// "limit=5&where=x", because capitals sort before small letters. Nothing is unescaped: decoding a
// value here would change the text and break the signature.
std::string CanonicalString(std::string_view method, std::string_view apiHost, std::string_view target,
                            std::string_view applicationKey, std::string_view timestamp) {
    std::string_view path = target;
    std::string_view query;
    if (auto mark = target.find('?'); mark != std::string_view::npos) {
        path = target.substr(0, mark);
        query = target.substr(mark + 1);
    }
    // Names are views into the target or into constants, while values are copies; the target has
    // to outlive this list.
    std::vector<std::pair<std::string_view, std::string>> params = {
        {"SignatureMethod", "HmacSHA256"},
        {"SignatureVersion", "2"},
        {kHeaderApplicationKey, std::string(applicationKey)},
        {kHeaderTimestamp, std::string(timestamp)},
    };
    while (!query.empty()) {
        auto end = query.find('&');
        std::string_view pair = query.substr(0, end);
        // The last parameter has no "&" after it; emptying the query then ends the loop.
        query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
        // Doubled or trailing "&" signs add no parameter.
        if (pair.empty()) continue;
        auto eq = pair.find('=');
        // Splits at the first "=", so "a=b=c" has the value "b=c". A name without "=" gets an
        // empty value and is signed as "name=".
        params.emplace_back(pair.substr(0, eq), eq == std::string_view::npos ? "" : std::string(pair.substr(eq + 1)));
    }
    // A stable sort leaves parameters with the same name in the order they were sent.
    std::stable_sort(params.begin(), params.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::string text;
    text.append(method).append("\n").append(apiHost).append("\n").append(path).append("\n");
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i > 0) text += '&';
        text.append(params[i].first).append("=").append(params[i].second);
    }
    return text;
}

std::string SignText(std::string_view key, std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), digest, &length);
    // Base64 writes 4 characters for each 3 bytes begun: the 32-byte digest gives 4 * (34 / 3) =
    // 44. EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator
    // and is not in the count it returns.
    std::string encoded(4 * ((length + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), digest, static_cast<int>(length));
    encoded.resize(static_cast<std::size_t>(written));
    return encoded;
}

// Different lengths return false at once; the contents are compared over the full length.
bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

namespace {

// Accepts plain digits alone, so signs and blanks are refused. On false the value may be partly
// filled and must not be used.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Days from 1970-01-01 in the Gregorian calendar. Years are taken to begin in March, which puts
// the leap day last. For 1970-01-01: y = 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097
// + 135080 - 719468 = 0.
std::int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    // Division rounds toward zero, so negative years are shifted first: January of year 0 gives y
    // = -1, era -1 and yoe 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // March counts as month 0 and February as 11; March 1 gives day 0 and February 29 gives 337 +
    // 28 = 365.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

}  // namespace

// The length test comes first, so the fixed positions up to index 19 can be read without further
// checks.
std::optional<std::int64_t> ParseTimestamp(std::string_view text) {
    int year, month, day, hour, minute, second;
    if (text.size() < 20 || !ReadDigits(text, 0, 4, year) || text[4] != '-' || !ReadDigits(text, 5, 2, month) ||
        text[7] != '-' || !ReadDigits(text, 8, 2, day) || text[10] != 'T' || !ReadDigits(text, 11, 2, hour) ||
        text[13] != ':' || !ReadDigits(text, 14, 2, minute) || text[16] != ':' || !ReadDigits(text, 17, 2, second))
        return std::nullopt;
    std::size_t at = 19;
    // One to nine fraction digits are accepted and dropped without rounding; a tenth would stand
    // where the "Z" is expected and fail the next test.
    if (text[at] == '.') {
        ++at;
        std::size_t digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 9) ++at, ++digits;
        if (digits == 0) return std::nullopt;
    }
    if (at + 1 != text.size() || text[at] != 'Z') return std::nullopt;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Second 60 is let through for leap seconds: 23:59:60 gives the same number as 00:00:00 of the
    // next day.
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1] || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

namespace {

// "yyyy-MM-ddTHH:mm:ss" in UTC.
std::string FormatUtc(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // gmtime_r fills the caller's struct, where gmtime would share one buffer between threads.
    gmtime_r(&t, &tm);
    // Room for six ints at their widest, 11 characters each, plus five separators and the final
    // zero: 72 bytes.
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buffer;
}

}  // namespace

std::string FormatTimestamp(std::int64_t seconds) { return FormatUtc(seconds) + "Z"; }

// 1500 gives "1970-01-01T00:00:01.500Z". The milliseconds are padded to three digits, so for
// four-digit years the text sorts in order of time, which the create_date order in FindSql relies
// on.
std::string FormatDate(std::int64_t milliseconds) {
    char millis[16];
    std::snprintf(millis, sizeof millis, ".%03dZ", static_cast<int>(milliseconds % 1000));
    return FormatUtc(milliseconds / 1000) + millis;
}

}  // namespace zserver
