/*
 * Saves scores to the online board and keeps the last fetched list for display as text.
 * SaveRanking stores one record and then goes on to FetchRanking, which refills rankingDataList;
 * FetchPlayerCount asks for the number of records on its own. Answers arrive later, so callers
 * wait for the callback and check IsRankingDataValid before they use the list. The id of the last
 * saved record marks the player's line.
 */
#include "ranking/QuickRanking.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"
#include "ranking/BackendSettings.h"
#include "ranking/NCMBClient.h"

void QuickRanking::Awake() {
    // The first instance stays across scene loads; a later one removes its whole object, not just
    // this component.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
    CheckNCMBValid();
}

bool QuickRanking::CheckNCMBValid() const {
    // A backend on this machine needs no network interface.
    if (engine::Reachability::Internet() != engine::NetworkReachability::NotReachable || Backend::IsLocal()) return true;
    engine::Log::Warning("ネットワーク接続がありません。");
    return false;
}

void QuickRanking::SaveRanking(const std::string& name, std::int32_t score, std::function<void()> callback) {
    // A score of 0 or less is neither saved nor followed by a fetch, yet the callback runs, at
    // once, so a waiting caller goes on.
    if (score <= 0 || !CheckNCMBValid()) {
        if (callback) callback();
        return;
    }
    NCMB::NCMBObject object(rankingClassName);
    object.Set("Name", name.empty() ? "No Name" : name);
    object.Set("Score", score);
    // The component may be destroyed before the answer comes; the Ref then tests false and the
    // callback is dropped with it.
    engine::Ref<QuickRanking> self = this;
    object.SaveAsync(
        [self, callback = std::move(callback)](NCMB::Error error, const std::string& id) mutable {
            if (!self) return;
            if (!error) self->currentObjectid = id;
            else engine::Log::Warning("score board: the record was not saved (" + error->message + ")");
            // The list is fetched even after a failed save, and the callback passes on to that
            // fetch. Moving it out of the capture is why the lambda is mutable.
            self->FetchRanking(std::move(callback));
        },
        this);
}

void QuickRanking::FetchRanking(std::function<void()> callback) {
    if (!CheckNCMBValid()) {
        if (callback) callback();
        return;
    }
    engine::Ref<QuickRanking> self = this;
    NCMB::NCMBQuery(rankingClassName)
        .OrderByDescending("Score")
        .Limit(count)
        .FindAsync(
            [self, callback = std::move(callback)](std::vector<NCMB::NCMBObject> objects, NCMB::Error error) {
                if (!self) return;
                if (error) {
                    // The old rows stay in the list; the flag alone says that they no longer
                    // count.
                    self->isRankingDataValid_ = false;
                } else {
                    self->rankingDataList.clear();
                    // The rank is the place in the sorted answer, so equal scores get different
                    // ranks: 50, 50, 40 become 1, 2, 3.
                    std::int32_t number = 1;
                    for (const NCMB::NCMBObject& o : objects) {
                        const nlohmann::json& name = o["Name"];
                        const nlohmann::json& score = o["Score"];
                        // A missing or wrongly typed field gives an empty name or a 0 instead of
                        // an exception from get.
                        self->rankingDataList.emplace_back(number++, name.is_string() ? name.get<std::string>() : std::string(),
                                                           score.is_number() ? score.get<std::int32_t>() : 0, o.ObjectId());
                    }
                    self->isRankingDataValid_ = true;
                }
                if (callback) callback();
            },
            this);
}

void QuickRanking::FetchPlayerCount(std::function<void()> callback) {
    if (!CheckNCMBValid()) {
        if (callback) callback();
        return;
    }
    engine::Ref<QuickRanking> self = this;
    NCMB::NCMBQuery(rankingClassName).CountAsync(
        [self, callback = std::move(callback)](int n, NCMB::Error error) {
            if (!self) return;
            // After an error the last known count stays, and the callback runs all the same.
            if (!error) self->playerCount_ = n;
            if (callback) callback();
        },
        this);
}

namespace {

// Pads to `width` characters (code points) on the right.
std::string PadRight(std::string text, std::size_t width) {
    std::size_t chars = 0;
    // UTF-8 continuation bytes look like 10xxxxxx and are not counted. Two kana take 6 bytes but
    // count as 2, so width 10 adds 8 spaces.
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    if (chars < width) text.append(width - chars, ' ');
    return text;
}

}  // namespace

std::string QuickRanking::GetRankingByText() const {
    if (!isRankingDataValid_) return "No Ranking Data";
    std::string text;
    for (const RankingData& r : rankingDataList) {
        char rank[16];
        std::snprintf(rank, sizeof rank, "%2d", r.rankNum);
        const std::string line = std::string(rank) + ": \t" + PadRight(r.name, 10) + ": \t" + PadRight(std::to_string(r.score), 10);
        // The test for empty keeps records without an id from turning red before anything was
        // saved.
        if (!currentObjectid.empty() && r.objectid == currentObjectid) text += "<color=red>" + line + "</color> \n";
        else text += line + "\n";
    }
    return text;
}
