// Plays every particle effect: one live instance per effect, moved and restarted on each emission, with requests queued and drained so any one effect starts at most once per frame. A stand-in until particle systems land: it records what it played.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/PersistentSingleton.h"
#include "effects/EffectKeys.h"
#include "engine/core/GameObject.h"

class ParticleManager : public PersistentSingleton<ParticleManager> {
    ENGINE_COMPONENT(ParticleManager)

    // One effect start, in the order they happened; tests and the autoplayer read it.
    struct PlayedEffect {
        EffectKeys key = EffectKeys::None;
        // Set for kill bursts (their key stays None).
        std::string killName;
        engine::Vector3 position;
        std::int64_t frame = 0;
    };

    // Effect templates, one per key of the same name.
    engine::Ref<engine::GameObject> ColorHit_Default, ColorHit_Red, ColorHit_Green, ColorHit_Blue_Bad,
        ColorHit_Green_Bad, ColorHit_Red_Bad, TouchBullet_Red, TouchBullet_Green, TouchBullet_Blue, Fusion_Purple,
        Fusion_Yellow, Fusion_LightBlue, Fusion_Rainbow, Fusion_White, Fusion_Red, Fusion_Blue, Fusion_Green,
        HideTurret_Yellow, ColorHit_Yellow, Hit_PlayerLine, TouchEffect, EXP, EXY, EXL;
    // Never registered.
    engine::Ref<engine::GameObject> SoulHit_Default, SoulHit_Fire, SoulHit_Dark, SoulHit_Lightning, GetCoin_Particle;
    // Kill burst templates per skin, six each in the colour order R, B, G, RB, RG, BG.
    std::vector<engine::Ref<engine::GameObject>> EnemyKillArray, EnemyKillArray_Snow, EnemyKillArray_Star,
        EnemyKillArray_Bubble, EnemyKillArray_Triangle, EnemyKillArray_Halloween, EnemyKillArray_Heart,
        EnemyKillArray_Explode, EnemyKillArray_Glow, EnemyKillArray_Ring, EnemyKillArray_Night, EnemyKillArray_Leaf,
        EnemyKillArray_Pinwheel, EnemyKillArray_Meteor, EnemyKillArray_Nova, EnemyKillArray_PFW, EnemyKillArray_PSY;

    // The live instances, children of the manager's object.
    std::map<EffectKeys, engine::Ref<engine::GameObject>> ParticleList;
    std::map<std::string, engine::Ref<engine::GameObject>> KillParticleList;
    std::vector<std::string> killLabelList;
    bool initFlag = false;
    engine::Ref<engine::GameObject> ParticleObj;
    // The skin loaded last, and every skin whose bursts exist.
    std::int32_t SetEffectId = 0;
    std::vector<std::int32_t> LoadIdList;
    // The per-frame queues; the two lists of a pair always have the same length.
    std::vector<EffectKeys> FlameKeyList;
    std::vector<engine::Vector3> FlamePositionList;
    std::vector<std::string> FlameKeyList_Kill;
    std::vector<engine::Vector3> FlamePositionList_Kill;

    void init();
    // Queues the key unless it is None; the flag has no effect.
    void Emit(EffectKeys EffectKey, engine::Vector3 position, bool EmitParticleFlag = false);
    void SetStackKey(EffectKeys tmpkey, engine::Vector3 position);
    void SetStackKey_Kill(const std::string& tmpkey, engine::Vector3 position);
    // Plays the current skin's kill sounds and queues its burst for `killTopName` ("EnemyKill_R" ...).
    void EmitKillEffect(const std::string& killTopName, engine::Vector3 position);
    // Starts the key's effect at once, bypassing the queue.
    void EmitParticle(EffectKeys EffectKey, engine::Vector3 position, bool EmitParticleFlag = false);
    // Makes sure the bursts of the equipped (or previewed) skin exist.
    void SetSkinEffect();
    void SetParticle(EffectKeys key, const engine::Ref<engine::GameObject>& templateObj, bool updateObj = false);
    void SetKillParticle(const std::string& key, const engine::Ref<engine::GameObject>& templateObj,
                         bool updateObj = false);

    // The skin name suffix ("Snow" ...) of skins 1 to 16; empty otherwise.
    static const char* SkinSuffix(int skinId);
    // The burst templates of a skin (0 is the default burst), or null outside 0 to 16.
    const std::vector<engine::Ref<engine::GameObject>>* SkinArray(int skinId) const;

    const std::vector<PlayedEffect>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override {}
    void OnEnable() override { init(); }
    // The per-frame drain.
    void Update() override;

private:
    // The skin equipped, or the previewed one in the preview scene.
    int WantedSkin() const;
    void DrainKeys();
    void DrainKills();
    void PlayInstance(engine::GameObject* instance, engine::Vector3 position);

    std::vector<PlayedEffect> played_;
};
