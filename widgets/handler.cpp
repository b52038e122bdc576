#include "widgets/handler.h"

#include <exception>

#include "widgets/application.h"

void HandleEscapedError(QWidget* owner) noexcept {
    try {
        if (TApplication* app = TApplication::Instance()) {
            app->HandleCurrentException(owner);
        }
    } catch (...) {
        // Showing the error failed as well; there is nothing left to tell it with.
    }
}
