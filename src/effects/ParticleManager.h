// Plays every particle effect: one live instance per effect, moved and restarted on each emission, with requests queued and drained so any one effect starts at most once per frame; a bounded journal records the last plays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/PersistentSingleton.h"
#include "effects/EffectKeys.h"
#include "effects/FlashBudget.h"
#include "engine/core/GameObject.h"

namespace engine {
class ParticleSystem;
}

// A kill burst's name held in place, so that queueing and playing a burst allocates nothing.
class EffectName {
public:
    static constexpr std::size_t kCapacity = 47;

    EffectName() = default;
    // Names longer than kCapacity are cut; Fits tells beforehand.
    EffectName(std::string_view text);
    static bool Fits(std::string_view text) { return text.size() <= kCapacity; }

    std::string_view View() const { return {text_.data(), size_}; }
    std::string Str() const { return std::string(View()); }
    bool empty() const { return size_ == 0; }

    friend bool operator==(const EffectName& a, const EffectName& b) { return a.View() == b.View(); }
    friend bool operator==(const EffectName& a, std::string_view b) { return a.View() == b; }

private:
    std::array<char, kCapacity> text_{};
    std::uint8_t size_ = 0;
};

// The last N entries pushed, oldest first; pushing onto a full ring drops the oldest. Never allocates.
template <class T, std::size_t N>
class EffectJournal {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        const_iterator() = default;
        const_iterator(const EffectJournal* ring, std::size_t i) : ring_(ring), i_(i) {}
        reference operator*() const { return (*ring_)[i_]; }
        pointer operator->() const { return &(*ring_)[i_]; }
        reference operator[](difference_type n) const { return (*ring_)[i_ + static_cast<std::size_t>(n)]; }
        const_iterator& operator++() { ++i_; return *this; }
        const_iterator operator++(int) { const_iterator old = *this; ++i_; return old; }
        const_iterator& operator--() { --i_; return *this; }
        const_iterator operator--(int) { const_iterator old = *this; --i_; return old; }
        const_iterator& operator+=(difference_type n) { i_ += static_cast<std::size_t>(n); return *this; }
        const_iterator& operator-=(difference_type n) { i_ -= static_cast<std::size_t>(n); return *this; }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.i_ <=> b.i_; }

    private:
        const EffectJournal* ring_ = nullptr;
        std::size_t i_ = 0;
    };

    static constexpr std::size_t capacity() { return N; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T& operator[](std::size_t i) const { return items_[(start_ + i) % N]; }
    const T& back() const { return (*this)[size_ - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }
    void push_back(const T& item) {
        if (size_ < N) {
            items_[(start_ + size_++) % N] = item;
        } else {
            items_[start_] = item;
            start_ = (start_ + 1) % N;
        }
    }
    void clear() { start_ = size_ = 0; }

private:
    std::array<T, N> items_{};
    std::size_t start_ = 0;
    std::size_t size_ = 0;
};

class ParticleManager : public PersistentSingleton<ParticleManager> {
    ENGINE_COMPONENT(ParticleManager)

    // One effect start, in the order they happened; tests and the autoplayer read it.
    struct PlayedEffect {
        EffectKeys key = EffectKeys::None;
        // Set for kill bursts (their key stays None).
        EffectName killName;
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
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> KillParticleList;
    std::vector<std::string> killLabelList;
    bool initFlag = false;
    engine::Ref<engine::GameObject> ParticleObj;
    // The skin loaded last, and every skin whose bursts exist.
    std::int32_t SetEffectId = 0;
    std::vector<std::int32_t> LoadIdList;
    // The per-frame queues; the two lists of a pair always have the same length.
    std::vector<EffectKeys> FlameKeyList;
    std::vector<engine::Vector3> FlamePositionList;
    // Kill bursts wait by the number of their name (KillName gives it back), so that the queue holds
    // and compares small numbers.
    using KillId = std::uint16_t;
    std::vector<KillId> FlameKeyList_Kill;
    std::vector<engine::Vector3> FlamePositionList_Kill;

    void init();
    // Queues the key unless it is None; the flag has no effect.
    void Emit(EffectKeys EffectKey, engine::Vector3 position, bool EmitParticleFlag = false);
    // Most requests a queue holds, reserved at load: a crowded field asks for more effects than start
    // (one per key a frame), and the requests beyond this are dropped rather than kept waiting without end.
    static constexpr std::size_t kQueueCapacity = 256;
    // Checked here, before any call: in a crowded frame most requests meet a full queue.
    void SetStackKey(EffectKeys tmpkey, engine::Vector3 position) {
        if (FlameKeyList.size() < kQueueCapacity) Enqueue(tmpkey, position);
    }
    // A name longer than EffectName::kCapacity is refused with a warning.
    void SetStackKey_Kill(std::string_view tmpkey, engine::Vector3 position);
    // Plays the current skin's kill sounds and queues its burst for `killTopName` ("EnemyKill_R" ...).
    void EmitKillEffect(std::string_view killTopName, engine::Vector3 position);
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

    // The last plays, oldest first.
    using Journal = EffectJournal<PlayedEffect, 256>;
    const Journal& Played() const { return played_; }
    // The live instance of a key or of a kill name; null when none is registered.
    engine::GameObject* InstanceOf(EffectKeys key) const;
    engine::GameObject* KillInstanceOf(std::string_view name) const;
    void ClearPlayed() { played_.clear(); }
    // The name of a queued kill burst.
    std::string_view KillName(KillId id) const { return killNames_[id].View(); }

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override {}
    void OnEnable() override { init(); }
    // The per-frame drain.
    void Update() override;

private:
    // The skin equipped, or the previewed one in the preview scene.
    int WantedSkin() const;
    void QueueTouchRipple();
    void DrainKeys();
    void DrainKills();
    void PlayInstance(engine::GameObject* instance, engine::Vector3 position);
    void Enqueue(EffectKeys key, engine::Vector3 position);
    // The number of a kill burst's name, given out the first time the name is queued; false once
    // every number is taken.
    bool KillIdOf(std::string_view name, KillId& id);
    // Makes a stopped instance of the template under the manager and notes its particle systems.
    engine::GameObject* CreateInstance(const engine::GameObject& templateObj);

    Journal played_;
    // Every kill burst name queued since the manager was made, by its number.
    std::vector<EffectName> killNames_;
    // A flag for each effect key and kill burst name, set while a drain has started it; clear between drains.
    std::vector<std::uint8_t> startedFlags_;
    // The particle systems of each live instance, found once when it is made; a flash layer keeps its full look.
    struct Layer {
        engine::Ref<engine::ParticleSystem> system;
        bool flash = false;
        FlashLayer full;
    };
    std::map<const engine::GameObject*, std::vector<Layer>> systems_;
};
