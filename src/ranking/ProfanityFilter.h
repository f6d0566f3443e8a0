// The name check of the rankings: word lists from data/profanity/*.txt, matched in a folded form
// of the text that sees through case, full-width letters, katakana/hiragana, spacing and
// punctuation, repeated letters and common letter-for-digit swaps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ProfanityFilter {
public:
    // The filter of the game's word lists, loaded on first use.
    static const ProfanityFilter& Instance();

    // Loads every *.txt file of `folder`: one word or phrase a line; "#" starts a comment line.
    static ProfanityFilter FromFolder(const std::string& folder);
    void AddWord(std::string_view word);

    // True when the text contains anything on the lists, with every check on and every list used.
    bool ContainsProfanity(std::string_view text) const;

    std::size_t WordCount() const { return words_.size(); }

    // The folded forms of a text; one per reading of the ambiguous swaps ("1" as i and as l).
    static std::vector<std::u32string> Fold(std::string_view text);

private:
    std::vector<std::u32string> words_;
};
