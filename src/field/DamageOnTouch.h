// The damage part of shots, explosions and bombs: colours, damage, hit mode, and the list that lets piercing parts hit each target once or at intervals.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "audio/SoundEnum.h"
#include "effects/EffectKeys.h"
#include "field/BulletColors.h"
#include "field/FieldGameObject.h"
#include "field/HitClass.h"

class BaseEnemy;

// The enemy side decides what a contact means (BaseEnemy::hitCol); this side keeps the
// targets already hit and reacts with hitOrder, hitOrder_None or hitOrder_Change.
class DamageOnTouch : public FieldGameObject {
    ENGINE_COMPONENT(DamageOnTouch)

    enum class HitTypes : std::int32_t {
        // Removed at its first contact with an enemy.
        One = 0,
        // Passes through; hits each target once.
        Pierce = 1,
        // Passes through; hits each target again every hitFrameInterval seconds.
        Multi = 2,
    };

    // Restored into Damage on every reuse.
    std::int32_t DefaultDamage = 1;
    std::int32_t Damage = 1;
    // Entries are added through setHitObj, which keeps the list's key filter.
    std::vector<HitClass> hitList;
    // Seconds of game time after which a Multi part may hit the same target again.
    float hitFrameInterval = 1.0f;
    HitClass noneHitClass;
    SoundEnum HitSE = SoundEnum::None;
    EffectKeys EffectKey = EffectKeys::None;
    HitTypes _HitType = HitTypes::One;
    // One or two colours.
    std::vector<BulletColors> _Colors;
    // A mixed shot: never takes the change path.
    bool MixingColorFlag = false;
    // This part has already changed an enemy since it was last reset.
    bool ChangeComplate = false;

    virtual void init() {}
    virtual void reset();
    // Ages the hit list and drops entries older than hitFrameInterval (Multi only).
    virtual void updatePierce();
    // Damage was dealt to `hitObj`.
    virtual void hitOrder(engine::GameObject& hitObj, engine::Vector3 hitPosition);
    // `hitObj` shares no colour with this part.
    virtual void hitOrder_None(engine::GameObject& hitObj, engine::Vector3 hitPosition);
    // This single-colour part met a single-colour enemy of another colour.
    virtual void hitOrder_Change(BaseEnemy& enemy, engine::GameObject& hitObj, engine::Vector3 hitPosition);

    // True when no entry of hitList names this use of the target: it may be hit.
    bool searchIgnore(const FieldGameObject& target) const;
    void setHitObj(FieldGameObject& target);
    // The same by serial alone (at most HitSerial::kCapacity characters, as every serial is).
    bool searchIgnore(std::string_view targetSerial) const;
    void setHitObj(std::string_view targetSerial, engine::GameObject& obj);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The entries hitList has room for from the start.
    std::size_t TargetRoom() const;
    void releaseHits();
    // Drops the entries whose target is gone or has moved on to another use (for an entry that
    // knows its target, also one that has left the field, which comes back only as another use):
    // no object takes a serial again (it counts the uses), so they can never match. A full list
    // does this before it grows, so it grows only for targets still standing.
    void dropMovedOnHits();

    // Entries go through here, which marks their key in the filter. `target` is the target's part
    // when the entry is made from it, null for a serial alone.
    void addHit(engine::GameObject& obj, std::string_view targetSerial, std::uint64_t key, FieldGameObject* target);

    // One bit for each key held by an entry, the bit picked by a hash of the key: a key whose bit
    // is clear is in no entry, which is the answer almost every look gets (a piercing part's list
    // holds dozens of targets already passed), so those looks skip the walk. Built anew whenever
    // entries go, so it never holds more bits than the entries need.
    using KeyFilter = std::array<std::uint64_t, 8>;
    static std::size_t FilterBit(std::uint64_t key) { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 55); }
    bool filterHolds(std::uint64_t key) const {
        const std::size_t bit = FilterBit(key);
        return (keyFilter_[bit / 64] >> (bit % 64)) & 1u;
    }
    void filterAdd(std::uint64_t key) {
        const std::size_t bit = FilterBit(key);
        keyFilter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    void rebuildFilter();

    static constexpr std::size_t kFirstDrop = 16;
    // The length at which the list next drops its moved-on entries.
    std::size_t nextDrop_ = kFirstDrop;
    KeyFilter keyFilter_{};
};

template <>
struct engine::EnumTraits<DamageOnTouch::HitTypes> {
    static const EnumInfo& Info() {
        static constexpr EnumValue values[] = {{"One", 0}, {"Pierce", 1}, {"Multi", 2}};
        static constexpr EnumInfo info{"HitTypes", values};
        return info;
    }
};
