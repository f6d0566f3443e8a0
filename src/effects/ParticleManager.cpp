/*
 * Keeps one live copy of each effect template and replays it by moving it and restarting its
 * particle systems. Requests go into two queues, one of effect keys and one of numbers standing
 * for kill burst names, and Update drains both through DrainQueue, which starts a key once and
 * leaves its repeats waiting. Instances must be registered first, by init for the keyed effects
 * and default bursts and by SetSkinEffect for the other skins; a drained request without an
 * instance is recorded in played_ but shows nothing. Both drains share startedFlags_, so it must
 * be all clear between them.
 */
#include "effects/ParticleManager.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "audio/SoundManager.h"
#include "core/RunJournal.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/MainManager_Game.h"
#include "game/SceneServices.h"
#include "save/PlayerData.h"
#include "save/Takeover.h"

namespace {

struct SkinInfo {
    std::string_view suffix;
    SoundEnum killSound;
};

// Indexed by skin id; skin 0 is the default burst under the bare base names.
constexpr SkinInfo kSkins[] = {
    {"", SoundEnum::SE_EnemyKill},
    {"Snow", SoundEnum::SE_Enemy_Kill_Snow},
    {"Star", SoundEnum::SE_Enemy_Kill_Star},
    {"Bubble", SoundEnum::SE_Enemy_Kill_Bubble},
    {"Triangle", SoundEnum::SE_Enemy_Kill_Triangle},
    {"Halloween", SoundEnum::SE_Enemy_Kill_Halloween},
    {"Heart", SoundEnum::SE_Enemy_Kill_Heart},
    {"Explode", SoundEnum::SE_Enemy_Kill_Explode},
    {"Glow", SoundEnum::SE_Enemy_Kill_Glow},
    {"Ring", SoundEnum::SE_Enemy_Kill_Ring},
    {"Night", SoundEnum::SE_Enemy_Kill_Night},
    {"Leaf", SoundEnum::SE_Enemy_Kill_Glow},
    {"Pinwheel", SoundEnum::SE_Enemy_Kill_Night},
    {"Meteor", SoundEnum::SE_Enemy_Kill_Explode},
    {"PixelNova", SoundEnum::SE_Nova},
    {"PixelPFW", SoundEnum::SE_FW},
    {"PixelPSY", SoundEnum::SE_SY},
};
// Seventeen entries, so valid skin ids run from 0 to 16. A new skin needs a row here and an array
// at the same index in SkinArray, whose bounds check uses this count.
constexpr int kSkinCount = static_cast<int>(std::size(kSkins));

// The position in this list pairs a base name with its template in each skin's array and with its
// label in killLabelList, so the order must match the templates'.
const char* const kKillBaseNames[] = {"EnemyKill_R",  "EnemyKill_B",  "EnemyKill_G",
                                      "EnemyKill_RB", "EnemyKill_RG", "EnemyKill_BG"};

constexpr std::size_t kQueueCapacity = ParticleManager::kQueueCapacity;

// Room for a flag for every effect key (the highest is 90).
constexpr std::size_t kKeySlots = 128;

// Walks the entries queued at the start: each key starts once, its later entries stay queued in order
// for the following frames. A key whose slot is below flags.size() is known to have started by its
// flag (all clear between walks); any other is compared with the keys without one that started.
template <class Key, class Slot, class Play>
void DrainQueue(std::vector<Key>& keys, std::vector<engine::Vector3>& positions, std::vector<std::uint8_t>& flags,
                Slot slot, Play play) {
    // Fixes the span of this walk and keeps it within the two local arrays, which gain at most one
    // entry per step.
    const std::size_t n = std::min(keys.size(), kQueueCapacity);
    if (n == 0) return;
    std::array<std::uint32_t, kQueueCapacity> flagged;
    std::array<Key, kQueueCapacity> unflagged;
    std::size_t flaggedCount = 0, unflaggedCount = 0, kept = 0;
    // Example: A, B, A, A starts A and B and leaves A, A; the next walk starts one A, and the walk
    // after it the last.
    for (std::size_t i = 0; i < n; ++i) {
        const Key key = keys[i];
        const std::size_t s = slot(key);
        bool first = false;
        if (s < flags.size()) {
            first = flags[s] == 0;
            if (first) {
                // Set before play runs, and undone below by slot number, which stays valid if play
                // makes flags grow.
                flags[s] = 1;
                flagged[flaggedCount++] = static_cast<std::uint32_t>(s);
            }
        } else {
            const auto end = unflagged.begin() + static_cast<std::ptrdiff_t>(unflaggedCount);
            first = std::find(unflagged.begin(), end, key) == end;
            if (first) unflagged[unflaggedCount++] = key;
        }
        if (first) {
            play(key, positions[i]);
        } else {
            // Moves a waiting entry down to the front. kept never exceeds i, so no unread entry is
            // overwritten.
            keys[kept] = key;
            positions[kept] = positions[i];
            ++kept;
        }
    }
    // Clears the slots this walk set instead of wiping the whole vector. The other queue uses the
    // same flags with its own meaning for a slot, so one left set would hold back an unrelated
    // effect.
    for (std::size_t k = 0; k < flaggedCount; ++k) flags[flagged[k]] = 0;
    // Entries queued while playing (none today) stay behind the waiting ones.
    keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(kept), keys.begin() + static_cast<std::ptrdiff_t>(n));
    positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(kept),
                    positions.begin() + static_cast<std::ptrdiff_t>(n));
}

// Six bursts for each skin, and room for more.
constexpr std::size_t kKillNamesReserve = 128;

using SceneServices::PlaySE;

}  // namespace

// The copy gets no closing zero; size_ marks the end, so read it through View.
EffectName::EffectName(std::string_view text) {
    size_ = static_cast<std::uint8_t>(std::min(text.size(), kCapacity));
    std::memcpy(text_.data(), text.data(), size_);
}

// Returning data() as a C string works because every suffix is a view of a whole string literal,
// which ends in a zero.
const char* ParticleManager::SkinSuffix(int skinId) {
    return skinId >= 1 && skinId < kSkinCount ? kSkins[skinId].suffix.data() : "";
}

const std::vector<engine::Ref<engine::GameObject>>* ParticleManager::SkinArray(int skinId) const {
    const std::vector<engine::Ref<engine::GameObject>>* arrays[] = {
        &EnemyKillArray,          &EnemyKillArray_Snow,   &EnemyKillArray_Star,    &EnemyKillArray_Bubble,
        &EnemyKillArray_Triangle, &EnemyKillArray_Halloween, &EnemyKillArray_Heart, &EnemyKillArray_Explode,
        &EnemyKillArray_Glow,     &EnemyKillArray_Ring,   &EnemyKillArray_Night,   &EnemyKillArray_Leaf,
        &EnemyKillArray_Pinwheel, &EnemyKillArray_Meteor, &EnemyKillArray_Nova,    &EnemyKillArray_PFW,
        &EnemyKillArray_PSY,
    };
    return skinId >= 0 && skinId < kSkinCount ? arrays[skinId] : nullptr;
}

void ParticleManager::init() {
    Register();
    ParticleList.clear();
    KillParticleList.clear();
    killLabelList.clear();
    // The trailing underscore lets SetSkinEffect append a suffix: EnemyKill_R_ and Snow give
    // EnemyKill_R_Snow, the name EmitKillEffect composes.
    for (const char* base : kKillBaseNames) killLabelList.push_back(std::string(base) + "_");
    if (!initFlag && !DestroyFlag) {
        const std::pair<EffectKeys, engine::Ref<engine::GameObject>*> keyed[] = {
            {EffectKeys::ColorHit_Default, &ColorHit_Default},   {EffectKeys::ColorHit_Red, &ColorHit_Red},
            {EffectKeys::ColorHit_Green, &ColorHit_Green},       {EffectKeys::TouchBullet_Red, &TouchBullet_Red},
            {EffectKeys::TouchBullet_Green, &TouchBullet_Green}, {EffectKeys::TouchBullet_Blue, &TouchBullet_Blue},
            {EffectKeys::Fusion_Purple, &Fusion_Purple},         {EffectKeys::Fusion_Yellow, &Fusion_Yellow},
            {EffectKeys::Fusion_LightBlue, &Fusion_LightBlue},   {EffectKeys::Fusion_White, &Fusion_White},
            {EffectKeys::HideTurret_Yellow, &HideTurret_Yellow}, {EffectKeys::ColorHit_Yellow, &ColorHit_Yellow},
            {EffectKeys::ColorHit_Blue_Bad, &ColorHit_Blue_Bad}, {EffectKeys::ColorHit_Green_Bad, &ColorHit_Green_Bad},
            {EffectKeys::ColorHit_Red_Bad, &ColorHit_Red_Bad},   {EffectKeys::Hit_PlayerLine, &Hit_PlayerLine},
            {EffectKeys::Fusion_Rainbow, &Fusion_Rainbow},       {EffectKeys::Fusion_Red, &Fusion_Red},
            {EffectKeys::Fusion_Green, &Fusion_Green},           {EffectKeys::Fusion_Blue, &Fusion_Blue},
            {EffectKeys::EXP, &EXP},                             {EffectKeys::EXY, &EXY},
            {EffectKeys::EXL, &EXL},
        };
        for (const auto& [key, templateObj] : keyed) SetParticle(key, *templateObj);
        // A template list shorter than six passes null for the rest, which SetKillParticle
        // ignores.
        for (std::size_t i = 0; i < std::size(kKillBaseNames); ++i)
            SetKillParticle(kKillBaseNames[i], i < EnemyKillArray.size() ? EnemyKillArray[i] : nullptr);
        SetParticle(EffectKeys::TouchEffect, TouchEffect);
        initFlag = true;
    }
    FlameKeyList.clear();
    FlamePositionList.clear();
    FlameKeyList_Kill.clear();
    FlamePositionList_Kill.clear();
    FlameKeyList.reserve(kQueueCapacity);
    FlamePositionList.reserve(kQueueCapacity);
    FlameKeyList_Kill.reserve(kQueueCapacity);
    FlamePositionList_Kill.reserve(kQueueCapacity);
    // Grown but not shrunk: KillIdOf may already have made it longer for names that keep their
    // numbers.
    if (startedFlags_.size() < kKeySlots) startedFlags_.resize(kKeySlots);
    // Room for the names of every skin's bursts.
    killNames_.reserve(kKillNamesReserve);
}

// Parents the copy to the manager and caches its particle systems under its address, so
// PlayInstance need not search the object at each play.
engine::GameObject* ParticleManager::CreateInstance(const engine::GameObject& templateObj) {
    engine::GameObject& instance = engine::Instantiate(templateObj, &GetTransform());
    instance.GetTransform().SetLocalPosition({});
    std::vector<engine::ParticleSystem*> found;
    instance.GetComponentsInChildren(found, true);
    auto& systems = systems_[&instance];
    // The address may have belonged to an earlier, destroyed instance, whose layers must not be
    // mixed with this one's.
    systems.clear();
    for (engine::ParticleSystem* system : found) {
        // An instance waits at the origin until its first emission.
        system->Stop();
        system->Clear();
        // The flash layer's full look is read here, before PlayInstance has called Prepare on this
        // system.
        systems.push_back({system, FlashLayer::Is(*system), FlashLayer::Of(*system)});
    }
    ParticleObj = &instance;
    return &instance;
}

void ParticleManager::SetParticle(EffectKeys key, const engine::Ref<engine::GameObject>& templateObj, bool) {
    // An effect without a template still takes part in the queue: its plays are recorded, nothing is shown.
    if (!templateObj) return;
    ParticleList[key] = CreateInstance(*templateObj);
}

void ParticleManager::SetKillParticle(const std::string& key, const engine::Ref<engine::GameObject>& templateObj,
                                      bool) {
    if (!templateObj) return;
    // A longer name could not be played from the queue: SetStackKey_Kill refuses it by the same
    // test.
    if (!EffectName::Fits(key)) {
        engine::Log::Warning("kill burst name \"" + key + "\" is longer than " +
                             std::to_string(EffectName::kCapacity) + " characters; not registered");
        return;
    }
    KillParticleList[key] = CreateInstance(*templateObj);
}

engine::GameObject* ParticleManager::InstanceOf(EffectKeys key) const {
    auto it = ParticleList.find(key);
    return it != ParticleList.end() ? it->second.Get() : nullptr;
}

engine::GameObject* ParticleManager::KillInstanceOf(std::string_view name) const {
    auto it = KillParticleList.find(name);
    return it != KillParticleList.end() ? it->second.Get() : nullptr;
}

void ParticleManager::Emit(EffectKeys EffectKey, engine::Vector3 position, bool) {
    if (EffectKey == EffectKeys::None) return;
    SetStackKey(EffectKey, position);
}

// Both lists grow together, as an entry is a pair at one index. SetStackKey has checked the limit
// before this call.
void ParticleManager::Enqueue(EffectKeys tmpkey, engine::Vector3 position) {
    FlameKeyList.push_back(tmpkey);
    FlamePositionList.push_back(position);
}

void ParticleManager::SetStackKey_Kill(std::string_view tmpkey, engine::Vector3 position) {
    if (!EffectName::Fits(tmpkey)) {
        engine::Log::Warning("kill burst name \"" + std::string(tmpkey) + "\" is longer than " +
                             std::to_string(EffectName::kCapacity) + " characters; not played");
        return;
    }
    // Tested before KillIdOf, so a dropped request does not use up a number for a new name.
    if (FlameKeyList_Kill.size() >= kQueueCapacity) return;
    KillId id = 0;
    if (!KillIdOf(tmpkey, id)) return;
    FlameKeyList_Kill.push_back(id);
    FlamePositionList_Kill.push_back(position);
}

// A name's number is its index in killNames_. Names are appended and not removed here, so a number
// waiting in the queue keeps its meaning.
bool ParticleManager::KillIdOf(std::string_view name, KillId& id) {
    // A field knows a handful of names (six a skin); the search is over those.
    const std::size_t known = killNames_.size();
    std::size_t i = 0;
    while (i < known && killNames_[i].View() != name) ++i;
    if (i == known) {
        // Numbers run from 0 to 65535; with 65536 names known the next index would not fit in
        // KillId.
        if (known > std::numeric_limits<KillId>::max()) {
            engine::Log::Warning("kill burst \"" + std::string(name) + "\": too many kill burst names; not played");
            return false;
        }
        killNames_.push_back(EffectName(name));
        // Gives every number a flag, so DrainQueue need not compare kill bursts one by one: the
        // 129th name grows 128 flags to 129.
        if (startedFlags_.size() < killNames_.size()) startedFlags_.resize(killNames_.size());
    }
    id = static_cast<KillId>(i);
    return true;
}

// Preview mode wins over the saved record, and falls back to skin 0 if no Takeover exists, as does
// normal play without a record.
int ParticleManager::WantedSkin() const {
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (controller && controller->previewMode) return Takeover::instance ? Takeover::instance->PreviewEffectId : 0;
    if (const PlayerData* record = SceneServices::Record()) return record->EffectSkinId;
    return 0;
}

// Skin 0 queues the bare name; skins 1 to 16 add an underscore and their suffix; any other id
// queues the bare name without a sound.
void ParticleManager::EmitKillEffect(std::string_view killTopName, engine::Vector3 position) {
    const int skin = WantedSkin();
    if (skin == 0) {
        PlaySE(SoundEnum::SE_EnemyKill);
        PlaySE(SoundEnum::SE_Hit_Default);
        SetStackKey_Kill(killTopName, position);
    } else if (skin > 0 && skin < kSkinCount) {
        // Composed in place: a kill allocates nothing.
        std::array<char, EffectName::kCapacity + 1> text;
        const std::string_view suffix = kSkins[skin].suffix;
        // EnemyKill_RB with Halloween needs 12 + 1 + 9 = 22 characters.
        const std::size_t size = killTopName.size() + 1 + suffix.size();
        if (size > EffectName::kCapacity) {
            // SetStackKey_Kill refuses this name and logs it whole; the kill gets neither sounds
            // nor burst.
            SetStackKey_Kill(std::string(killTopName) + "_" + std::string(suffix), position);
            return;
        }
        // Requested before the queue is checked, so a kill whose burst is dropped still has its
        // sounds.
        PlaySE(kSkins[skin].killSound);
        PlaySE(SoundEnum::SE_Hit_Default);
        // A full queue would drop the burst: the name is not worth composing.
        if (FlameKeyList_Kill.size() >= kQueueCapacity) return;
        std::memcpy(text.data(), killTopName.data(), killTopName.size());
        text[killTopName.size()] = '_';
        std::memcpy(text.data() + killTopName.size() + 1, suffix.data(), suffix.size());
        const std::string_view name(text.data(), size);
        SetStackKey_Kill(name, position);
        // Snow and Star burst twice, in two consecutive frames.
        if (skin == 1 || skin == 2) SetStackKey_Kill(name, position);
    } else {
        SetStackKey_Kill(killTopName, position);
    }
}

// Moves first, then activates and plays, so the emission starts at the new place. A null instance,
// the case of an effect with no template, is left alone.
void ParticleManager::PlayInstance(engine::GameObject* instance, engine::Vector3 position) {
    if (!instance) return;
    instance->GetTransform().SetPosition(position);
    if (!instance->ActiveSelf()) instance->SetActive(true);
    auto it = systems_.find(instance);
    if (it == systems_.end()) return;
    // A restart: the particles of the last play stay where they were thrown (world-space effects), the new
    // emission starts here.
    for (const Layer& layer : it->second) {
        if (engine::ParticleSystem* system = layer.system.Get()) {
            // Stops flash layers too, so one that Prepare turns down emits nothing while the other
            // layers play.
            system->Stop();
            // With reduced motion a flash is softer, and skipped once three lit up within the last second.
            if (layer.flash && !layer.full.Prepare(*system)) continue;
            system->Play();
        }
    }
}

void ParticleManager::EmitParticle(EffectKeys EffectKey, engine::Vector3 position, bool) {
    if (EffectKey == EffectKeys::None) return;
    PlayInstance(InstanceOf(EffectKey), position);
    played_.push_back({EffectKey, {}, position, engine::Time::FrameCount()});
    RunJournal::Key("effect", EffectKey);
}

// Builds a skin's bursts the first time it is wanted and keeps them, so switching back costs only
// the lookup in LoadIdList.
void ParticleManager::SetSkinEffect() {
    const int wanted = WantedSkin();
    if (initFlag && SetEffectId == wanted) return;
    // SetEffectId is left as it is here: after skins 1, 2 and 1 again it still holds 2, the last
    // one built.
    if (std::find(LoadIdList.begin(), LoadIdList.end(), wanted) != LoadIdList.end()) return;
    LoadIdList.push_back(wanted);
    if (wanted >= 1 && wanted < kSkinCount) {
        const auto& array = *SkinArray(wanted);
        for (std::size_t i = 0; i < EnemyKillArray.size() && i < killLabelList.size(); ++i)
            SetKillParticle(killLabelList[i] + std::string(kSkins[wanted].suffix),
                            i < array.size() ? array[i] : nullptr);
    }
    SetEffectId = wanted;
}

void ParticleManager::Update() {
    // The touch ripple shows outside active play only.
    const MainManager_Game* controller = MainManager_Game::Instance.Get();
    // Queued ahead of the drains below, so the ripple can start in the frame of the touch.
    if ((!controller || controller->CURRENT_GAME_STATUS != GAME_STATUS::Active) &&
        engine::Input::GetMouseButtonDown(0))
        QueueTouchRipple();
    // Most frames queue nothing.
    if (!FlameKeyList.empty()) DrainKeys();
    if (!FlameKeyList_Kill.empty()) DrainKills();
}

void ParticleManager::QueueTouchRipple() {
    // 10 units in front of the main camera.
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::Vector2 p = engine::Input::MousePosition();
        // With the camera facing along z, the sum passed on below is (p.x, p.y, 10). Without a
        // main camera no ripple is queued.
        const engine::Vector3 forward = camera->Forward() * 10;
        SetStackKey(EffectKeys::TouchEffect, camera->ScreenToWorldPoint(engine::Vector3{p.x, p.y, 0} + forward));
    }
}

// Going through 32 unsigned bits, a negative key would become a huge slot beyond the flags: -1
// turns into 4294967295 and takes the comparing path.
void ParticleManager::DrainKeys() {
    // A key's value is its slot; one outside the flags (none of the game's) is compared instead.
    const auto slot = [](EffectKeys key) { return static_cast<std::size_t>(static_cast<std::uint32_t>(key)); };
    const auto play = [this](EffectKeys key, engine::Vector3 position) { EmitParticle(key, position); };
    DrainQueue(FlameKeyList, FlamePositionList, startedFlags_, slot, play);
}

// Slots are name numbers here, so number 3 and an effect key of value 3 use the same flag in turn;
// DrainQueue's clearing keeps them apart.
void ParticleManager::DrainKills() {
    const auto slot = [](KillId id) { return static_cast<std::size_t>(id); };
    const auto play = [this](KillId id, engine::Vector3 position) {
        // A copy: a burst queued while this one starts may add a name.
        const EffectName name = killNames_[id];
        // A name with no registered burst is played as nothing and leaves the queue.
        PlayInstance(KillInstanceOf(name.View()), position);
        // The key stays None and the name identifies the burst; both records are written even when
        // no instance was found.
        played_.push_back({EffectKeys::None, name, position, engine::Time::FrameCount()});
        engine::Journal::Event("effect", {{"key", name.View()}});
    };
    DrainQueue(FlameKeyList_Kill, FlamePositionList_Kill, startedFlags_, slot, play);
}

// Exposes the templates alone; queues, live instances and skin bookkeeping are built while
// running.
void ParticleManager::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, ColorHit_Default);
    ENGINE_FIELD(v, ColorHit_Red);
    ENGINE_FIELD(v, ColorHit_Green);
    ENGINE_FIELD(v, ColorHit_Blue_Bad);
    ENGINE_FIELD(v, ColorHit_Green_Bad);
    ENGINE_FIELD(v, ColorHit_Red_Bad);
    ENGINE_FIELD(v, TouchBullet_Red);
    ENGINE_FIELD(v, TouchBullet_Green);
    ENGINE_FIELD(v, TouchBullet_Blue);
    ENGINE_FIELD(v, Fusion_Purple);
    ENGINE_FIELD(v, Fusion_Yellow);
    ENGINE_FIELD(v, Fusion_LightBlue);
    ENGINE_FIELD(v, Fusion_Rainbow);
    ENGINE_FIELD(v, Fusion_White);
    ENGINE_FIELD(v, Fusion_Red);
    ENGINE_FIELD(v, Fusion_Blue);
    ENGINE_FIELD(v, Fusion_Green);
    ENGINE_FIELD(v, HideTurret_Yellow);
    ENGINE_FIELD(v, ColorHit_Yellow);
    ENGINE_FIELD(v, Hit_PlayerLine);
    ENGINE_FIELD(v, TouchEffect);
    ENGINE_FIELD(v, EXP);
    ENGINE_FIELD(v, EXY);
    ENGINE_FIELD(v, EXL);
    ENGINE_FIELD(v, SoulHit_Default);
    ENGINE_FIELD(v, SoulHit_Fire);
    ENGINE_FIELD(v, SoulHit_Dark);
    ENGINE_FIELD(v, SoulHit_Lightning);
    ENGINE_FIELD(v, GetCoin_Particle);
    ENGINE_FIELD(v, EnemyKillArray);
    ENGINE_FIELD(v, EnemyKillArray_Snow);
    ENGINE_FIELD(v, EnemyKillArray_Star);
    ENGINE_FIELD(v, EnemyKillArray_Bubble);
    ENGINE_FIELD(v, EnemyKillArray_Triangle);
    ENGINE_FIELD(v, EnemyKillArray_Halloween);
    ENGINE_FIELD(v, EnemyKillArray_Heart);
    ENGINE_FIELD(v, EnemyKillArray_Explode);
    ENGINE_FIELD(v, EnemyKillArray_Glow);
    ENGINE_FIELD(v, EnemyKillArray_Ring);
    ENGINE_FIELD(v, EnemyKillArray_Night);
    ENGINE_FIELD(v, EnemyKillArray_Leaf);
    ENGINE_FIELD(v, EnemyKillArray_Pinwheel);
    ENGINE_FIELD(v, EnemyKillArray_Meteor);
    ENGINE_FIELD(v, EnemyKillArray_Nova);
    ENGINE_FIELD(v, EnemyKillArray_PFW);
    ENGINE_FIELD(v, EnemyKillArray_PSY);
}
