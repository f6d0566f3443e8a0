// A small generic score board (one name and one whole score per record) on the backend's client
// library; the sample scene shows it. The game's own leaderboards are LeaderboardManager's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

struct RankingData {
    std::int32_t rankNum = 0;
    std::string name;
    std::int32_t score = 0;
    std::string objectid;
    RankingData(std::int32_t rank, std::string name_, std::int32_t score_, std::string id)
        : rankNum(rank), name(std::move(name_)), score(score_), objectid(std::move(id)) {}
};

class QuickRanking : public engine::Component {
    ENGINE_COMPONENT(QuickRanking)

    static inline engine::Ref<QuickRanking> Instance;

    std::string rankingClassName = "Ranking";
    std::int32_t count = 10;
    std::vector<RankingData> rankingDataList;
    std::string currentObjectid;

    bool IsRankingDataValid() const { return isRankingDataValid_; }
    std::int32_t PlayerCount() const { return playerCount_; }

    // The device can reach the backend; otherwise logs that there is no connection.
    bool CheckNCMBValid() const;
    void SaveRanking(const std::string& name, std::int32_t score, std::function<void()> callback = {});
    void FetchRanking(std::function<void()> callback = {});
    void FetchPlayerCount(std::function<void()> callback = {});
    const std::vector<RankingData>& GetRanking() const { return rankingDataList; }
    // One line per record; the one saved last on this device in red.
    std::string GetRankingByText() const;

    void Reflect(engine::FieldVisitor& v) override {
        ENGINE_FIELD(v, rankingClassName);
        ENGINE_FIELD(v, count);
    }

protected:
    void Awake() override;

private:
    bool isRankingDataValid_ = false;
    std::int32_t playerCount_ = 0;
};
