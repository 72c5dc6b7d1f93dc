// The tests of the windows as a student at a Russian desktop meets them run
// inside the program's own application object, which loads the toolkit's
// Russian translations; the locale comes from the test's environment and is
// checked to be in effect.
#include "OffscreenScreen.h"
#include "TerbaApplication.h"
#include "TestLocaleQt.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    useDesktopSizedOffscreenScreen();
    TerbaApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!::testing::GTEST_FLAG(list_tests) && !testsupport::localeAsAsked()) return 1;
    return RUN_ALL_TESTS();
}
