#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNode.h"

namespace engine {
namespace {

using detail::TweenNode;

// Frame deltas are floats; a second of 1/60 s frames may add up a hair short of 1.
constexpr double kEpsilon = 1e-6;

// Unique in the process, like object ids, so a handle kept past its world never finds a tween of a later one.
std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
}

// A copy, so a callback may replace or drop its own tween's callbacks while it runs.
void Call(const std::function<void()>& callback) {
    if (!callback) return;
    std::function<void()> copy = callback;
    copy();
}

bool Targets(const TweenNode& node, const Object* target) {
    if (!node.hasTarget) return false;
    const Object* own = node.target.GetObject();
    if (!own) return false;
    if (own == target) return true;
    const auto* component = dynamic_cast<const Component*>(own);
    return component && static_cast<const Object*>(&component->GetGameObject()) == target;
}

}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenRef TweenManager::Adopt(std::unique_ptr<TweenNode> node) {
    node->id = NextId();
    node->createdFrame = Time::FrameCount();
    node->delayLeft = node->delay;
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    node->slot = slot;
    order_.push_back(node.get());
    const std::uint64_t id = node->id;
    slots_[slot].node = std::move(node);
    return TweenRef(slot, id);
}

TweenNode* TweenManager::Find(std::uint32_t slot, std::uint64_t id) const {
    if (slot >= slots_.size()) return nullptr;
    TweenNode* node = slots_[slot].node.get();
    return node && node->id == id ? node : nullptr;
}

void TweenManager::Update() {
    const std::int64_t frame = Time::FrameCount();
    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    // Tweens made by callbacks during this pass wait for the next frame.
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenNode& node = *order_[i];
        if (node.dead || node.parent || node.paused || node.createdFrame == frame) continue;
        if (node.TargetGone()) {
            node.dead = true;
            continue;
        }
        node.begun = true;
        double dt = node.unscaled ? unscaled : scaled;
        if (node.delayLeft > 0) {
            node.delayLeft -= dt;
            if (node.delayLeft > kEpsilon) continue;
            dt = std::max(0.0, -node.delayLeft);
            node.delayLeft = 0;
        }
        node.elapsed += dt;
        const double full = node.FullDuration();
        const bool done = node.elapsed + kEpsilon >= full;
        if (done) node.elapsed = full;
        node.Goto(node.elapsed, false);
        if (done && !node.dead) {
            node.dead = true;
            Call(node.onComplete);
        }
    }
    Sweep();
}

void TweenManager::Kill(TweenNode& node, bool complete) {
    if (node.parent) {
        Log::Warning("a tween inside a sequence is killed only with its sequence");
        return;
    }
    if (node.dead || node.completing) return;
    if (!complete || node.TargetGone()) {
        node.dead = true;
        return;
    }
    node.completing = true;
    node.begun = true;
    node.delayLeft = 0;
    node.elapsed = node.CompletionTime();
    node.Goto(node.elapsed, false);
    node.completing = false;
    // One of its own callbacks may have killed it on the way; then it ends there, uncompleted.
    if (node.dead) return;
    node.dead = true;
    Call(node.onComplete);
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    int count = 0;
    // Tweens that completion callbacks start on the same target are new ones and stay.
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenNode& node = *order_[i];
        if (node.dead || node.parent || !Targets(node, target)) continue;
        Kill(node, complete);
        ++count;
    }
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenNode& node = *order_[i];
        if (node.dead || node.parent) continue;
        Kill(node, complete);
        ++count;
    }
    return count;
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(order_.begin(), order_.end(), [](const TweenNode* n) { return !n->dead && !n->parent; }));
}

void TweenManager::Sweep() {
    // Only between passes: a killed tween may still be on the call stack until its step returns.
    std::vector<TweenNode*> dying;
    std::erase_if(order_, [&](TweenNode* n) {
        if (n->parent) return true;
        if (!n->dead) return false;
        dying.push_back(n);
        return true;
    });
    for (TweenNode* n : dying) Free(*n);
}

void TweenManager::Free(TweenNode& node) {
    if (const auto* sequence = dynamic_cast<const detail::SequenceNode*>(&node))
        sequence->ForEachNested([this](TweenNode& nested) { Free(nested); });
    const std::uint32_t slot = node.slot;
    slots_[slot].node.reset();
    freeSlots_.push_back(slot);
}

}  // namespace engine
