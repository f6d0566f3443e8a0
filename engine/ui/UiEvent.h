// A list of code listeners on a UI element (a click, a changed value), safe to change while it is being invoked.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Listeners are added by code at run time, so a copied element (Instantiate of a template) starts
// with none: the copied lambdas would still point at the original's objects.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) {
        state_.reset();
        return *this;
    }
    UiEvent(UiEvent&&) noexcept = default;
    UiEvent& operator=(UiEvent&&) noexcept = default;

    void AddListener(Listener listener) {
        if (!state_) state_ = std::make_shared<State>();
        state_->listeners.push_back(std::make_shared<Listener>(std::move(listener)));
    }
    void RemoveAllListeners() {
        if (state_) state_->listeners.clear();
    }
    int ListenerCount() const { return state_ ? static_cast<int>(state_->listeners.size()) : 0; }

    // Listeners added during the call wait for the next one; listeners removed during it are not called.
    void Invoke(Args... args) const {
        // Held so that a listener that destroys or moves this event cannot pull the list away.
        std::shared_ptr<State> state = state_;
        if (!state) return;
        const std::size_t count = state->listeners.size();
        for (std::size_t i = 0; i < count && i < state->listeners.size(); ++i) {
            std::shared_ptr<Listener> listener = state->listeners[i];
            (*listener)(args...);
        }
    }

private:
    struct State {
        std::vector<std::shared_ptr<Listener>> listeners;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
