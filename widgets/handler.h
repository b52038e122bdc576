// Event handlers are entered through Guarded(), so that no error unwinds
// through the window toolkit's frames: an escaping error goes to the
// application object, which shows the error box, and the event loop goes on.
#pragma once

#include <utility>

void HandleEscapedError() noexcept;  // inside a catch block

template <class Handler>
void Guarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        HandleEscapedError();
    }
}
