// The player's whole persistent state in one record, stored as JSON under "MainSaveData" in the save file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

// The field order is the JSON member order of the save file. The record has no version number:
// older versions are recognised by the lengths of their lists (see SaveManager's migrations).
// List entries are 0 or 1 flags unless noted.
class PlayerData {
public:
    // Chosen 1-based shot variant ids: red, green, blue.
    std::vector<std::int32_t> CurrentMonoColorIdList;
    // Chosen 1-based shot variant ids: purple, yellow, light blue.
    std::vector<std::int32_t> CurrentMixingColorIdList;
    // Arcade best: level reached, whole seconds, hit rate.
    std::int32_t BSLevel = 0;
    std::int32_t BS_Time = 0;
    std::int32_t BS_Rate = 0;
    std::string PlayerName = "NoName";
    // Leaderboard record ids; empty until the first upload.
    std::string PlayerId;
    std::string PlayerId_Quick;
    bool SetBestScoreFlag = false;
    // The sound switch: 1 music and effects on, 0 all muted.
    std::int32_t SoundSEVol = 1;
    std::int32_t SoundBGMVol = 1;
    // One entry per medal slot, in medal catalog order: earned.
    std::vector<std::int32_t> MedalArray;
    // One entry per shot skin: switched on.
    std::vector<std::int32_t> OnSkinArray;
    // Runs started, at most 99999.
    std::int32_t PlayCount = 0;
    std::int32_t TutorialEnd = 0;
    std::int32_t FirstSetName = 0;
    // Equipped kill-effect skin; 0 is the default.
    std::int32_t EffectSkinId = 0;
    // One entry per kill-effect skin: owned. Entry 0, the default, is owned from the start.
    std::vector<std::int32_t> EffectArray;
    // The coin balance, 0 to kMaxCoin.
    static constexpr std::int32_t kMaxCoin = 999999;
    std::int32_t Coin = 0;
    // One entry per medal slot: its coins were collected.
    std::vector<std::int32_t> MedalGetCoinArray;
    std::int32_t ReviewCall = 0;
    // Quick best: seconds survived, hit rate.
    float BS_Time_Quick = 0;
    std::int32_t BS_Rate_Quick = 0;
    // Mode selected on the title: 0 Arcade, 1 Quick, 2 Puzzle.
    std::int32_t SelectMode = 0;
    // Quick runs of at least 300 s, for the five-minute medal.
    std::int32_t Quick_5MinCount = 0;
    // One entry per puzzle stage in catalog order: cleared.
    std::vector<std::int32_t> PuzzleClearArray;

    void Reflect(engine::FieldVisitor& v) {
        ENGINE_FIELD(v, CurrentMonoColorIdList);
        ENGINE_FIELD(v, CurrentMixingColorIdList);
        ENGINE_FIELD(v, BSLevel);
        ENGINE_FIELD(v, BS_Time);
        ENGINE_FIELD(v, BS_Rate);
        ENGINE_FIELD(v, PlayerName);
        ENGINE_FIELD(v, PlayerId);
        ENGINE_FIELD(v, PlayerId_Quick);
        ENGINE_FIELD(v, SetBestScoreFlag);
        ENGINE_FIELD(v, SoundSEVol);
        ENGINE_FIELD(v, SoundBGMVol);
        ENGINE_FIELD(v, MedalArray);
        ENGINE_FIELD(v, OnSkinArray);
        ENGINE_FIELD(v, PlayCount);
        ENGINE_FIELD(v, TutorialEnd);
        ENGINE_FIELD(v, FirstSetName);
        ENGINE_FIELD(v, EffectSkinId);
        ENGINE_FIELD(v, EffectArray);
        ENGINE_FIELD(v, Coin);
        ENGINE_FIELD(v, MedalGetCoinArray);
        ENGINE_FIELD(v, ReviewCall);
        ENGINE_FIELD(v, BS_Time_Quick);
        ENGINE_FIELD(v, BS_Rate_Quick);
        ENGINE_FIELD(v, SelectMode);
        ENGINE_FIELD(v, Quick_5MinCount);
        ENGINE_FIELD(v, PuzzleClearArray);
    }

    bool operator==(const PlayerData&) const = default;
};
