// Owns the live player record for the application: creates it on the first launch, loads and migrates it later, and saves it on request.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "core/PersistentSingleton.h"
#include "save/PlayerData.h"
#include "save/SaveLoadNotice.h"

// Every other part reads and changes `TmpPlayerData` in place and then calls `save()`; nothing
// writes the file on its own. A save file that cannot be read never stops the game: it is moved
// aside, the backup is put back if it reads, otherwise a new record is started, and the title
// shows the player a notice once (TakeLoadNotice).
//
// A file counts as damaged when its record cannot be read (wrong kinds, numbers outside their
// field's type or the float range, nesting too deep), when it holds a mark without a record, and
// when it holds a record with progress but no usable "ConfirmData" mark. A record without the
// mark that equals a new one is what a first launch cut off between its two writes leaves: no
// record yet. Counters beyond their caps (PlayCount, Coin) are clamped when read.
class SaveManager : public PersistentSingleton<SaveManager> {
    ENGINE_COMPONENT(SaveManager)

    static constexpr const char* kMainSaveDataKey = "MainSaveData";
    static constexpr const char* kConfirmDataKey = "ConfirmData";

    // The record made at a first launch (then the same object as TmpPlayerData).
    std::shared_ptr<PlayerData> m_PlayerData;
    // The live record; set once the file has been read or a record created.
    std::shared_ptr<PlayerData> TmpPlayerData;
    // Never set; init proceeds for the registered instance.
    bool initFlag = false;
    // Editor values for forceSetData.
    std::vector<std::int32_t> ForceMonoColorList;
    std::vector<std::int32_t> ForceMixingColorList;
    // Exhibition builds never show the store-review prompt.
    bool exhibitionMode = false;

    // List lengths of a new record. They must match the catalogs (one medal slot per medal, one
    // puzzle entry per stage, ...); the scene data sets them on the template from the catalogs.
    std::int32_t MedalSlotCount = 33;
    std::int32_t ShotSkinCount = 6;
    std::int32_t EffectSkinCount = 17;
    std::int32_t PuzzleStageCount = 50;

    void init();
    void initSave();
    bool checkSaveData();
    void createSaveData();
    void loadSaveData();
    void createSetColorData();
    void createScoreData();
    void createMedal();
    void createEffect();
    void createPuzzle();
    void AddSaveData_Update1_4();
    void AddSaveData_Update1_5();
    // Stores TmpPlayerData under "MainSaveData" and writes the file; false (logged) when the file
    // could not be written. Callers need not check: the record stays live either way.
    bool save();
    // 1-based position of the last cleared puzzle stage; 0 when none is cleared.
    std::int32_t GetFinalPuzzleId() const;
    // Development aids; nothing in the game calls them.
    void forceSetData();
    void forceClearData();

    // The notice about a save file that could not be used, once; the title scene shows it.
    std::optional<SaveLoadNotice> TakeLoadNotice();
    // The notice that a save failed, once until a save succeeds again; the title shows it. Every
    // later save point writes the whole record again, so nothing more than the wait is lost.
    std::optional<SaveLoadNotice> TakeSaveNotice();
    // True while the run's progress is not on disk (the last save failed, or saving is off); the
    // result panel then shows SaveLoadNotice::ShortMessage.
    bool SaveFailing() const { return savingBlocked_ || lastSaveFailed_; }
    // False while this run must not write the save file (it could not be read, so it is left alone).
    bool SavingEnabled() const { return !savingBlocked_; }

    void Reflect(engine::FieldVisitor& v) override {
        ENGINE_FIELD(v, ForceMonoColorList);
        ENGINE_FIELD(v, ForceMixingColorList);
        ENGINE_FIELD(v, exhibitionMode);
        ENGINE_FIELD(v, MedalSlotCount);
        ENGINE_FIELD(v, ShotSkinCount);
        ENGINE_FIELD(v, EffectSkinCount);
        ENGINE_FIELD(v, PuzzleStageCount);
    }

protected:
    // Registration happens in init, when the object is enabled.
    void Awake() override {}
    void OnEnable() override { init(); }

private:
    // Reads the save file, recovering from a damaged one. Returns false when the file cannot be
    // used at all; otherwise the store holds a readable file's content, or there is no file.
    bool openSaveFile();
    bool writeFile();
    // Notes a failed save for SaveFailing and the notice; returns false.
    bool saveFailed();

    // The record a first launch makes now; an unmarked file holding anything else is damaged.
    PlayerData newRecord();

    bool savingBlocked_ = false;
    std::optional<SaveLoadNotice> pendingNotice_;
    std::optional<SaveLoadNotice> pendingSaveNotice_;
    bool lastSaveFailed_ = false;
    bool saveNoticeTaken_ = false;
};
