// Handles to tweens and tween sequences, with their chainable settings, and the factories that make them.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Transform;
class TweenManager;
namespace detail {
class TweenNode;
class SequenceNode;
}

struct TweenTag;
using TweenHandle = Handle<TweenTag>;

// A generational handle to a tween or sequence of the current world's TweenManager. It never
// dangles: once the tween is completed or killed it reads as inactive and every call does nothing.
class TweenRef {
public:
    TweenRef() = default;

    // Alive: not completed, not killed (a tween inside a sequence lives as long as the sequence).
    bool IsActive() const;
    // Alive and not paused.
    bool IsPlaying() const;
    // With `complete`, it first jumps to its end (the end of the current loop when endless), firing
    // the callbacks passed on the way and then its completion callback. Safe from inside any
    // callback, its own included. A tween inside a sequence is killed only with its sequence.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;
    // Seconds of all loops without the delay; infinite for endless loops; 0 once inactive.
    double Duration() const;
    // Seconds played since the delay ended (inside a sequence: of its own part of the timeline).
    double Elapsed() const;

    bool operator==(const TweenRef& other) const = default;

protected:
    detail::TweenNode* Node() const;
    static detail::TweenNode* NodeOf(const TweenRef& ref) { return ref.Node(); }
    // The settings behind the chainable setters of the typed handles.
    void DoSetEase(Ease ease) const;
    void DoSetDelay(float seconds) const;
    void DoSetLoops(int count, LoopType type) const;
    void DoSetUpdate(bool unscaled) const;
    void DoSetTarget(const Object* target) const;
    void DoOnComplete(std::function<void()> callback) const;
    void DoOnUpdate(std::function<void()> callback) const;

private:
    friend class TweenManager;
    explicit TweenRef(TweenHandle handle) : handle_(handle) {}

    TweenHandle handle_;
};

// The settings shared by tweens and sequences, each returning the handle for chaining.
// Timing settings (delay, loops) of a tween are fixed once it is inside a sequence.
template <class Self>
class TweenControl : public TweenRef {
public:
    // The curve of a tween's progress, or of a sequence's whole timeline.
    Self& SetEase(Ease ease) { DoSetEase(ease); return Me(); }
    // Seconds to wait before the first step; inside a sequence it shifts the tween's start.
    Self& SetDelay(float seconds) { DoSetDelay(seconds); return Me(); }
    // `count` loops in all (1 plays once); -1 loops forever.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) { DoSetLoops(count, type); return Me(); }
    // True: advances by unscaled real time, unaffected by the time scale (so it runs while paused).
    Self& SetUpdate(bool unscaled) { DoSetUpdate(unscaled); return Me(); }
    // The object it animates: it ends silently when the object is destroyed, and KillTarget finds it.
    Self& SetTarget(const Object* target) { DoSetTarget(target); return Me(); }
    // Runs once when it plays to its end or is killed with completion; never when killed otherwise.
    Self& OnComplete(std::function<void()> callback) { DoOnComplete(std::move(callback)); return Me(); }
    // Runs after every step.
    Self& OnUpdate(std::function<void()> callback) { DoOnUpdate(std::move(callback)); return Me(); }

protected:
    TweenControl() = default;
    explicit TweenControl(const TweenRef& ref) : TweenRef(ref) {}

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

// A tween of one value from the value it has when the tween begins (after its delay) to an end
// value. Without an easing named it eases out quadratically; it runs on scaled game time unless
// SetUpdate(true). Getters and setters run only while the target, if any, exists.
class Tween : public TweenControl<Tween> {
public:
    Tween() = default;
    explicit Tween(const TweenRef& ref) : TweenControl(ref) {}

    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

    // The same with the target set: the getter and setter may point into the target (or anything it owns).
    static Tween To(const Object& target, std::function<float()> getter, std::function<void(float)> setter,
                    float end, float duration);
    static Tween To(const Object& target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 end, float duration);
    static Tween To(const Object& target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 end, float duration);
    static Tween To(const Object& target, std::function<Color()> getter, std::function<void(Color)> setter,
                    Color end, float duration);

    // A public field of the target, e.g. To(group, &CanvasGroup::alpha, 0.0f, 0.5f).
    template <class T, class Base, class V>
        requires std::is_base_of_v<Base, T> && std::is_base_of_v<Object, T>
    static Tween To(T& target, V Base::*field, std::type_identity_t<V> end, float duration) {
        Base* owner = &target;
        return To(target, std::function<V()>([owner, field] { return owner->*field; }),
                  std::function<void(V)>([owner, field](V v) { owner->*field = v; }), end, duration);
    }

    // Only the alpha of a colour; the other channels keep whatever they hold at each step.
    static Tween Alpha(const Object& target, std::function<Color()> getter, std::function<void(Color)> setter,
                       float endAlpha, float duration);
    // The alpha of a public colour field, e.g. Alpha(text, &Text::color, 0.0f, 1.0f).
    template <class T, class Base>
        requires std::is_base_of_v<Base, T> && std::is_base_of_v<Object, T>
    static Tween Alpha(T& target, Color Base::*field, float endAlpha, float duration) {
        Base* owner = &target;
        return Alpha(target, [owner, field] { return owner->*field; },
                     [owner, field](Color c) { owner->*field = c; }, endAlpha, duration);
    }

    // Transform shortcuts; the transform is the target.
    static Tween Move(Transform& transform, Vector3 end, float duration);
    static Tween LocalMove(Transform& transform, Vector3 end, float duration);
    // One axis of the local position; the other two stay free for other tweens.
    static Tween LocalMoveX(Transform& transform, float end, float duration);
    static Tween LocalMoveY(Transform& transform, float end, float duration);
    static Tween Scale(Transform& transform, Vector3 end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);
};

// A timeline of tweens, intervals and callbacks, played as one tween: it has its own delay,
// loops, easing of the whole timeline (linear unless named), clock and completion callback, and
// the tweens inside follow its clock, not their own. Its target, unless set, is that of the
// first tween added that has one. Contents can be added only before it takes its first step.
// A tween inside whose target is destroyed stops there silently; the rest plays on.
class TweenSequence : public TweenControl<TweenSequence> {
public:
    TweenSequence() = default;
    explicit TweenSequence(const TweenRef& ref) : TweenControl(ref) {}

    static TweenSequence Create();

    // At the current end of the timeline.
    TweenSequence& Append(const TweenRef& tween);
    // Together with the tween or interval added last (at the same start).
    TweenSequence& Join(const TweenRef& tween);
    // At `at` seconds into the timeline; the timeline grows if the tween ends past its end.
    TweenSequence& Insert(float at, const TweenRef& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);
    TweenSequence& InsertCallback(float at, std::function<void()> callback);

private:
    // The sequence while it can still take contents; otherwise null, with a warning.
    detail::SequenceNode* Editable() const;
    void Add(detail::SequenceNode& self, double at, const TweenRef& tween);
};

}  // namespace engine
