/*
 * Turns the player's best and the fetched board into plain state for the widgets, raising revision
 * so that they redraw. LoadData copies the best, then uploads it first through PutAndGetData or
 * goes straight to GetData, whose callback ends in OnList. The requests run as sequences, so the
 * UI lock taken in LoadData is given back only where the flow ends: at a kept list, a loaded list
 * or a failure. The copied best serves both the upload and the later search for the player's own
 * row.
 */
#include "ranking/RankingPanel.h"

#include "field/ZintraMaker.h"
#include "save/PlayerData.h"
#include "save/SaveManager.h"

namespace {

using Arcade = LeaderboardManager::ScoreData_Zintra;
using Quick = LeaderboardManager::ScoreData_Zintra_Quick;

// No scene brings the leaderboard's manager: the panel makes it at its first use, and this is where.
LeaderboardManager& Board() { return LeaderboardManager::Instance(); }

std::array<std::string, 5> RowTexts(const std::string& rank, const Arcade& r) {
    return {rank, r.playerName, std::to_string(r.level), ZintraMaker::FormatTime(static_cast<float>(r.time)),
            std::to_string(r.rate) + "%"};
}

std::array<std::string, 5> RowTexts(const std::string& rank, const Quick& r) {
    return {rank, r.playerName, "", ZintraMaker::FormatTime_Quick(r.time, true), std::to_string(r.rate) + "%"};
}

}  // namespace

// A record given through playerRecord wins; otherwise the save manager's is used, and a default
// one is created there if it has none, so the returned reference is valid.
PlayerData& RankingPanel::Player() {
    if (playerRecord) return playerRecord();
    SaveManager& save = SaveManager::Instance();
    if (!save.TmpPlayerData) save.TmpPlayerData = std::make_shared<PlayerData>();
    return *save.TmpPlayerData;
}

void RankingPanel::SetMyScore() {
    const PlayerData& p = Player();
    // The rank stays "-" until OnList finds the player's record in a fetched list.
    if (quick) MyScores = RowTexts("-", Quick(p.PlayerName, p.BS_Time_Quick, p.BS_Rate_Quick));
    else MyScores = RowTexts("-", Arcade(p.PlayerName, p.BSLevel, p.BS_Time, p.BS_Rate));
    ++revision;
}

void RankingPanel::ShowOnly(Message message) {
    messageShown.fill(false);
    messageShown[message] = true;
    ++revision;
}

void RankingPanel::LoadData() {
    SetMyScore();
    Lock();
    // With a list already loaded nothing is requested, so no later callback would release the
    // lock; it is released here.
    if (RankingLoading) {
        Unlock();
        return;
    }
    const PlayerData& p = Player();
    m_MineData = Arcade(p.PlayerName, p.BSLevel, p.BS_Time, p.BS_Rate);
    m_MineData_Quick = Quick(p.PlayerName, p.BS_Time_Quick, p.BS_Rate_Quick);
    ShowOnly(kLoading);
    SetMyScore();
    LevelCheck = quick ? RankingRules::UploadsQuick(p) : RankingRules::UploadsArcade(p, SearchHigherLevel);
    if (LevelCheck) PutAndGetData();
    else GetData(false);
}

void RankingPanel::PutAndGetData() {
    Board().initNetBool();
    StartSequence(CallPutAndGetData());
}

engine::Sequence RankingPanel::CallPutAndGetData() {
    LeaderboardManager& board = Board();
    if (quick) co_await board.SendScore_Quick(m_MineData_Quick.playerName, m_MineData_Quick.time, m_MineData_Quick.rate, false);
    else co_await board.SendScore(m_MineData.playerName, m_MineData.level, m_MineData.time, m_MineData.rate, false);
    if (!board.endNetworking || board.error == 0) {
        GetData(true);
        co_return;
    }
    if (board.RePutColFlag) {
        // The update found no record and its replacement is still under way.
        board.error = 0;
        co_await WaitRePutCol();
    }
    // The error was cleared before the wait, so after a replacement this tests the outcome of
    // that; without one it is still the update's own error.
    if (board.error != 0) {
        NetworkSuccess = false;
        NetworkError();
        Unlock();
    } else {
        GetData(true);
    }
}

engine::Sequence RankingPanel::WaitRePutCol() {
    LeaderboardManager* board = &Board();
    co_await engine::WaitUntil{[board] { return !board->RePutColFlag; }};
}

// The old rows go before the request starts, so the list stays hidden while loading until OnList
// shows it again.
void RankingPanel::GetData(bool) {
    rows.clear();
    mineRow = -1;
    gridShown = false;
    ++revision;
    NetworkSuccess = true;
    LeaderboardManager& board = Board();
    board.initNetBool();
    if (quick) StartSequence(board.GetScoreList_Zintra_Quick(300, [this](LeaderboardManager::ScoreDatas_Zintra_Quick l) { OnList(l); }));
    else StartSequence(board.GetScoreList_Zintra(300, [this](LeaderboardManager::ScoreDatas_Zintra l) { OnList(l); }));
}

template <class List>
void RankingPanel::OnList(const List& list) {
    const LeaderboardManager& board = Board();
    if (board.endNetworking && board.error != 0) {
        NetworkSuccess = false;
        NetworkError();
        Unlock();
        return;
    }
    // Set for an empty board too, so that is not requested again. A failure returns before this,
    // and the next LoadData asks again.
    RankingLoading = true;
    if (!list.results || list.results->empty()) {
        NoData();
    } else {
        const auto& records = *list.results;
        const std::vector<int> ranks = RankingRules::CompetitionRanks(records);
        rows.reserve(records.size());
        for (std::size_t i = 0; i < records.size(); ++i) rows.push_back({RowTexts(std::to_string(ranks[i]), records[i])});
        if constexpr (std::is_same_v<List, LeaderboardManager::ScoreDatas_Zintra_Quick>) mineRow = RankingRules::OwnRow(m_MineData_Quick, records);
        else mineRow = RankingRules::OwnRow(m_MineData, records);
        // With ranks 1, 2, 2, 4 and the player's record in row 2, the my-score line shows "2".
        MyScores[0] = mineRow < 0 ? "-" : rows[static_cast<std::size_t>(mineRow)].texts[0];
    }
    gridShown = true;
    messageShown[kLoading] = false;
    // Added to what is already shown rather than set through ShowOnly, so an empty board can show
    // both this and kNoData.
    if (!LevelCheck) messageShown[kNotUploaded] = true;
    ++revision;
    Unlock();
}

void RankingPanel::NetworkError() {
    failureText = Board().errorMessage;
    // A failed upload leaves no earlier list under the failure text either.
    rows.clear();
    mineRow = -1;
    gridShown = false;
    ShowOnly(kFailure);
}

void RankingPanel::NoData() { ShowOnly(kNoData); }
