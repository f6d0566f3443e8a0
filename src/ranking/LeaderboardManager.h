// The leaderboard service: one record per player and mode in the backend's data store (created
// once, then updated, created again when the backend lost it) and the sorted top lists.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/PersistentSingleton.h"
#include "engine/sequence/Sequence.h"
#include "ranking/NCMBRestController.h"

struct PlayerData;

class LeaderboardManager : public PersistentSingleton<LeaderboardManager> {
    ENGINE_COMPONENT(LeaderboardManager)

    static constexpr const char* PLAYERNAME = "PlayerName";
    static constexpr const char* OBJECT_ID = "ObjectId";
    static constexpr const char* HIGH_SCORE_Level = "ClearLevel";
    static constexpr const char* HIGH_SCORE_Time = "ClearTime";
    static constexpr const char* HIGH_SCORE_Rate = "ClearRate";
    static constexpr const char* DATASTORE_CLASSNAME = "Leaderboard";
    static constexpr const char* HIGH_SCORE_Time_Quick = "Time";
    static constexpr const char* HIGH_SCORE_Rate_Quick = "Rate";
    static constexpr const char* DATASTORE_CLASSNAME_Quick = "Leaderboard_Quick";

    struct ScoreData_Zintra {
        std::string playerName;
        std::int32_t level = 0;
        std::int32_t rate = 0;
        std::int32_t time = 0;
        ScoreData_Zintra() = default;
        ScoreData_Zintra(std::string name, std::int32_t level_, std::int32_t time_, std::int32_t rate_)
            : playerName(std::move(name)), level(level_), rate(rate_), time(time_) {}
        // {"playerName":..,"level":..,"rate":..,"time":..}, compact.
        std::string ToJson() const;
    };
    struct ScoreData_Zintra_Quick {
        std::string playerName;
        std::int32_t rate = 0;
        float time = 0;
        ScoreData_Zintra_Quick() = default;
        ScoreData_Zintra_Quick(std::string name, float time_, std::int32_t rate_)
            : playerName(std::move(name)), rate(rate_), time(time_) {}
        std::string ToJson() const;
    };
    struct ScoreData {
        std::string playerName;
        std::int32_t score = 0;
        ScoreData(std::string name, std::int32_t score_) : playerName(std::move(name)), score(score_) {}
    };
    // A query's answer; `results` is absent when no list was read.
    struct ScoreDatas_Zintra {
        std::optional<std::vector<ScoreData_Zintra>> results;
        static ScoreDatas_Zintra Parse(const std::string& body);
    };
    struct ScoreDatas_Zintra_Quick {
        std::optional<std::vector<ScoreData_Zintra_Quick>> results;
        static ScoreDatas_Zintra_Quick Parse(const std::string& body);
    };

    // Status of the last request, written here, by the REST client and by the ranking panels.
    std::int32_t IdCheck = 0;
    // 0 none, 1 failed, 3 an update found no record and a create request replaced it.
    std::int32_t error = 0;
    bool endNetworking = false;
    std::string errorMessage;
    bool RePutColFlag = false;

    NCMBRest::NCMBRestController* ncmbRestController = nullptr;

    // The player record that ids are stored in, and how it is saved; the save manager's unless a
    // test gives its own.
    std::function<PlayerData&()> playerRecord;
    std::function<void()> savePlayerRecord;

    engine::Sequence SendScore(std::string playerName, std::int32_t score, std::int32_t time, std::int32_t rate,
                               bool isAllowDuplication);
    engine::Sequence SendScoreUncheck(std::string playerName, std::int32_t score, std::int32_t time, std::int32_t rate);
    engine::Sequence PostScore(std::string playerName, std::int32_t score, std::int32_t time, std::int32_t rate,
                               std::optional<std::string>* producedId = nullptr);
    engine::Sequence PutScore(std::string playerName, std::int32_t score, std::int32_t time, std::int32_t rate,
                              std::string objectId);
    engine::Sequence GetScoreList_Zintra(int num, std::function<void(ScoreDatas_Zintra)> callback);

    engine::Sequence SendScore_Quick(std::string playerName, float time, std::int32_t rate, bool isAllowDuplication);
    engine::Sequence SendScoreUncheck_Quick(std::string playerName, float time, std::int32_t rate);
    engine::Sequence PostScore_Quick(std::string playerName, float time, std::int32_t rate,
                                     std::optional<std::string>* producedId = nullptr);
    engine::Sequence PutScore_Quick(std::string playerName, float time, std::int32_t rate, std::string objectId);
    engine::Sequence GetScoreList_Zintra_Quick(int num, std::function<void(ScoreDatas_Zintra_Quick)> callback);

    // The older Arcade fetch, sorted by level only, and the same as text; for the sample scenes.
    engine::Sequence GetScoreList(int num, std::function<void(ScoreDatas_Zintra)> callback);
    engine::Sequence GetScoreListByStr(int num, std::function<void(std::string)> callback);

    void initNetBool();
    // Nothing of the leaderboard is kept outside the player record; says so in the log.
    void ClearLocalData();

protected:
    void Awake() override;

private:
    struct Mode {
        const char* className;
        std::string PlayerData::*storedId;
    };
    static const Mode kArcade;
    static const Mode kQuick;

    PlayerData& Player();
    void SavePlayer();

    engine::Sequence Uncheck(const Mode& mode, std::string body, std::string logLine, bool replacesUpdate);
    engine::Sequence Post(const Mode& mode, std::string body, std::string logLine, std::optional<std::string>* producedId,
                          NCMBRest::CallResult* outcome, bool replacesUpdate);
    engine::Sequence Put(const Mode& mode, std::string body, std::string objectId, std::string logLine, std::string postLogLine);
    engine::Sequence Query(const char* className, int num, const char* order, std::string* body);
};
