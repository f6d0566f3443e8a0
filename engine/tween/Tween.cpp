/*
 * Creates tweens and sequences and changes them through handles. A factory wraps a getter and
 * setter in a track, puts the track in a node and gives the node to the current world's
 * TweenManager, keeping only a handle. Each later call looks the node up again, so a handle whose
 * node is gone does nothing or answers false or 0. Tweens join a sequence only while neither has
 * begun or has a parent; after that, the settings that decide a tween's length are locked.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenNode.h"

namespace engine {
namespace {

using detail::TweenNode;

float Mix(float a, float b, float k) { return a + (b - a) * k; }
Vector2 Mix(Vector2 a, Vector2 b, float k) { return a + (b - a) * k; }
Vector3 Mix(Vector3 a, Vector3 b, float k) { return a + (b - a) * k; }
Color Mix(Color a, Color b, float k) { return Color::Lerp(a, b, k); }

// Moves a value from a start read in Capture to a fixed end. Reading it there and not in the
// constructor means that changes made to the value before Capture still count.
template <class V>
class ValueTrack final : public detail::TweenTrack {
public:
    ValueTrack(std::function<V()> getter, std::function<void(V)> setter, V end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
    // Without a getter the start equals the end, so every Apply writes the end value.
    void Capture() override { start_ = getter_ ? getter_() : end_; }
    void Apply(float k) override {
        // Calling an empty std::function would throw.
        if (setter_) setter_(Mix(start_, end_, k));
    }

private:
    std::function<V()> getter_;
    std::function<void(V)> setter_;
    V start_{};
    V end_;
};

// Fades only the alpha of a colour. The colour is read afresh at each step, so changes others make
// to red, green and blue meanwhile are kept.
class AlphaTrack final : public detail::TweenTrack {
public:
    AlphaTrack(std::function<Color()> getter, std::function<void(Color)> setter, float end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
    void Capture() override { start_ = getter_ ? getter_().a : end_; }
    void Apply(float k) override {
        // Unlike ValueTrack, this needs the getter at every step: without it there is no colour to
        // put the alpha into.
        if (!getter_ || !setter_) return;
        Color c = getter_();
        c.a = Mix(start_, end_, k);
        setter_(c);
    }

private:
    std::function<Color()> getter_;
    std::function<void(Color)> setter_;
    float start_ = 0;
    float end_;
};

// The tween calls are a facade over the current world's tweens; this is their one lookup.
TweenManager& Manager() { return World::Current().Service<TweenManager>(); }

// Shared end of all value factories: the manager takes ownership of the node, and the caller gets
// a handle. Needs a current world.
Tween Make(std::unique_ptr<detail::TweenTrack> track, float duration, const Object* target) {
    TweenManager& manager = Manager();
    auto node = std::make_unique<detail::ValueTween>(std::move(track), duration);
    // Taken before the move below empties `node`; moving a unique_ptr leaves the object where it
    // is, so the reference still serves for SetTarget.
    detail::ValueTween& adopted = *node;
    const TweenRef tween = manager.Adopt(std::move(node));
    if (target) manager.SetTarget(adopted, true, RefBase(target));
    return Tween(tween);
}

template <class V>
Tween MakeValue(const Object* target, std::function<V()> getter, std::function<void(V)> setter, V end,
                float duration) {
    return Make(std::make_unique<ValueTrack<V>>(std::move(getter), std::move(setter), end), duration, target);
}

// One coordinate of a local position, leaving the others to whatever else moves the transform.
Tween LocalAxis(Transform& transform, float Vector3::*axis, float end, float duration) {
    // The lambdas outlive this call, so they copy a pointer. The transform is also passed as the
    // target, which links the tween to the object it writes to.
    Transform* t = &transform;
    return Tween::To(
        transform, [t, axis] { return t->LocalPosition().*axis; },
        [t, axis](float v) {
            // Read again at each step, so an x tween and a y tween can run together: with the
            // position at (1, 5, 0), an x step to 2 writes (2, 5, 0).
            Vector3 p = t->LocalPosition();
            p.*axis = v;
            t->SetLocalPosition(p);
        },
        end, duration);
}

// Settings that change a tween's length may not change under the sequence that laid it out.
bool TimingFixed(const TweenNode& node, const char* setting) {
    // Only a tween with a parent is locked. True means the warning has been logged and the caller
    // must leave the setting alone.
    if (!node.parent) return false;
    Log::Warning(std::string("a tween inside a sequence keeps its ") + setting);
    return true;
}

}  // namespace

// The world is checked first because Manager needs a current one. The pointer is borrowed from the
// manager and meant for use within the call, not for keeping.
detail::TweenNode* TweenRef::Node() const {
    if (!handle_ || !World::HasCurrent()) return nullptr;
    return Manager().Find(handle_);
}

// The manager may still find a node that has already stopped, so finding it is not enough.
bool TweenRef::IsActive() const {
    const TweenNode* n = Node();
    return n && !n->Stopped();
}

// Pause and Play act only on tweens without a parent, so the flag that counts is the outermost
// one. A delay still running does not make this false.
bool TweenRef::IsPlaying() const {
    const TweenNode* n = Node();
    return n && !n->Stopped() && !n->Outermost().paused;
}

// Unlike Pause and Play, this is also passed on for a tween inside a sequence.
void TweenRef::Kill(bool complete) const {
    if (TweenNode* n = Node()) Manager().Kill(*n, complete);
}

// Ignored without a warning for a tween inside a sequence; pause the outermost sequence instead.
void TweenRef::Pause() const {
    if (TweenNode* n = Node(); n && !n->parent) n->paused = true;
}

void TweenRef::Play() const {
    if (TweenNode* n = Node(); n && !n->parent) n->paused = false;
}

double TweenRef::Duration() const {
    const TweenNode* n = Node();
    return n && !n->Stopped() ? n->FullDuration() : 0.0;
}

// Unlike Duration, this still answers for a stopped tween as long as its node can be found.
double TweenRef::Elapsed() const {
    const TweenNode* n = Node();
    return n ? n->elapsed : 0.0;
}

// Has no timing check, since an ease changes the shape of the motion and not its length.
void TweenRef::DoSetEase(Ease ease) const {
    if (TweenNode* n = Node()) n->ease = ease;
}

// A tween in a sequence gets a warning, while one that has already begun is left as it is
// silently.
void TweenRef::DoSetDelay(float seconds) const {
    TweenNode* n = Node();
    if (!n || TimingFixed(*n, "delay") || n->begun) return;
    n->delay = std::max(0.0f, seconds);
    // The remaining delay must be set along with the full one, or the tween would wait for the old
    // time.
    n->delayLeft = n->delay;
}

void TweenRef::DoSetLoops(int count, LoopType type) const {
    TweenNode* n = Node();
    if (!n || TimingFixed(*n, "loops")) return;
    // Stored as -1 or as at least 1: -5 becomes -1, 0 becomes 1 and 3 stays 3.
    n->loops = count < 0 ? -1 : std::max(count, 1);
    n->loopType = type;
}

void TweenRef::DoSetUpdate(bool unscaled) const {
    if (TweenNode* n = Node()) n->unscaled = unscaled;
}

// Null removes the target: the flag passed to the manager is then false.
void TweenRef::DoSetTarget(const Object* target) const {
    if (TweenNode* n = Node()) Manager().SetTarget(*n, target != nullptr, RefBase(target));
}

// Holds one callback, so a second call replaces the first.
void TweenRef::DoOnComplete(std::function<void()> callback) const {
    if (TweenNode* n = Node()) n->onComplete = std::move(callback);
}

void TweenRef::DoOnUpdate(std::function<void()> callback) const {
    if (TweenNode* n = Node()) n->onUpdate = std::move(callback);
}

// No target is linked to this tween or its three siblings, so whatever the getter and setter
// capture must outlive it.
Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return MakeValue<float>(nullptr, std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration) {
    return MakeValue<Vector2>(nullptr, std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return MakeValue<Vector3>(nullptr, std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return MakeValue<Color>(nullptr, std::move(getter), std::move(setter), end, duration);
}

// The target is only a link; the value is still read and written through the getter and setter
// alone.
Tween Tween::To(const Object& target, std::function<float()> getter, std::function<void(float)> setter, float end,
                float duration) {
    return MakeValue<float>(&target, std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(const Object& target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                Vector2 end, float duration) {
    return MakeValue<Vector2>(&target, std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(const Object& target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                Vector3 end, float duration) {
    return MakeValue<Vector3>(&target, std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(const Object& target, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                float duration) {
    return MakeValue<Color>(&target, std::move(getter), std::move(setter), end, duration);
}

Tween Tween::Alpha(const Object& target, std::function<Color()> getter, std::function<void(Color)> setter,
                   float endAlpha, float duration) {
    return Make(std::make_unique<AlphaTrack>(std::move(getter), std::move(setter), endAlpha), duration, &target);
}

// Start and end both go through Position, as LocalMove keeps to LocalPosition; mixing the pairs
// would blend values of different spaces.
Tween Tween::Move(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return To(transform, [t] { return t->Position(); }, [t](Vector3 p) { t->SetPosition(p); }, end, duration);
}

Tween Tween::LocalMove(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return To(transform, [t] { return t->LocalPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, end,
              duration);
}

Tween Tween::LocalMoveX(Transform& transform, float end, float duration) {
    return LocalAxis(transform, &Vector3::x, end, duration);
}

Tween Tween::LocalMoveY(Transform& transform, float end, float duration) {
    return LocalAxis(transform, &Vector3::y, end, duration);
}

Tween Tween::Scale(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return To(transform, [t] { return t->LocalScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, end, duration);
}

// Only the end is uniform. The start is read per axis, so (1, 3, 1) with an end of 2 moves each
// axis separately to 2.
Tween Tween::Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vector3{end, end, end}, duration);
}

TweenSequence TweenSequence::Create() {
    return TweenSequence(Manager().Adopt(std::make_unique<detail::SequenceNode>()));
}

// Gives the node while it may still be changed, else logs why not and returns null. The cast gives
// null both for a missing node and for one that is no sequence.
detail::SequenceNode* TweenSequence::Editable() const {
    auto* self = dynamic_cast<detail::SequenceNode*>(Node());
    const char* problem = nullptr;
    if (!self || self->Stopped()) problem = "the sequence is gone";
    else if (self->begun || self->parent) problem = "it has already begun or is inside another sequence";
    if (!problem) return self;
    Log::Warning(std::string("a sequence cannot take more: ") + problem);
    return nullptr;
}

// Puts a tween in at a given time. A refused tween is logged and leaves the sequence unchanged.
void TweenSequence::Add(detail::SequenceNode& self, double at, const TweenRef& tween) {
    TweenNode* other = NodeOf(tween);
    const char* problem = nullptr;
    if (!other || other->Stopped()) problem = "the tween is gone";
    else if (other == &self) problem = "a sequence cannot hold itself";
    else if (other->begun || other->parent) problem = "the tween has already begun or is in a sequence";
    if (problem) {
        Log::Warning(std::string("a tween was not added to a sequence: ") + problem);
        return;
    }
    self.Insert(at, *other);
    // The first tween that has a target passes it on, unless the sequence has one already: adding
    // tweens with no target, then A, then B leaves A.
    if (!self.hasTarget && other->hasTarget) Manager().SetTarget(self, true, other->target);
}

// The start time is the sequence's duration at this call, so the order of calls matters. Like its
// siblings, it returns the sequence even when the addition was refused, so a chain goes on.
TweenSequence& TweenSequence::Append(const TweenRef& tween) {
    if (auto* self = Editable()) Add(*self, self->Duration(), tween);
    return *this;
}

// Starts at the time of the last insertion and not at the end, so the tween runs alongside that
// one.
TweenSequence& TweenSequence::Join(const TweenRef& tween) {
    if (auto* self = Editable()) Add(*self, self->LastInsertTime(), tween);
    return *this;
}

TweenSequence& TweenSequence::Insert(float at, const TweenRef& tween) {
    if (auto* self = Editable()) Add(*self, at, tween);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (auto* self = Editable()) self->AddInterval(seconds);
    return *this;
}

// Fixed at the duration the sequence has now; tweens appended later do not push the callback back.
TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    if (auto* self = Editable()) self->InsertCallback(self->Duration(), std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float at, std::function<void()> callback) {
    if (auto* self = Editable()) self->InsertCallback(at, std::move(callback));
    return *this;
}

}  // namespace engine
