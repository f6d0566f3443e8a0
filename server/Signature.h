// The request signature of the data-store protocol: the canonical text a client signs, its
// HMAC-SHA256 in Base64, and the timestamp format both sides write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zserver {

inline constexpr std::string_view kApiVersion = "2013-09-01";
inline constexpr std::string_view kHeaderApplicationKey = "X-NCMB-Application-Key";
inline constexpr std::string_view kHeaderTimestamp = "X-NCMB-Timestamp";
inline constexpr std::string_view kHeaderSignature = "X-NCMB-Signature";

// The text that is signed for one request. `target` is the request target exactly as it came over
// the wire (path and, after a "?", the escaped query); the query parameters are joined to the four
// signature parameters in byte order of their names, values as they were sent.
std::string CanonicalString(std::string_view method, std::string_view apiHost, std::string_view target,
                            std::string_view applicationKey, std::string_view timestamp);

// Base64 (standard alphabet, padded) of HMAC-SHA256(key, text).
std::string SignText(std::string_view key, std::string_view text);

// Equal-length texts compared in time independent of where they differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

// Seconds since the epoch of "yyyy-MM-ddTHH:mm:ssZ" (optionally with a fraction of a second
// before the "Z"); nothing for any other text.
std::optional<std::int64_t> ParseTimestamp(std::string_view text);
// "yyyy-MM-ddTHH:mm:ssZ" for a time in seconds since the epoch.
std::string FormatTimestamp(std::int64_t seconds);
// The stored dates: "yyyy-MM-ddTHH:mm:ss.mmmZ", milliseconds since the epoch.
std::string FormatDate(std::int64_t milliseconds);

}  // namespace zserver
