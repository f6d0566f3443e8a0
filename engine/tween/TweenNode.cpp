#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {
namespace {

// Frame deltas are floats, so a run of frames can land a hair before or after a loop's end;
// within this many seconds it counts as on it.
constexpr double kSnap = 1e-6;

// The loop that `at` seconds fall in, and the seconds into it.
std::int64_t LoopAt(double at, double loopDuration, double& local) {
    const auto loop = static_cast<std::int64_t>(std::floor((at + kSnap) / loopDuration));
    local = std::max(0.0, at - static_cast<double>(loop) * loopDuration);
    return loop;
}

}  // namespace

double TweenNode::FullDuration() const {
    if (Endless()) return std::numeric_limits<double>::infinity();
    return LoopDuration() * std::max(loops, 1);
}

double TweenNode::CompletionTime() const {
    if (!Endless()) return FullDuration();
    const double d = LoopDuration();
    return (std::floor(elapsed / d) + 1) * d;
}

const TweenNode& TweenNode::Outermost() const {
    const TweenNode* n = this;
    while (n->parent) n = n->parent;
    return *n;
}

void ValueTween::Goto(double at, bool silent) {
    if (!captured_) {
        track_->Capture();
        captured_ = true;
    }
    const double d = LoopDuration();
    std::int64_t loop = 0;
    double t = 1;
    if (d > 0) {
        double local = 0;
        loop = LoopAt(at, d, local);
        if (!Endless() && loop >= loops) {
            loop = std::max(loops, 1) - 1;
        } else {
            t = local / d;
        }
    }
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    track_->Apply(Evaluate(ease, static_cast<float>(t)));
    if (!silent && onUpdate && !Stopped()) onUpdate();
}

void SequenceNode::Insert(double at, TweenNode& tween) {
    at = std::max(0.0, at);
    // Inside a sequence an endless tween plays one loop; the sequence's own loops repeat it.
    if (tween.loops < 0) tween.loops = 1;
    tween.parent = this;
    Item item;
    item.at = at + std::max(0.0f, tween.delay);
    item.tween = &tween;
    item.length = tween.FullDuration();
    items_.push_back(std::move(item));
    lastInsert_ = at;
    duration_ = std::max(duration_, items_.back().at + items_.back().length);
    const Event e{items_.back().at + items_.back().length, items_.size() - 1};
    events_.insert(std::upper_bound(events_.begin(), events_.end(), e.at,
                                    [](double t, const Event& x) { return t < x.at; }),
                   e);
}

void SequenceNode::InsertCallback(double at, std::function<void()> callback) {
    at = std::max(0.0, at);
    Item item;
    item.at = at;
    item.callback = std::move(callback);
    items_.push_back(std::move(item));
    duration_ = std::max(duration_, at);
    const Event e{at, items_.size() - 1};
    events_.insert(std::upper_bound(events_.begin(), events_.end(), e.at,
                                    [](double t, const Event& x) { return t < x.at; }),
                   e);
}

void SequenceNode::AddInterval(double seconds) {
    lastInsert_ = duration_;
    duration_ += std::max(0.0, seconds);
}

double SequenceNode::Position(double local, std::int64_t loop) const {
    if (duration_ <= 0) return 0;
    double k = local / duration_;
    // Linear stays in double so long timelines land exactly on their callbacks.
    if (ease != Ease::Unset && ease != Ease::Linear) k = Evaluate(ease, static_cast<float>(k));
    k = std::clamp(k, 0.0, 1.0);
    return Forward(loop) ? k * duration_ : duration_ - k * duration_;
}

void SequenceNode::Fire(Item& item) {
    if (item.tween) {
        if (item.tween->onComplete && !item.tween->TargetGone()) item.tween->onComplete();
    } else if (item.callback) {
        item.callback();
    }
}

bool SequenceNode::Show(double position, bool forward, bool silent) {
    const std::size_t n = items_.size();
    for (std::size_t k = 0; k < n; ++k) {
        Item& item = items_[forward ? k : n - 1 - k];
        if (!item.tween || (!item.shown && position < item.at) || item.tween->TargetGone()) continue;
        const double local = std::clamp(position - item.at, 0.0, item.length);
        if (item.shown && local == item.lastLocal) continue;
        item.shown = true;
        item.lastLocal = local;
        item.tween->elapsed = local;
        item.tween->Goto(local, silent);
        if (Stopped()) return false;
    }
    return true;
}

bool SequenceNode::Segment(double to, bool includeStart, bool silent) {
    const double from = position_;
    const bool forward = to >= from;
    if (!silent) {
        const std::size_t n = events_.size();
        for (std::size_t k = 0; k < n; ++k) {
            const Event e = events_[forward ? k : n - 1 - k];
            const bool beforeStart = forward ? e.at < from : e.at > from;
            const bool pastEnd = forward ? e.at > to : e.at < to;
            if (pastEnd) break;
            if (beforeStart || (e.at == from && !includeStart)) continue;
            // A nested tween's end counts only when it is reached going forwards.
            if (!forward && items_[e.item].tween) continue;
            // Callbacks see every tween as it stands at their moment.
            if (!Show(e.at, forward, false)) return false;
            position_ = e.at;
            Fire(items_[e.item]);
            if (Stopped()) return false;
        }
    }
    if (!Show(to, forward, silent)) return false;
    position_ = to;
    return !Stopped();
}

void SequenceNode::Goto(double at, bool silent) {
    const double d = duration_;
    std::int64_t targetLoop = 0;
    double local = 0;
    if (d > 0) {
        targetLoop = LoopAt(at, d, local);
        if (!Endless() && targetLoop >= loops) {
            targetLoop = std::max(loops, 1) - 1;
            local = d;
        }
    }
    bool includeStart = false;
    if (!started_) {
        started_ = true;
        loop_ = 0;
        position_ = 0;
        includeStart = true;
    }
    while (loop_ < targetLoop) {
        if (!Segment(Forward(loop_) ? d : 0, includeStart, silent)) return;
        ++loop_;
        includeStart = false;
        if (loopType == LoopType::Restart) {
            // Back to the start without callbacks; the callbacks at 0 fire again as the new loop begins.
            if (!Show(0, false, true)) return;
            position_ = 0;
            includeStart = true;
        }
    }
    // Only a sequence inside a yoyo sequence is ever played backwards across its own loops.
    while (loop_ > targetLoop) {
        if (!Segment(Forward(loop_) ? 0 : d, false, silent)) return;
        --loop_;
        if (loopType == LoopType::Restart) {
            if (!Show(d, true, true)) return;
            position_ = d;
        }
    }
    if (!Segment(Position(local, loop_), includeStart, silent)) return;
    if (!silent && onUpdate) onUpdate();
}

}  // namespace engine::detail
