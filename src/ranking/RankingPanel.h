// What a ranking panel does, without its widgets: fill the my-score line, upload the best when it
// qualifies, fetch the top 300, rank the rows and pick the message to show. The title's ranking
// panels (Arcade and Quick) show this state in their texts and rows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"
#include "ranking/LeaderboardManager.h"
#include "ranking/RankingRules.h"

struct PlayerData;

class RankingPanel : public engine::Component {
    ENGINE_COMPONENT(RankingPanel)

    // The messages: [0] loading, [1] failure, [2] no records, [3] the best is not on the board.
    enum Message { kLoading = 0, kFailure = 1, kNoData = 2, kNotUploaded = 3 };

    struct Row {
        // rank, name, level (empty for Quick), time, rate.
        std::array<std::string, 5> texts;
    };

    // The Quick board instead of the Arcade one.
    bool quick = false;
    // The lowest best level that is uploaded.
    std::int32_t SearchHigherLevel = RankingRules::kDefaultSearchHigherLevel;

    bool NetworkSuccess = false;
    bool LevelCheck = false;
    // A list has been loaded; while set, opening the panel shows it again without network traffic.
    bool RankingLoading = false;
    LeaderboardManager::ScoreData_Zintra m_MineData;
    LeaderboardManager::ScoreData_Zintra_Quick m_MineData_Quick;

    // What the panel shows.
    std::array<std::string, 5> MyScores;
    std::array<bool, 4> messageShown{};
    // The failure message's text, from the leaderboard service.
    std::string failureText;
    std::vector<Row> rows;
    // The row of the player's own record (the one the my-score line's rank comes from), or -1.
    int mineRow = -1;
    bool gridShown = false;
    // Counts every change of what the panel shows, so its widgets redraw only then.
    std::uint32_t revision = 0;

    // The title's UI lock; the player record (the save manager's unless a test gives its own).
    std::function<void()> lockUI;
    std::function<void()> unlockUI;
    std::function<PlayerData&()> playerRecord;

    void Set() { SetMyScore(); }
    void SetMyScore();
    void LoadData();
    void GetData(bool insertFlag);
    void PutAndGetData();
    engine::Sequence CallPutAndGetData();
    engine::Sequence WaitRePutCol();
    void NetworkError();
    void NoData();

    void Reflect(engine::FieldVisitor& v) override {
        ENGINE_FIELD(v, quick);
        ENGINE_FIELD(v, SearchHigherLevel);
    }

private:
    PlayerData& Player();
    void Lock() { if (lockUI) lockUI(); }
    void Unlock() { if (unlockUI) unlockUI(); }
    void ShowOnly(Message message);
    template <class List>
    void OnList(const List& list);
};
