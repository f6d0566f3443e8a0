/*
 * Makes the text parts a signed request needs: escaped query values, a UTC timestamp, the signed
 * text, its Base64 signature and the headers. SignatureText puts SignatureParams into its last
 * line, Sign turns that text into the signature, and RequestHeaders sends it with the key and
 * timestamp. Both must be the values that were signed, or the signature no longer fits the
 * request. The functions keep no state between calls.
 */
#include "ranking/NCMBSignature.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace NCMBRest {

std::string UrlEscape(std::string_view text) {
    // "%" is in the list, so escaping a text twice changes it: "%" becomes "%25" and then "%2525".
    static constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that bytes from 0x80 up stay positive as table indexes: 0xC3 gives 0xC and 0x3,
    // written "%c3".
    for (unsigned char c : text) {
        if (c == ' ') {
            out += '+';
        } else if (c < 0x20 || c > 0x7E || kReserved.find(static_cast<char>(c)) != std::string_view::npos) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string FormatTimestamp(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buffer[80];
    // tm_year counts from 1900 and tm_mon from 0, hence the additions; second 0 gives
    // "1970-01-01T00:00:00Z".
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return buffer;
}

std::string CurrentTimestamp() {
    using namespace std::chrono;
    return FormatTimestamp(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

std::string SignatureParams(std::string_view applicationKey, std::string_view timestamp) {
    std::string params = "SignatureMethod=HmacSHA256&SignatureVersion=2&X-NCMB-Application-Key=";
    params += applicationKey;
    params += "&X-NCMB-Timestamp=";
    params += timestamp;
    return params;
}

std::string SignatureText(std::string_view method, std::string_view apiDomain, std::string_view endpoint,
                          std::string_view queryString, std::string_view applicationKey, std::string_view timestamp) {
    // What follows the scheme and host: "/2013-09-01/classes/NAME", maybe "?" and the query.
    std::string prefix = std::string(kApiProtocol) + "://" + std::string(apiDomain);
    std::string rest(endpoint);
    // The search goes on at the place of the cut, as what followed the prefix has moved there.
    for (std::size_t at = rest.find(prefix); !prefix.empty() && at != std::string::npos; at = rest.find(prefix, at))
        rest.erase(at, prefix.size());
    // The pieces are views into `rest`, which must not change from here on.
    std::vector<std::string_view> pieces;
    std::string_view remaining = rest;
    for (std::size_t q = remaining.find('?'); q != std::string_view::npos; q = remaining.find('?')) {
        pieces.push_back(remaining.substr(0, q));
        remaining.remove_prefix(q + 1);
    }
    pieces.push_back(remaining);
    std::string params = SignatureParams(applicationKey, timestamp);
    // Two pieces mean exactly one "?". UrlEscape turns a "?" inside a value into "%3f", so values
    // add no piece. "/2013-09-01/classes/Ranking?limit=10" signs the path without its query, and
    // "&limit=10" goes behind the timestamp.
    if (pieces.size() == 2) params += queryString;
    std::string text;
    text.reserve(method.size() + apiDomain.size() + pieces[0].size() + params.size() + 3);
    text.append(method).append("\n").append(apiDomain).append("\n").append(pieces[0]).append("\n").append(params);
    return text;
}

std::string Sign(std::string_view clientKey, std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), clientKey.data(), static_cast<int>(clientKey.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length);
    // Base64 writes 4 characters for each 3 bytes begun: 32 digest bytes give 4 * 11 = 44.
    // EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator.
    std::string encoded(4 * ((length + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), digest, static_cast<int>(length));
    encoded.resize(static_cast<std::size_t>(written));
    return encoded;
}

std::vector<std::pair<std::string, std::string>> RequestHeaders(std::string_view applicationKey, std::string signature,
                                                                std::string_view timestamp) {
    return {{"X-NCMB-Application-Key", std::string(applicationKey)},
            {"X-NCMB-Signature", std::move(signature)},
            {"X-NCMB-Timestamp", std::string(timestamp)},
            {"Content-Type", "application/json"}};
}

}  // namespace NCMBRest
