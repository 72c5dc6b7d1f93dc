// The main window's tests run inside the program's own application object,
// offscreen on a screen of a usual desktop's size, under the locale of their
// environment: C, or the Russian one the course uses, which must then really
// be in effect.
#include "OffscreenScreen.h"
#include "TerbaApplication.h"
#include "TestLocaleQt.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::takeLocaleArgument(argc, argv);
    useDesktopSizedOffscreenScreen();
    TerbaApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (at build time) needs no locale.
    if (!::testing::GTEST_FLAG(list_tests) && !testsupport::localeAsAsked()) return 1;
    return RUN_ALL_TESTS();
}
