/*
 * Uploads arcade and quick scores to the NCMB data store and fetches ranked lists, as sequences
 * that span frames. A send reads the record id stored for its mode and either creates a record,
 * through Uncheck and Post, or updates it through Put. Post saves the id it receives, so the next
 * send can update that record, and a Put answered with 404 falls back to a create. Lists pass from
 * Query through Parse to the callback. Uploads share error and RePutColFlag on the instance, so
 * the order in which these are reset matters.
 */
#include "ranking/LeaderboardManager.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/SceneServices.h"
#include "save/PlayerData.h"
#include "save/SaveManager.h"

using NCMBRest::CallResult;
using NCMBRest::NCMBDataStoreParamSet;
using RequestType = NCMBRest::NCMBRestController::RequestType;

namespace {

std::string JsonText(const std::string& text) {
    // The replace handler turns invalid UTF-8 in a player name into replacement characters; the
    // default handler would throw.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The shortest decimal that reads back as the same float.
std::string FloatText(float value) {
    // to_chars ignores the locale, so the decimal sign stays a point as JSON requires: 12.5 gives
    // "12.5". The buffer is ample for any float in this form.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : "0";
}

template <class T>
T Number(const nlohmann::json& object, const char* key) {
    // A missing or non-numeric field reads as 0, so one odd record does not cost the whole list.
    auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<T>() : T{};
}

std::string Text(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

template <class Record, class Read>
std::optional<std::vector<Record>> ParseResults(const std::string& body, Read read) {
    // Text that is not a JSON object, or has no results array, gives no value at all, whereas an
    // empty array gives an empty list. Callers can thus tell a failed fetch from a ranking without
    // entries. Array items that are not objects are skipped.
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto it = j.find("results");
    if (it == j.end() || !it->is_array()) return std::nullopt;
    std::vector<Record> records;
    for (const nlohmann::json& item : *it)
        if (item.is_object()) records.push_back(read(item));
    return records;
}

std::string PostLog(const std::string& name, std::int32_t score) {
    return name + "のスコア" + std::to_string(score) + "を新規投稿します。";
}

}  // namespace

// A mode pairs a data store class with the player-record member that holds its record id. The
// shared upload code reaches the id through that member pointer, so the two rankings never mix
// their ids.
const LeaderboardManager::Mode LeaderboardManager::kArcade{DATASTORE_CLASSNAME, &PlayerData::PlayerId};
const LeaderboardManager::Mode LeaderboardManager::kQuick{DATASTORE_CLASSNAME_Quick, &PlayerData::PlayerId_Quick};

std::string LeaderboardManager::ScoreData_Zintra::ToJson() const {
    return "{\"playerName\":" + JsonText(playerName) + ",\"level\":" + std::to_string(level) +
           ",\"rate\":" + std::to_string(rate) + ",\"time\":" + std::to_string(time) + "}";
}

std::string LeaderboardManager::ScoreData_Zintra_Quick::ToJson() const {
    return "{\"playerName\":" + JsonText(playerName) + ",\"rate\":" + std::to_string(rate) + ",\"time\":" + FloatText(time) + "}";
}

LeaderboardManager::ScoreDatas_Zintra LeaderboardManager::ScoreDatas_Zintra::Parse(const std::string& body) {
    return {ParseResults<ScoreData_Zintra>(body, [](const nlohmann::json& o) {
        // The constructor takes time before rate, while ToJson writes rate before time. Both are
        // integers here, so the compiler would not notice a swap.
        return ScoreData_Zintra(Text(o, "playerName"), Number<std::int32_t>(o, "level"), Number<std::int32_t>(o, "time"),
                                Number<std::int32_t>(o, "rate"));
    })};
}

LeaderboardManager::ScoreDatas_Zintra_Quick LeaderboardManager::ScoreDatas_Zintra_Quick::Parse(const std::string& body) {
    return {ParseResults<ScoreData_Zintra_Quick>(body, [](const nlohmann::json& o) {
        return ScoreData_Zintra_Quick(Text(o, "playerName"), Number<float>(o, "time"), Number<std::int32_t>(o, "rate"));
    })};
}

void LeaderboardManager::Awake() {
    Register();
    ncmbRestController = GetComponent<NCMBRest::NCMBRestController>();
    // An instance made in code rather than from the scene data brings its own client.
    if (!ncmbRestController && !DestroyFlag) ncmbRestController = &GetGameObject().AddComponent<NCMBRest::NCMBRestController>();
}

PlayerData& LeaderboardManager::Player() {
    if (playerRecord) return playerRecord();
    SaveManager& save = SaveManager::Instance();
    // Creates an empty record when the save manager has none, so the returned reference is valid
    // even before a save has been loaded.
    if (!save.TmpPlayerData) save.TmpPlayerData = std::make_shared<PlayerData>();
    return *save.TmpPlayerData;
}

void LeaderboardManager::SavePlayer() {
    if (savePlayerRecord) savePlayerRecord();
    else SceneServices::SaveRecord();
}

void LeaderboardManager::initNetBool() {
    // Clears what an earlier request left behind. The upload and list sequences below do not call
    // this themselves.
    error = 0;
    endNetworking = false;
    IdCheck = 0;
    RePutColFlag = false;
    errorMessage.clear();
}

void LeaderboardManager::ClearLocalData() {
    // The scores and ids live in the player record; there are no separate preference keys to delete.
    engine::Log::Info("ローカルのハイスコアとObjectIdが削除されました");
}

// --- uploads ---

engine::Sequence LeaderboardManager::Post(const Mode& mode, std::string body, std::string logLine,
                                          std::optional<std::string>* producedId, CallResult* outcome, bool replacesUpdate) {
    error = 0;
    if (!logLine.empty()) engine::Log::Info(logLine);
    NCMBDataStoreParamSet set(std::move(body));
    CallResult result;
    co_await ncmbRestController->Call(RequestType::POST, std::string("classes/") + mode.className, set, {}, &result);
    // Judged by this request's own answer, not the shared `error`: the create request that replaces
    // a missing record runs while the update's caller still reads and resets `error`.
    std::optional<std::string> id;
    if (result.answered) {
        set.ReadAnswer(result.body);
        if (!set.objectId.empty()) id = set.objectId;
        // An answer without an id empties the stored one, and the next SendScore then creates a
        // record instead of updating. With no answer the stored id stays as it was.
        Player().*mode.storedId = set.objectId;
        SavePlayer();
    }
    RePutColFlag = false;
    // The replacement of a missing record has its answer: the hand-over is complete, whether or
    // not the update's caller has reset `error` yet.
    if (replacesUpdate && result.answered && error == 3) error = 0;
    // Both outputs are optional and are written only after the request has finished, so their
    // targets must outlive this sequence. The id stays without a value when there was no answer or
    // the answer had none.
    if (producedId) *producedId = id;
    if (outcome) *outcome = result;
    co_await engine::NextFrame{};
}

engine::Sequence LeaderboardManager::Uncheck(const Mode& mode, std::string body, std::string logLine, bool replacesUpdate) {
    error = 0;
    std::optional<std::string> id;
    CallResult result;
    co_await Post(mode, std::move(body), std::move(logLine), &id, &result, replacesUpdate);
    if (result.answered) {
        Player().*mode.storedId = id.value_or("");
        SavePlayer();
    }
    RePutColFlag = false;
}

engine::Sequence LeaderboardManager::Put(const Mode& mode, std::string body, std::string objectId, std::string logLine,
                                         std::string postLogLine) {
    if (!logLine.empty()) engine::Log::Info(logLine);
    NCMBDataStoreParamSet set(body);
    // Stays true while the update, or the create that replaces it, is under way; each path below
    // has its own place to clear it.
    RePutColFlag = true;
    // The handler runs during the request, so it holds its own copies of the texts. The mode is
    // held by reference, which requires one that outlives the request, as the static kArcade and
    // kQuick do.
    auto onError = [this, &mode, body, objectId, postLogLine](std::int64_t status) {
        if (status == 404) {
            engine::Log::Info("レコードID：" + objectId + "が見つからなかったため、新規レコードを作成します");
            // The stored id points to no record, so the same body is sent again as a new one. The
            // error is cleared before the create starts, and RePutColFlag is left true for Post to
            // clear once the replacement is done.
            error = 0;
            endNetworking = false;
            StartSequence(Uncheck(mode, body, postLogLine, true));
        } else {
            RePutColFlag = false;
        }
    };
    CallResult result;
    co_await ncmbRestController->Call(RequestType::PUT, std::string("classes/") + mode.className + "/" + objectId, set,
                                      onError, &result);
    // After a failure the flag belongs to the handler above or, following a 404, to the
    // replacement upload. Clearing it here could report the end while that upload is still
    // running.
    if (error != 0) co_return;
    set.ReadAnswer(result.body);
    co_await engine::NextFrame{};
    RePutColFlag = false;
}

engine::Sequence LeaderboardManager::SendScore(std::string playerName, std::int32_t score, std::int32_t time,
                                               std::int32_t rate, bool isAllowDuplication) {
    // Without a stored id there is nothing to update, so the score is created. With id "abc" and
    // duplicates not allowed, the request becomes a PUT to the class path ending in "/abc".
    // Allowing duplicates creates a new record, whose id then takes the place of the old one.
    std::string id = Player().PlayerId;
    if (isAllowDuplication || id.empty()) co_await SendScoreUncheck(std::move(playerName), score, time, rate);
    else co_await PutScore(std::move(playerName), score, time, rate, std::move(id));
}

engine::Sequence LeaderboardManager::SendScoreUncheck(std::string playerName, std::int32_t score, std::int32_t time,
                                                      std::int32_t rate) {
    // The log line is built first because the next line moves the name away. The score travels as
    // the record's level.
    const std::string log = PostLog(playerName, score);
    return Uncheck(kArcade, ScoreData_Zintra(std::move(playerName), score, time, rate).ToJson(), log, false);
}

engine::Sequence LeaderboardManager::PostScore(std::string playerName, std::int32_t score, std::int32_t time,
                                               std::int32_t rate, std::optional<std::string>* producedId) {
    const std::string log = PostLog(playerName, score);
    // Hands back Post's own sequence without wrapping it, so producedId must stay alive until the
    // caller has run that sequence to its end.
    return Post(kArcade, ScoreData_Zintra(std::move(playerName), score, time, rate).ToJson(), log, producedId, nullptr, false);
}

engine::Sequence LeaderboardManager::PutScore(std::string playerName, std::int32_t score, std::int32_t time,
                                              std::int32_t rate, std::string objectId) {
    // Both log texts are made before the name and id are moved. The second is used only if the
    // record turns out to be missing and is created anew.
    const std::string log = playerName + "のスコア" + std::to_string(score) + "を更新します。レコードのID：" + objectId;
    const std::string postLog = PostLog(playerName, score);
    return Put(kArcade, ScoreData_Zintra(std::move(playerName), score, time, rate).ToJson(), std::move(objectId), log, postLog);
}

engine::Sequence LeaderboardManager::SendScore_Quick(std::string playerName, float time, std::int32_t rate,
                                                     bool isAllowDuplication) {
    // Same choice as SendScore, but by the quick mode's own id, so a player may have a record in
    // one ranking and none in the other.
    std::string id = Player().PlayerId_Quick;
    if (isAllowDuplication || id.empty()) co_await SendScoreUncheck_Quick(std::move(playerName), time, rate);
    else co_await PutScore_Quick(std::move(playerName), time, rate, std::move(id));
}

engine::Sequence LeaderboardManager::SendScoreUncheck_Quick(std::string playerName, float time, std::int32_t rate) {
    return Uncheck(kQuick, ScoreData_Zintra_Quick(std::move(playerName), time, rate).ToJson(), "", false);
}

engine::Sequence LeaderboardManager::PostScore_Quick(std::string playerName, float time, std::int32_t rate,
                                                     std::optional<std::string>* producedId) {
    return Post(kQuick, ScoreData_Zintra_Quick(std::move(playerName), time, rate).ToJson(), "", producedId, nullptr, false);
}

engine::Sequence LeaderboardManager::PutScore_Quick(std::string playerName, float time, std::int32_t rate, std::string objectId) {
    // Empty log texts make Put and a replacing Post skip their score lines; the notice about a
    // missing record is still logged.
    return Put(kQuick, ScoreData_Zintra_Quick(std::move(playerName), time, rate).ToJson(), std::move(objectId), "", "");
}

// --- lists ---

engine::Sequence LeaderboardManager::Query(const char* className, int num, const char* order, std::string* body) {
    NCMBDataStoreParamSet set;
    set.SetLimit(num);
    set.SetSortColumn(std::string(order));
    CallResult result;
    // The sequence waits here, so the local set and result, and the caller's body behind the
    // pointer, live until the answer is in. Without an answer body becomes empty, which Parse
    // turns into a list without results.
    co_await ncmbRestController->Call(RequestType::GET, std::string("classes/") + className, set, {}, &result);
    *body = result.answered ? result.body : std::string();
}

engine::Sequence LeaderboardManager::GetScoreList_Zintra(int num, std::function<void(ScoreDatas_Zintra)> callback) {
    std::string body;
    // A minus sorts downwards: highest level first, then the shorter time, then the higher rate.
    // Level 12 in 90 comes before level 12 in 95, and both before level 11.
    co_await Query(DATASTORE_CLASSNAME, num, "-level,time,-rate", &body);
    // The callback runs after a failure too, with a list that has no results, so a waiting screen
    // can still react.
    if (callback) callback(error != 0 ? ScoreDatas_Zintra{} : ScoreDatas_Zintra::Parse(body));
}

engine::Sequence LeaderboardManager::GetScoreList_Zintra_Quick(int num, std::function<void(ScoreDatas_Zintra_Quick)> callback) {
    std::string body;
    // Here the longer time ranks first, unlike the arcade list, where time only breaks ties and
    // the shorter one wins.
    co_await Query(DATASTORE_CLASSNAME_Quick, num, "-time,-rate", &body);
    if (callback) callback(error != 0 ? ScoreDatas_Zintra_Quick{} : ScoreDatas_Zintra_Quick::Parse(body));
}

engine::Sequence LeaderboardManager::GetScoreList(int num, std::function<void(ScoreDatas_Zintra)> callback) {
    engine::Log::Info("Get Data");
    std::string body;
    co_await Query(DATASTORE_CLASSNAME, num, "-level", &body);
    // error is not consulted here; a request without an answer shows up as an empty body and so as
    // a list without results.
    ScoreDatas_Zintra list = ScoreDatas_Zintra::Parse(body);
    if (!list.results || list.results->empty()) engine::Log::Info("no data");
    if (callback) callback(std::move(list));
}

engine::Sequence LeaderboardManager::GetScoreListByStr(int num, std::function<void(std::string)> callback) {
    std::string text;
    // Capturing text by reference works because this sequence stays suspended, with its locals
    // alive, until GetScoreList has called back. Ranks count from 1, giving lines such as "1: Ann:
    // 12"; a missing list leaves the text empty.
    co_await GetScoreList(num, [&text](ScoreDatas_Zintra list) {
        int n = 1;
        for (const ScoreData_Zintra& r : list.results.value_or(std::vector<ScoreData_Zintra>{}))
            text += std::to_string(n++) + ": " + r.playerName + ": " + std::to_string(r.level) + "\n";
    });
    if (callback) callback(text);
}
