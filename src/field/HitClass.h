// One target a damage part has hit: the target's object, the seconds since the hit and the target's serial at the time.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/OstraMaker2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "field/FieldGameObject.h"

// A serial held in place rather than on the heap: every serial a field object writes fits
// (OstraMaker2D::LongestSerial characters), so a hit copies a few bytes and allocates nothing.
class HitSerial {
public:
    static constexpr std::size_t kCapacity = Ostra::Utility::OstraMaker2D::LongestSerial;

    HitSerial() = default;
    HitSerial(std::string_view text) { Assign(text); }

    // Holds `text`; a text longer than any serial is logged and cut to its first kCapacity characters.
    void Assign(std::string_view text) {
        if (text.size() > kCapacity) [[unlikely]]
            text = TooLong(text);
        size_ = static_cast<std::uint8_t>(text.size());
        std::memcpy(chars_.data(), text.data(), size_);
    }
    std::string_view View() const { return {chars_.data(), size_}; }
    operator std::string_view() const { return View(); }
    bool operator==(std::string_view text) const { return View() == text; }

private:
    // Logs the text and gives the part that is kept.
    [[gnu::cold, gnu::noinline]] static std::string_view TooLong(std::string_view text) {
        engine::Log::Error("識別子が長すぎるため先頭だけを記録します: " + std::string(text));
        return text.substr(0, kCapacity);
    }

    std::array<char, kCapacity> chars_{};
    std::uint8_t size_ = 0;
};

class HitClass {
public:
    HitClass() = default;
    // Kept by entries made from a serial alone: no target's key matches it.
    static constexpr std::uint64_t kNoKey = ~std::uint64_t{0};

    HitClass(engine::Ref<engine::GameObject> tmpObj, float frame, HitSerial tmpserial)
        : Obj(tmpObj), hitFrame(frame), serial(tmpserial) {}

    engine::Ref<engine::GameObject> Obj;
    // Seconds of game time since the hit was registered (counted only for Multi shots).
    float hitFrame = 0;
    HitSerial serial;
    // The target and its FieldGameObject::serialKey at the time (not saved: a reused part starts
    // with an empty list).
    engine::Ref<FieldGameObject> target;
    std::uint64_t serialKey = kNoKey;

    // The target has left the field since the hit (gone, inactive, or back as a new use): no later
    // contact can match this entry.
    bool TargetLeft() const {
        const FieldGameObject* t = target.Get();
        return !t || t->serialKey != serialKey || !t->GetGameObject().ActiveInHierarchy();
    }

    void Reflect(engine::FieldVisitor& v) {
        ENGINE_FIELD(v, Obj);
        ENGINE_FIELD(v, hitFrame);
        // Read and written as text, as a serial always was.
        std::string text(serial.View());
        engine::Visit(v, "serial", text);
        serial.Assign(text);
    }
};
