// The tests of the windows as a student at a Russian desktop meets them run
// inside the program's own application object, which loads the toolkit's
// Russian translations; the locale comes from the test's environment.
#include "OffscreenScreen.h"
#include "TerbaApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    useDesktopSizedOffscreenScreen();
    TerbaApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
