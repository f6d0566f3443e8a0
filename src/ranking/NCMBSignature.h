// The data-store protocol's URL escaping, timestamps and HMAC-SHA256 request signatures, shared by
// the leaderboard client and the score-board client library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace NCMBRest {

inline constexpr std::string_view kApiProtocol = "https";
inline constexpr std::string_view kApiVersion = "2013-09-01";

// UTF-8 bytes one by one: a space becomes "+", a control or non-ASCII byte or one of the reserved
// characters becomes "%" and two lower-case hex digits, everything else stays.
std::string UrlEscape(std::string_view text);

// "yyyy-MM-ddTHH:mm:ssZ" of a UTC time in seconds since 1970.
std::string FormatTimestamp(std::int64_t unixSeconds);
std::string CurrentTimestamp();

// The four signature parameters: method, version, application key, timestamp.
std::string SignatureParams(std::string_view applicationKey, std::string_view timestamp);

// The signed text of a request to `endpoint` (the full URL, query included): method, host, path
// and the parameters, with `queryString` appended when the URL carries a query.
std::string SignatureText(std::string_view method, std::string_view apiDomain, std::string_view endpoint,
                          std::string_view queryString, std::string_view applicationKey, std::string_view timestamp);

// Standard Base64 (with padding) of HMAC-SHA256 over `text` keyed with `clientKey`.
std::string Sign(std::string_view clientKey, std::string_view text);

// The four request headers, in the order they are sent: application key, signature (over the
// signed text of the request), timestamp, content type.
std::vector<std::pair<std::string, std::string>> RequestHeaders(std::string_view applicationKey, std::string signature,
                                                                std::string_view timestamp);

}  // namespace NCMBRest
