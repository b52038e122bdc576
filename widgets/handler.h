// Event handlers are entered through Guarded(), so that no error unwinds
// through the window toolkit's frames: an escaping error goes to the
// application object, which shows the error box, and the event loop goes on.
#pragma once

#include <utility>

class QWidget;

// Inside a catch block; `owner`'s window, when given, owns the error box.
void HandleEscapedError(QWidget* owner = nullptr) noexcept;

// With `owner`, a handler of that window whose error box belongs to it,
// whichever window is active when the error arrives (a run's error after its
// boxes, say).
template <class Handler>
void Guarded(QWidget* owner, Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        HandleEscapedError(owner);
    }
}

template <class Handler>
void Guarded(Handler&& handler) noexcept {
    Guarded(nullptr, std::forward<Handler>(handler));
}
