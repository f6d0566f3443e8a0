// Character steps through UTF-8 text for editing; a broken byte counts as one character of its own.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine::utf8 {

// Bytes of the character starting at `at` (1 to 4).
inline std::size_t CharLength(std::string_view s, std::size_t at) {
    std::size_t n = 1;
    if ((static_cast<unsigned char>(s[at]) & 0xC0) == 0xC0)
        while (at + n < s.size() && n < 4 && (static_cast<unsigned char>(s[at + n]) & 0xC0) == 0x80) ++n;
    return n;
}

inline int CharCount(std::string_view s) {
    int count = 0;
    for (std::size_t i = 0; i < s.size(); i += CharLength(s, i)) ++count;
    return count;
}

// Byte offset of character `index` (clamped to the end).
inline std::size_t ByteOffset(std::string_view s, int index) {
    std::size_t i = 0;
    for (int c = 0; c < index && i < s.size(); ++c) i += CharLength(s, i);
    return i;
}

}  // namespace engine::utf8
