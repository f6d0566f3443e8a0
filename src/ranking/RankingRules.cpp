/*
 * Orders board records, derives ranks and the player's own row from that order, and decides which
 * bests are uploaded and which names are stored. The two comparison functions are the base:
 * Compare picks one by record type, so the templates Ranks, Row and Own serve both boards. The
 * name functions change the given PlayerData in memory and leave saving to the caller.
 */
#include "ranking/RankingRules.h"

#include "ranking/ProfanityFilter.h"
#include "save/PlayerData.h"

namespace RankingRules {

// The first field that differs decides. Level 12 in 90 against level 12 in 80 gives 1, since the
// longer time ranks below, and the rates are not looked at.
int RankSortCheck(const Arcade& target, const Arcade& check) {
    if (target.level != check.level) return target.level < check.level ? 1 : 2;
    if (target.time != check.time) return target.time > check.time ? 1 : 2;
    if (target.rate != check.rate) return target.rate < check.rate ? 1 : 2;
    return 3;
}

// Time counts the other way round here: 80 against 90 gives 1.
int RankSortCheck_Quick(const Quick& target, const Quick& check) {
    if (target.time != check.time) return target.time < check.time ? 1 : 2;
    if (target.rate != check.rate) return target.rate < check.rate ? 1 : 2;
    return 3;
}

namespace {

int Compare(const Arcade& a, const Arcade& b) { return RankSortCheck(a, b); }
int Compare(const Quick& a, const Quick& b) { return RankSortCheck_Quick(a, b); }

// The list must arrive best first: each record is compared with the one before it, and anything
// that does not rank below that one counts as a tie. For A, B, B, C the ranks run 1, 2, 2 with one
// tie counted, then C adds 1 + 1 and gets 4.
template <class Record>
std::vector<int> Ranks(const std::vector<Record>& records) {
    std::vector<int> ranks;
    ranks.reserve(records.size());
    int rank = 0;
    int ties = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i == 0) {
            rank = 1;
        } else if (Compare(records[i], records[i - 1]) == 1) {
            rank += ties + 1;
            ties = 0;
        } else {
            ++ties;
        }
        ranks.push_back(rank);
    }
    return ranks;
}

// The loop runs on after a match, so the last of several equal records wins.
template <class Record>
int Row(const Record& mine, const std::vector<Record>& records) {
    int row = -1;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (Compare(mine, records[i]) == 3) row = static_cast<int>(i);
    return row;
}

template <class Record>
std::string Own(const Record& mine, const std::vector<Record>& records) {
    const int row = Row(mine, records);
    return row < 0 ? "-" : std::to_string(Ranks(records)[static_cast<std::size_t>(row)]);
}

}  // namespace

std::vector<int> CompetitionRanks(const std::vector<Arcade>& records) { return Ranks(records); }
std::vector<int> CompetitionRanks(const std::vector<Quick>& records) { return Ranks(records); }
std::string OwnRank(const Arcade& mine, const std::vector<Arcade>& records) { return Own(mine, records); }
std::string OwnRank(const Quick& mine, const std::vector<Quick>& records) { return Own(mine, records); }
int OwnRow(const Arcade& mine, const std::vector<Arcade>& records) { return Row(mine, records); }
int OwnRow(const Quick& mine, const std::vector<Quick>& records) { return Row(mine, records); }

bool UploadsArcade(const PlayerData& player, std::int32_t searchHigherLevel) { return player.BSLevel >= searchHigherLevel; }
bool UploadsQuick(const PlayerData& player) { return player.BS_Time_Quick != 0; }

std::string StoredName(std::string_view input) {
    if (input.empty()) return std::string(kNoName);
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < input.size()) {
        const unsigned char lead = static_cast<unsigned char>(input[i]);
        // The lead byte gives the UTF-8 length; a stray continuation byte counts as one character.
        const std::size_t bytes = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A character beyond the Basic Multilingual Plane takes two UTF-16 units; it is kept whole or not at all.
        const std::size_t cost = bytes == 4 ? 2 : 1;
        // Eleven letters and an emoji cost 11 + 2 = 13, so the emoji is dropped; a sequence cut
        // short by the end of the input is dropped as well.
        if (units + cost > kMaxNameLength || i + bytes > input.size()) break;
        units += cost;
        i += bytes;
    }
    return std::string(input.substr(0, i));
}

NameOutcome ConfirmFirstName(PlayerData& player, std::string_view input) {
    if (ProfanityFilter::Instance().ContainsProfanity(input)) return NameOutcome::Rejected;
    player.PlayerName = StoredName(input);
    player.FirstSetName = 1;
    return NameOutcome::Stored;
}

NameOutcome ChangeName(PlayerData& player, std::string_view input) {
    // Compared before filtering, so a name already stored is not checked again.
    if (input == player.PlayerName) return NameOutcome::Unchanged;
    if (ProfanityFilter::Instance().ContainsProfanity(input)) return NameOutcome::Rejected;
    player.PlayerName = StoredName(input);
    return NameOutcome::Stored;
}

}  // namespace RankingRules
