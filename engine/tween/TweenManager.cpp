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

TweenManager::TweenManager(World& world) : world_(world) {}
TweenManager::~TweenManager() = default;

TweenRef TweenManager::Adopt(std::unique_ptr<TweenNode> node) {
    node->createdFrame = world_.GetTime().frameCount;
    node->delayLeft = node->delay;
    TweenNode* raw = node.get();
    raw->handle = pool_.Add(nullptr, std::move(node));
    order_.push_back(raw);
    return TweenRef(raw->handle);
}

TweenNode* TweenManager::Find(TweenHandle handle) const {
    const auto* node = pool_.Get(handle);
    return node ? node->get() : nullptr;
}

void TweenManager::SetTarget(TweenNode& node, bool hasTarget, const RefBase& target) {
    node.hasTarget = hasTarget;
    node.target = target;
    pool_.SetOwner(node.handle, hasTarget ? target.GetObject() : nullptr);
}

void TweenManager::Update() {
    const TimeState& time = world_.GetTime();
    const std::int64_t frame = time.frameCount;
    const double scaled = time.deltaTime;
    const double unscaled = time.unscaledDeltaTime;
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
    // The tweens filed under the target and, for a game object, under its components, in
    // creation order (generations grow with each new tween). Tweens that completion callbacks
    // start on the same target are new ones and stay.
    std::vector<TweenHandle> found;
    found.swap(killScratch_);
    found.clear();
    pool_.CollectOwned(target, found);
    if (const auto* go = dynamic_cast<const GameObject*>(target))
        for (const auto& c : go->Components()) pool_.CollectOwned(c.get(), found);
    std::sort(found.begin(), found.end(),
              [](TweenHandle a, TweenHandle b) { return a.generation < b.generation; });
    int count = 0;
    for (TweenHandle h : found) {
        TweenNode* node = Find(h);
        if (!node || node->dead || node->parent || !Targets(*node, target)) continue;
        Kill(*node, complete);
        ++count;
    }
    found.swap(killScratch_);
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
    dying.swap(dyingScratch_);
    dying.clear();
    std::erase_if(order_, [&](TweenNode* n) {
        if (n->parent) return true;
        if (!n->dead) return false;
        dying.push_back(n);
        return true;
    });
    for (TweenNode* n : dying) Free(*n);
    dying.swap(dyingScratch_);
}

void TweenManager::Free(TweenNode& node) {
    if (const auto* sequence = dynamic_cast<const detail::SequenceNode*>(&node))
        sequence->ForEachNested([this](TweenNode& nested) { Free(nested); });
    // Out of the pool first, then deleted: its callbacks' captures may make or kill tweens.
    std::unique_ptr<TweenNode> owned = pool_.Remove(node.handle);
}

}  // namespace engine
