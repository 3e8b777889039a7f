#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/EngineLog.h"

namespace tf {

class Object;

// A list of listeners a widget calls (a button's click, a slider's value change). Each listener
// runs inside the engine's catch-all, so one failing listener does not stop the others.
// Listeners may add or remove listeners, or destroy the widget, while they run.
template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener fn) { listeners_.push_back(std::move(fn)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // where names the widget in the engine log line of a failing listener.
    void invoke(const Object* where, std::string_view name, Args... args) const
    {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& fn : snapshot) {
            callGuarded(where, name, [&] { fn(args...); });
        }
    }

private:
    std::vector<Listener> listeners_;
};

} // namespace tf
