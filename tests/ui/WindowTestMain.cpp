// The tests of the cycle window and of the knowledge-test window run
// offscreen under the locale of their environment: C, or the Russian one the
// course uses, which must then really be in effect. The process's numbers
// are set back to C as the program does.
#include "ProcessLocale.h"
#include "TestLocaleQt.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::takeLocaleArgument(argc, argv);
    QApplication app(argc, argv);
    ui::keepCNumbersInCLibrary();
    ::testing::InitGoogleTest(&argc, argv);
    if (!::testing::GTEST_FLAG(list_tests) && !testsupport::localeAsAsked()) return 1;
    return RUN_ALL_TESTS();
}
