/*
 * Reduces names and listed words to the same folded form and looks for the words inside the name.
 * Decode turns UTF-8 into code points, FoldOne normalises them under one reading of "1", and Fold
 * collects the readings. FromFolder fills the list through AddWord, and ContainsProfanity folds
 * its text the same way, so a change to the folding reaches both sides at once.
 */
#include "ranking/ProfanityFilter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace {

std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow; -1 marks 0x80 to 0xBF, which cannot start a
        // character.
        const int extra = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size())) {
            ++i;  // a stray byte counts for nothing
            continue;
        }
        // The mask keeps the value bits of the lead byte. E3 81 82 has two more bytes, so 0xE3 &
        // 0x0F is 3, and the loop makes it 0x3042.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out += cp;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Letters of one reading; everything else (spaces, punctuation, digits without a swap) is dropped.
std::u32string FoldOne(const std::u32string& text, char32_t one) {
    std::u32string out;
    for (char32_t c : text) {
        // Must come first, so that full-width capitals and digits pass through the steps below:
        // 0xFF21 becomes "A" and then "a".
        if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;     // full-width ASCII
        if (c >= 0x30A1 && c <= 0x30F6) c -= 0x60;       // katakana to hiragana
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        switch (c) {
        case '0': c = 'o'; break;
        case '1': c = one; break;
        case '!': c = 'i'; break;
        case '|': c = 'l'; break;
        case '3': c = 'e'; break;
        case '4': case '@': c = 'a'; break;
        case '5': case '$': c = 's'; break;
        case '7': case '+': c = 't'; break;
        case '8': c = 'b'; break;
        case '9': c = 'g'; break;
        default: break;
        }
        const bool asciiLetter = c >= 'a' && c <= 'z';
        // Tested after the swaps, so "!" stays as "i" while "?" and the digits 2 and 6 fall out.
        // The kana middle dot and long-vowel mark count as separators too.
        const bool separator = c < 0x80 || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || c == 0x30FB ||
                               c == 0x30FC || c == 0xFF65 || c == 0xFF70;
        if (!asciiLetter && separator) continue;
        // Separators are already gone, so "o o" also shrinks to "o". Listed words shrink alike:
        // "book" and "b00k" both become "bok".
        if (!out.empty() && out.back() == c) continue;  // "fuuuck" reads as "fuck"
        out += c;
    }
    return out;
}

}  // namespace

std::vector<std::u32string> ProfanityFilter::Fold(std::string_view text) {
    const std::u32string decoded = Decode(text);
    // The "i" reading stands first, and AddWord relies on that. "s1ot" gives "siot" and "slot".
    std::vector<std::u32string> forms{FoldOne(decoded, 'i')};
    if (decoded.find(U'1') != std::u32string::npos) forms.push_back(FoldOne(decoded, 'l'));
    return forms;
}

const ProfanityFilter& ProfanityFilter::Instance() {
    // Built once, on the first call; later changes to the files are not seen.
    static const ProfanityFilter filter = FromFolder(engine::Platform::DataDirectory() + "/profanity");
    return filter;
}

ProfanityFilter ProfanityFilter::FromFolder(const std::string& folder) {
    ProfanityFilter filter;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With the error code a missing folder gives an empty loop instead of an exception; the filter
    // then has no words and matches nothing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            // getline leaves the "\r" of a Windows line end, which would hide an empty line from
            // the next test.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            filter.AddWord(line);
        }
    }
    if (filter.words_.empty()) engine::Log::Warning("profanity filter: no word lists in " + folder);
    return filter;
}

void ProfanityFilter::AddWord(std::string_view word) {
    std::u32string folded = Fold(word).front();
    // An empty word would be found in every text, so a line of separators alone is not added.
    if (!folded.empty()) words_.push_back(std::move(folded));
}

bool ProfanityFilter::ContainsProfanity(std::string_view text) const {
    for (const std::u32string& form : Fold(text))
        for (const std::u32string& word : words_)
            if (form.find(word) != std::u32string::npos) return true;
    return false;
}
