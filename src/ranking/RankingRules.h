// The rules of the ranking panels and the name panels, without any screen: competition ranks, the
// player's own rank, when a best is uploaded, and the names stored for the board.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ranking/LeaderboardManager.h"

struct PlayerData;

namespace RankingRules {

using Arcade = LeaderboardManager::ScoreData_Zintra;
using Quick = LeaderboardManager::ScoreData_Zintra_Quick;

// 1 when `target` ranks below `check`, 2 when above, 3 when every compared value is equal.
// Arcade: higher level, then shorter time, then higher rate. Quick: longer time, then higher rate.
int RankSortCheck(const Arcade& target, const Arcade& check);
int RankSortCheck_Quick(const Quick& target, const Quick& check);

// Competition ranks of a list in the order received: equal records share a rank and the next
// rank skips (1, 2, 2, 4).
std::vector<int> CompetitionRanks(const std::vector<Arcade>& records);
std::vector<int> CompetitionRanks(const std::vector<Quick>& records);

// The rank of the last record of the list equal to `mine` by value (never by name or id), or "-".
std::string OwnRank(const Arcade& mine, const std::vector<Arcade>& records);
std::string OwnRank(const Quick& mine, const std::vector<Quick>& records);
// The index of that record (the player's own row), or -1.
int OwnRow(const Arcade& mine, const std::vector<Arcade>& records);
int OwnRow(const Quick& mine, const std::vector<Quick>& records);

// An Arcade best is uploaded from this level on, unless the scene data sets another.
inline constexpr std::int32_t kDefaultSearchHigherLevel = 10;
bool UploadsArcade(const PlayerData& player, std::int32_t searchHigherLevel = kDefaultSearchHigherLevel);
// A Quick best is uploaded once a Quick run has been recorded.
bool UploadsQuick(const PlayerData& player);

// Names on the board: at most this many UTF-16 code units.
inline constexpr std::size_t kMaxNameLength = 12;
inline constexpr std::string_view kNoName = "NoName";
// The input cut to 12 UTF-16 code units (never inside a character), or "NoName" when empty.
std::string StoredName(std::string_view input);

enum class NameOutcome { Unchanged, Rejected, Stored };
// The first-time name panel's confirmation: a name the filter rejects changes nothing; otherwise
// the stored name (see StoredName) and FirstSetName 1. The caller saves the record.
NameOutcome ConfirmFirstName(PlayerData& player, std::string_view input);
// The settings panel's name block: the same name as stored does nothing; a rejected one changes
// nothing; otherwise the stored name. FirstSetName stays as it is.
NameOutcome ChangeName(PlayerData& player, std::string_view input);

}  // namespace RankingRules
