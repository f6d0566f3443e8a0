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

bool WaitIsOver(WaitState& w) {
    if (w.frame == Time::FrameCount()) return false;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::ScaledSeconds:
            w.amount -= Time::DeltaTime();
            return w.amount <= 1e-6;
        case WaitKind::RealTime: return Time::RealtimeSinceStartup() + 1e-9 >= w.amount;
        case WaitKind::Until: return w.until();
    }
    return true;
}

// Advances the innermost waiting sequence of a chain; true when `h` itself has finished.
bool Step(Sequence::Handle h) {
    auto& p = h.promise();
    if (p.child) {
        if (!Step(p.child)) return false;
        p.child.destroy();
        p.child = {};
    } else if (!WaitIsOver(p.wait)) {
        return false;
    }
    p.wait = {};
    h.resume();
    return h.done();
}

}  // namespace

SequenceRunner::~SequenceRunner() {
    for (std::size_t i = 0; i < entries_.size(); ++i) Finish(entries_[i]);
}

SequenceHandle SequenceRunner::Start(Component& owner, Sequence sequence) {
    Sequence::Handle h = sequence.Release();
    if (!h) return {};
    const std::uint64_t id = nextId_++;
    entries_.push_back({id, &owner, h, false, false});
    Run(entries_.size() - 1, true);
    return IsRunning(SequenceHandle{id}) ? SequenceHandle{id} : SequenceHandle{};
}

void SequenceRunner::Run(std::size_t index, bool firstStep) {
    Sequence::Handle h = entries_[index].handle;
    entries_[index].running = true;
    bool done;
    if (firstStep) {
        h.resume();
        done = h.done();
    } else {
        done = Step(h);
    }
    // The vector may have grown while the sequence ran.
    Entry& e = entries_[index];
    e.running = false;
    if (done || e.stopped) Finish(e);
}

void SequenceRunner::Finish(Entry& e) {
    // Cleared before the frame goes: destructors in it may start or stop sequences, which may
    // grow the list under `e` or come back to this entry.
    Sequence::Handle h = std::exchange(e.handle, {});
    e.owner = nullptr;
    if (h) h.destroy();
}

// By index, as finishing an entry may add entries.
void SequenceRunner::Stop(SequenceHandle handle) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (Entry& e = entries_[i]; e.id == handle.id && e.handle) {
            e.stopped = true;
            if (!e.running) Finish(e);
        }
}

void SequenceRunner::StopAll(const Component& owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (Entry& e = entries_[i]; e.owner == &owner && e.handle) {
            e.stopped = true;
            if (!e.running) Finish(e);
        }
}

bool SequenceRunner::IsRunning(SequenceHandle handle) const {
    return handle && std::any_of(entries_.begin(), entries_.end(),
                                 [&](const Entry& e) { return e.id == handle.id && e.handle && !e.stopped; });
}

void SequenceRunner::ResumeAll() {
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (entries_[i].handle && !entries_[i].stopped) Run(i, false);
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

std::size_t SequenceRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle && !e.stopped; }));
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
    return World::Current().Service<SequenceRunner>().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) { World::Current().Service<SequenceRunner>().Stop(handle); }

void Component::StopAllSequences() { World::Current().Service<SequenceRunner>().StopAll(*this); }

}  // namespace engine
