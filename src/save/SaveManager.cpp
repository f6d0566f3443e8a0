#include "save/SaveManager.h"

#include <algorithm>

#include "engine/core/Journal.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Log.h"
#include "save/SaveData.h"

namespace {

using Kind = SaveData::Result::Kind;
using Content = SaveData::Content;

// Lists every version of the record has had; one without them is no record, however it parses.
constexpr const char* kListsOfEveryVersion[] = {"CurrentMonoColorIdList", "CurrentMixingColorIdList", "MedalArray",
                                                "OnSkinArray", "EffectArray", "MedalGetCoinArray"};
// The 1.4 update adds five medal slots to a record of fewer than 26. A record that would still have
// fewer after it matches no version the game ever wrote, and every later launch would run the
// update again, each time resetting the Quick bests.
constexpr std::size_t kFewestMedalSlots = 26 - 5;
// The documented caps of the stored counters; a run adds one to PlayCount, which must not overflow.
constexpr std::int32_t kMaxPlayCount = 99999;

// The record stored as `text`: none (with the reason) when it is no JSON object, lacks a list,
// nests too deep, or holds a field of the wrong kind or a number outside its field's type.
std::optional<PlayerData> ReadRecord(const std::string& text, std::string& error) {
    const std::string where = std::string("\"") + SaveManager::kMainSaveDataKey + "\"";
    engine::Json json;
    if (!engine::ParseJson(text, json, &error)) {
        error = where + ": " + error;
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = where + " is no record";
        return std::nullopt;
    }
    for (const char* list : kListsOfEveryVersion) {
        if (!json.contains(list)) {
            error = where + " has no " + list;
            return std::nullopt;
        }
    }
    PlayerData record;
    engine::JsonReader reader(json);
    record.Reflect(reader);
    if (reader.Failed()) {
        error = where + ": " + reader.Error();
        return std::nullopt;
    }
    if (record.MedalArray.size() < kFewestMedalSlots) {
        error = where + " has " + std::to_string(record.MedalArray.size()) + " medal slots, fewer than any version";
        return std::nullopt;
    }
    return record;
}

std::optional<PlayerData> ReadStoredRecord(std::string& error) {
    const std::optional<std::string> text = SaveData::GetString(SaveManager::kMainSaveDataKey);
    if (!text) {
        error = std::string("no value under \"") + SaveManager::kMainSaveDataKey + "\"";
        return std::nullopt;
    }
    return ReadRecord(*text, error);
}

// A "ConfirmData" value that is present and reads as a number other than 0.
bool IsMarked(const std::string* mark) { return mark && SaveData::ParseInt(*mark) != 0; }

bool HasConfirmMark() { return IsMarked(SaveData::Instance().saveDictionary->Find(SaveManager::kConfirmDataKey)); }

// What a file holds: a marked record that reads; no record yet (nothing stored, or the unmarked new
// record of a first launch cut off before its mark); or content that must not be used or replace a backup.
Content Judge(const SaveData::Map& map, const PlayerData& newRecord, std::string* why) {
    const std::string* record = map.Find(SaveManager::kMainSaveDataKey);
    const bool marked = IsMarked(map.Find(SaveManager::kConfirmDataKey));
    std::string error;
    if (!record) {
        if (!marked) return Content::NoRecord;
        if (why) *why = "a \"ConfirmData\" mark with no record";
        return Content::Damaged;
    }
    const std::optional<PlayerData> read = ReadRecord(*record, error);
    if (!read) {
        if (why) *why = error;
        return Content::Damaged;
    }
    if (marked) return Content::Record;
    if (*read == newRecord) return Content::NoRecord;
    if (why) *why = "a record with progress but without a usable \"ConfirmData\" mark";
    return Content::Damaged;
}

void ClampCounters(PlayerData& p) {
    p.PlayCount = std::clamp(p.PlayCount, 0, kMaxPlayCount);
    p.Coin = std::clamp(p.Coin, 0, PlayerData::kMaxCoin);
}

void AppendZeros(std::vector<std::int32_t>& list, std::size_t count) { list.insert(list.end(), count, 0); }

}  // namespace

void SaveManager::init() {
    Register();
    if (!DestroyFlag) initSave();
}

void SaveManager::initSave() {
    if (TmpPlayerData) {
        // The live record stays as it is; only the store is refreshed from the file.
        if (SaveData::Result r = SaveData::Load(); !r && r.kind != Kind::Missing)
            engine::Log::Warning("セーブデータを読み直せません: " + r.error);
        return;
    }
    SaveData::SetContentCheck([fresh = newRecord()](const SaveData::Map& map, std::string* why) {
        return Judge(map, fresh, why);
    });
    if (!openSaveFile()) {
        // The file is left untouched; the run goes on with a new record kept in memory only.
        createSaveData();
        return;
    }
    if (checkSaveData()) loadSaveData();
    else createSaveData();
}

bool SaveManager::openSaveFile() {
    bool restored = false;
    for (;;) {
        const SaveData::Result r = SaveData::Load();
        std::string problem;
        if (r.kind == Kind::Unavailable) {
            engine::Log::Error("セーブデータを読み込めません。このプレイは保存しません: " + r.error);
            savingBlocked_ = true;
            pendingNotice_ = SaveLoadNotice{SaveLoadNotice::Kind::SavingDisabled, {}};
            return false;
        }
        if (r.kind == Kind::Missing) {
            // Only an interrupted recovery leaves a backup without a save file.
            if (!restored && SaveData::HasBackup() && SaveData::RestoreBackup()) {
                engine::Log::Warning("セーブデータがないため、バックアップから復元しました");
                restored = true;
                continue;
            }
            return true;
        }
        if (r.kind == Kind::Damaged) {
            problem = r.error;
        } else {
            const Content content = Judge(*SaveData::Instance().saveDictionary, newRecord(), &problem);
            if (content == Content::Record) return true;
            if (content == Content::NoRecord) {
                // No record yet: a new one is made, unless the backup holds one.
                if (!restored && SaveData::BackupContent() == Content::Record && SaveData::RestoreBackup()) {
                    engine::Log::Warning("セーブデータに記録がないため、バックアップから復元しました");
                    restored = true;
                    continue;
                }
                return true;
            }
        }

        const std::string movedTo = SaveData::SetAsideDamaged();
        if (movedTo.empty()) {
            engine::Log::Error("壊れたセーブデータを移せません。このプレイは保存しません: " + problem);
            savingBlocked_ = true;
            pendingNotice_ = SaveLoadNotice{SaveLoadNotice::Kind::SavingDisabled, {}};
            return false;
        }
        engine::Log::Error("セーブデータが壊れています (" + problem + ")。" + movedTo + " に移しました");
        SaveData::Clear();
        std::string why;
        if (!restored && SaveData::RestoreBackup(&why)) {
            engine::Log::Warning("バックアップから復元しました");
            restored = true;
            pendingNotice_ = SaveLoadNotice{SaveLoadNotice::Kind::RestoredFromBackup, movedTo};
            continue;
        }
        engine::Log::Warning("使えるバックアップがないため、新しいデータを作ります: " + why);
        pendingNotice_ = SaveLoadNotice{SaveLoadNotice::Kind::StartedNew, movedTo};
        return true;
    }
}

bool SaveManager::checkSaveData() {
    SaveData::Load();
    return HasConfirmMark();
}

PlayerData SaveManager::newRecord() {
    std::shared_ptr<PlayerData> kept = std::exchange(m_PlayerData, std::make_shared<PlayerData>());
    createSetColorData();
    createScoreData();
    createMedal();
    createEffect();
    createPuzzle();
    m_PlayerData->PlayerName = "NoName";
    m_PlayerData->PlayerId.clear();
    m_PlayerData->SelectMode = 0;
    PlayerData made = *m_PlayerData;
    m_PlayerData = std::move(kept);
    return made;
}

void SaveManager::createSaveData() {
    m_PlayerData = std::make_shared<PlayerData>(newRecord());
    TmpPlayerData = m_PlayerData;
    TmpPlayerData->SelectMode = 0;
    save();
    // A launch that ends between the two writes finds no mark and starts a new record again.
    SaveData::SetInt(kConfirmDataKey, 1);
    writeFile();
}

void SaveManager::loadSaveData() {
    SaveData::Load();
    std::string error;
    std::optional<PlayerData> stored = ReadStoredRecord(error);
    if (!stored) {
        // openSaveFile has checked the record, so only a file changed since then gets here.
        engine::Log::Error("セーブデータを読めません: " + error);
        createSaveData();
        return;
    }
    ClampCounters(*stored);
    TmpPlayerData = std::make_shared<PlayerData>(std::move(*stored));
    bool migrated = false;
    if (TmpPlayerData->MedalArray.size() < 26) {
        AddSaveData_Update1_4();
        migrated = true;
    }
    if (TmpPlayerData->PuzzleClearArray.empty()) {
        AddSaveData_Update1_5();
        TmpPlayerData->SelectMode = 2;
    } else if (!migrated) {
        return;
    }
    // When the write fails the migrated record stays live rather than the old one being read back.
    if (!save()) return;
    SaveData::Load();
    if (std::optional<PlayerData> fresh = ReadStoredRecord(error)) TmpPlayerData = std::make_shared<PlayerData>(std::move(*fresh));
}

void SaveManager::createSetColorData() {
    m_PlayerData->CurrentMonoColorIdList = {1, 1, 1};
    m_PlayerData->CurrentMixingColorIdList = {1, 1, 1};
}

void SaveManager::createScoreData() {
    PlayerData& p = *m_PlayerData;
    p.BSLevel = 0;
    p.BS_Rate = 0;
    p.BS_Time = 0;
    p.BS_Time_Quick = 0;
    p.BS_Rate_Quick = 0;
    p.SelectMode = 0;
}

void SaveManager::createMedal() {
    m_PlayerData->MedalArray.assign(static_cast<std::size_t>(MedalSlotCount), 0);
    m_PlayerData->MedalGetCoinArray.assign(m_PlayerData->MedalArray.size(), 0);
    m_PlayerData->OnSkinArray.assign(static_cast<std::size_t>(ShotSkinCount), 0);
}

void SaveManager::createEffect() {
    m_PlayerData->EffectArray.assign(static_cast<std::size_t>(EffectSkinCount), 0);
    if (!m_PlayerData->EffectArray.empty()) m_PlayerData->EffectArray[0] = 1;
}

void SaveManager::createPuzzle() { m_PlayerData->PuzzleClearArray.assign(static_cast<std::size_t>(PuzzleStageCount), 0); }

void SaveManager::AddSaveData_Update1_4() {
    PlayerData& p = *TmpPlayerData;
    p.BS_Time_Quick = 0;
    p.BS_Rate_Quick = 0;
    p.PlayerId_Quick.clear();
    p.SelectMode = 0;
    p.Quick_5MinCount = 0;
    AppendZeros(p.MedalArray, 5);
    AppendZeros(p.MedalGetCoinArray, 5);
    AppendZeros(p.OnSkinArray, 1);
}

void SaveManager::AddSaveData_Update1_5() {
    PlayerData& p = *TmpPlayerData;
    p.SelectMode = 2;
    p.PuzzleClearArray.assign(static_cast<std::size_t>(PuzzleStageCount), 0);
    AppendZeros(p.EffectArray, 6);
    AppendZeros(p.MedalArray, 3);
    AppendZeros(p.MedalGetCoinArray, 3);
}

bool SaveManager::save() {
    if (!TmpPlayerData) return false;
    if (!SaveData::SetData(kMainSaveDataKey, *TmpPlayerData)) return saveFailed();
    return writeFile();
}

bool SaveManager::writeFile() {
    if (savingBlocked_) {
        engine::Log::Warning("セーブデータを読めなかったため、保存しません");
        return false;
    }
    if (SaveData::Result r = SaveData::Save(); !r) {
        engine::Log::Error("セーブデータを保存できません。次の保存で再試行します: " + r.error);
        return saveFailed();
    }
    engine::Journal::Event("save written");
    lastSaveFailed_ = false;
    saveNoticeTaken_ = false;
    pendingSaveNotice_.reset();
    return true;
}

std::int32_t SaveManager::GetFinalPuzzleId() const {
    std::int32_t last = 0;
    if (!TmpPlayerData) return last;
    const std::vector<std::int32_t>& cleared = TmpPlayerData->PuzzleClearArray;
    for (std::size_t i = 0; i < cleared.size(); ++i)
        if (cleared[i] == 1) last = static_cast<std::int32_t>(i + 1);
    return last;
}

void SaveManager::forceSetData() {
    TmpPlayerData->CurrentMonoColorIdList = ForceMonoColorList;
    TmpPlayerData->CurrentMixingColorIdList = ForceMixingColorList;
    save();
}

void SaveManager::forceClearData() {
    for (std::int32_t& owned : TmpPlayerData->EffectArray) owned = 1;
    for (std::int32_t& cleared : TmpPlayerData->PuzzleClearArray) cleared = 1;
}

std::optional<SaveLoadNotice> SaveManager::TakeLoadNotice() { return std::exchange(pendingNotice_, std::nullopt); }

bool SaveManager::saveFailed() {
    lastSaveFailed_ = true;
    if (!saveNoticeTaken_) pendingSaveNotice_ = SaveLoadNotice{SaveLoadNotice::Kind::NotSaved, {}};
    return false;
}

std::optional<SaveLoadNotice> SaveManager::TakeSaveNotice() {
    if (pendingSaveNotice_) saveNoticeTaken_ = true;
    return std::exchange(pendingSaveNotice_, std::nullopt);
}
