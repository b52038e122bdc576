// Test main for everything that needs the application object: defaults to
// Qt's offscreen platform, so the tests run without a display.
#include <gtest/gtest.h>

#include "widgets/application.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
