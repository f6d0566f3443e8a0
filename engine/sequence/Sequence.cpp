#include "engine/sequence/Sequence.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("a sequence stopped on an error: ") + e.what());
    } catch (...) {
        Log::Error("a sequence stopped on an unknown error");
    }
}

namespace detail {

void BeginWait(Sequence::Handle h, WaitKind kind, double amount, std::function<bool()> until) {
    WaitState& w = h.promise().wait;
    w.kind = kind;
    w.amount = amount;
    w.until = std::move(until);
    w.frame = Time::FrameCount();
}

double RealNow() { return Time::RealtimeSinceStartup(); }

}  // namespace detail

namespace {

bool WaitIsOver(WaitState& w, const TimeState& time) {
    if (w.frame == time.frameCount) return false;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::ScaledSeconds:
            w.amount -= time.deltaTime;
            return w.amount <= 1e-6;
        case WaitKind::RealTime: return time.realtimeSinceStartup + 1e-9 >= w.amount;
        case WaitKind::Until: return w.until();
    }
    return true;
}

// Advances the innermost waiting sequence of a chain; true when `h` itself has finished.
bool Step(Sequence::Handle h, const TimeState& time) {
    auto& p = h.promise();
    if (p.child) {
        if (!Step(p.child, time)) return false;
        p.child.destroy();
        p.child = {};
    } else if (!WaitIsOver(p.wait, time)) {
        return false;
    }
    p.wait = {};
    h.resume();
    return h.done();
}

}  // namespace

SequenceRunner::SequenceRunner(World& world) : world_(world) {
    // Room for an owner's sequences, so that deactivating an object that runs some allocates nothing.
    scratch_.reserve(16);
}

SequenceRunner::~SequenceRunner() {
    // By index: a frame's destructors may start more.
    for (std::size_t i = 0; i < order_.size(); ++i) Finish(order_[i]);
}

SequenceHandle SequenceRunner::Start(Component& owner, Sequence sequence) {
    Sequence::Handle coroutine = sequence.Release();
    if (!coroutine) return {};
    World::Watch(owner);
    const SequenceHandle h = entries_.Add(&owner, Entry{coroutine});
    order_.push_back(h);
    Run(h, true);
    return IsRunning(h) ? h : SequenceHandle{};
}

void SequenceRunner::Run(SequenceHandle h, bool firstStep) {
    Sequence::Handle coroutine = entries_.Get(h)->handle;
    entries_.Get(h)->running = true;
    bool done;
    if (firstStep) {
        coroutine.resume();
        done = coroutine.done();
    } else {
        done = Step(coroutine, world_.GetTime());
    }
    // Looked up again: the pool may have grown while the sequence ran. A running entry is never freed.
    Entry& e = *entries_.Get(h);
    e.running = false;
    if (done || e.stopped) Finish(h);
}

void SequenceRunner::Finish(SequenceHandle h) {
    // Out of the pool before the frame goes: destructors in it may start or stop sequences.
    if (Sequence::Handle coroutine = entries_.Remove(h).handle) coroutine.destroy();
}

void SequenceRunner::Stop(SequenceHandle handle) {
    Entry* e = entries_.Get(handle);
    if (!e || e->stopped) return;
    e->stopped = true;
    if (!e->running) Finish(handle);
}

void SequenceRunner::StopAll(const Component& owner) {
    // A watched component may own none now: its sequences ended, or another service watches it.
    if (!entries_.HasOwned(&owner)) return;
    // Finishing a sequence may start another on the same owner; that one stops too.
    std::vector<SequenceHandle> owned;
    owned.swap(scratch_);
    for (bool stoppedAny = true; stoppedAny;) {
        stoppedAny = false;
        owned.clear();
        entries_.CollectOwned(&owner, owned);
        for (SequenceHandle h : owned)
            if (const Entry* e = entries_.Get(h); e && !e->stopped) {
                Stop(h);
                stoppedAny = true;
            }
    }
    owned.swap(scratch_);
}

bool SequenceRunner::IsRunning(SequenceHandle handle) const {
    const Entry* e = entries_.Get(handle);
    return e && !e->stopped;
}

void SequenceRunner::ResumeAll() {
    // Sequences started during the pass take their first step at once and the next one next frame.
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (const SequenceHandle h = order_[i]; IsRunning(h)) Run(h, false);
    std::erase_if(order_, [this](SequenceHandle h) { return !entries_.Get(h); });
}

std::size_t SequenceRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(order_.begin(), order_.end(), [this](SequenceHandle h) { return IsRunning(h); }));
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!gameObject_ || !gameObject_->ActiveInHierarchy()) {
        Log::Warning("a sequence cannot start on the inactive object \"" + (gameObject_ ? Name() : std::string()) +
                     "\"");
        return {};
    }
    // Torn down already (a later destroy hook on the same object reached back to it): nothing would stop it.
    if (state_.liveIndex == kNotLive) {
        Log::Warning("a sequence cannot start on a destroyed component of \"" + Name() + "\"");
        return {};
    }
    return GetWorld().Service<SequenceRunner>().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) { GetWorld().Service<SequenceRunner>().Stop(handle); }

void Component::StopAllSequences() { GetWorld().Service<SequenceRunner>().StopAll(*this); }

}  // namespace engine
