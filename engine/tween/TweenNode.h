// Inside the tween module: the tween and sequence objects that the manager owns and handles point at.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

// Reads the animated value when a tween begins and writes it at each step.
class TweenTrack {
public:
    // Tracks and tweens come from the engine's block pool: tweens start all the time in play.
    static void* operator new(std::size_t size) { return PoolAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { PoolFree(block, size); }
    virtual ~TweenTrack() = default;
    virtual void Capture() = 0;
    // `k` is the eased progress; 0 is the captured start, 1 the end (back and elastic curves go past both).
    virtual void Apply(float k) = 0;
};

// What a tween and a sequence share: settings, callbacks, the clock and the play state.
class TweenNode {
public:
    static void* operator new(std::size_t size) { return PoolAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { PoolFree(block, size); }
    virtual ~TweenNode() = default;

    // Seconds of one loop (for a sequence, its timeline), without the delay.
    virtual double LoopDuration() const = 0;
    // Shows the state `elapsed` seconds after the delay, firing the callbacks passed on the way
    // there unless `silent`. Stops early once the outermost tween is killed.
    virtual void Goto(double elapsed, bool silent) = 0;

    // Endless loops count as one loop for a tween inside a sequence; nothing is endless at 0 length.
    bool Endless() const { return loops < 0 && LoopDuration() > 0; }
    double FullDuration() const;
    // Where completing it now lands: the end, or for endless loops the end of the current loop.
    double CompletionTime() const;
    bool TargetGone() const { return hasTarget && target.IsNone(); }
    const TweenNode& Outermost() const;
    // Killed, directly or with the sequence that holds it.
    bool Stopped() const { return Outermost().dead; }

    TweenHandle handle;
    std::int64_t createdFrame = 0;

    Ease ease = Ease::Unset;
    float delay = 0;
    // Number of loops; -1 for endless.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    // Set through TweenManager::SetTarget, which files the tween under its target.
    bool hasTarget = false;
    RefBase target;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // The sequence that holds this one; it drives it and it no longer runs on its own.
    TweenNode* parent = nullptr;
    bool paused = false;
    bool dead = false;
    bool completing = false;
    // It has taken a step (or been completed); it can no longer join a sequence.
    bool begun = false;
    // Seconds of delay still to wait, then seconds played since.
    double delayLeft = 0;
    double elapsed = 0;
};

// A value from a captured start to an end over a duration.
class ValueTween final : public TweenNode {
public:
    ValueTween(std::unique_ptr<TweenTrack> track, float duration) : track_(std::move(track)), duration_(duration) {}
    double LoopDuration() const override { return duration_ > 0 ? duration_ : 0; }
    void Goto(double elapsed, bool silent) override;

private:
    std::unique_ptr<TweenTrack> track_;
    float duration_;
    bool captured_ = false;
};

// A timeline of nested tweens and callbacks, played as one tween.
class SequenceNode final : public TweenNode {
public:
    double LoopDuration() const override { return duration_; }
    void Goto(double elapsed, bool silent) override;

    void Insert(double at, TweenNode& tween);
    void InsertCallback(double at, std::function<void()> callback);
    void AddInterval(double seconds);
    double Duration() const { return duration_; }
    double LastInsertTime() const { return lastInsert_; }
    template <class Fn>
    void ForEachNested(Fn&& fn) const {
        for (const Item& item : items_)
            if (item.tween) fn(*item.tween);
    }

private:
    struct Item {
        // Start of a tween (its delay included) or the time of a callback, in timeline seconds.
        double at = 0;
        TweenNode* tween = nullptr;
        std::function<void()> callback;
        // A tween's length on the timeline.
        double length = 0;
        bool shown = false;
        double lastLocal = 0;
    };
    // Something that fires when the play position crosses it: a callback, or a tween's end (forwards only).
    struct Event {
        double at;
        std::size_t item;
    };

    bool Forward(std::int64_t loop) const { return loopType != LoopType::Yoyo || loop % 2 == 0; }
    // Timeline position for the time into a loop, after the sequence's own easing.
    double Position(double local, std::int64_t loop) const;
    // Plays from the current position to `to`; false once stopped.
    bool Segment(double to, bool includeStart, bool silent);
    // Shows every nested tween that has begun by `position`, in insertion order or, backwards, in reverse.
    bool Show(double position, bool forward, bool silent);
    void Fire(Item& item);

    std::vector<Item> items_;
    // Ordered by time; items are only added before the sequence begins, so playback may re-enter safely.
    std::vector<Event> events_;
    double duration_ = 0;
    double lastInsert_ = 0;
    bool started_ = false;
    std::int64_t loop_ = 0;
    double position_ = 0;
};

}  // namespace engine::detail
