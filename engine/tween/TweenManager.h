// The per-world owner of every tween and tween sequence: advances them each frame and kills them by handle or by target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class RefBase;
namespace detail {
class TweenNode;
}

class TweenManager final : public WorldService {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;

    // Advances every playing tween by the frame's scaled or unscaled delta; the frame loop calls it
    // once, after sequences resume. A tween made during a frame takes its first step in the next one.
    void Update();

    // Kills the tweens and sequences whose target is `target` or, for a game object, one of its
    // components. With `complete` each first jumps to its end and runs its completion callback.
    // Tweens inside a sequence go with their sequence only. Returns how many were killed.
    int KillTarget(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    // Tweens and sequences still alive, not counting those inside sequences.
    std::size_t ActiveCount() const;

    // For the handle types: adopts a new tween, finds a live one, kills one.
    TweenRef Adopt(std::unique_ptr<detail::TweenNode> node);
    detail::TweenNode* Find(TweenHandle handle) const;
    void Kill(detail::TweenNode& node, bool complete);
    // Sets what the tween animates and files it under that object for KillTarget.
    void SetTarget(detail::TweenNode& node, bool hasTarget, const RefBase& target);

private:
    // Frees killed tweens and their nested ones.
    void Sweep();
    void Free(detail::TweenNode& node);

    World& world_;
    // Each tween filed under its target object.
    HandlePool<TweenTag, std::unique_ptr<detail::TweenNode>> pool_;
    std::vector<TweenHandle> killScratch_;
    std::vector<detail::TweenNode*> dyingScratch_;
    // Outermost tweens in creation order; nested and killed ones are dropped at the next sweep.
    std::vector<detail::TweenNode*> order_;
};

}  // namespace engine
