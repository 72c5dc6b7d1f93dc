// Takes a picture of the main window after OK and Line, for checking the
// layout by eye: terba_screenshot OUTPUT.png [START.png], the second one of
// the window as it starts. With TERBA_SCREENSHOT_SCREEN set, both pictures
// show the whole screen, to see how the window sits on a small one.
#include "Messages.h"
#include "TerbaApplication.h"
#include "TfmTERBA.h"

#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv) {
    TerbaApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: terba_screenshot OUTPUT.png [START.png]\n");
        return 64;
    }
    // A message box would stop the picture; print its text instead.
    ui::setMessageHook([](const QString& title, const QString& text, ui::MessageKind) {
        std::fprintf(stderr, "message [%s]: %s\n", qPrintable(title), qPrintable(text));
    });
    const bool wholeScreen = qEnvironmentVariableIsSet("TERBA_SCREENSHOT_SCREEN");
    TfmTERBA window;
    auto picture = [&] { return wholeScreen ? window.screen()->grabWindow(0) : window.grab(); };
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    QTest::qWait(wholeScreen ? 500 : 200);
    if (argc > 2 && !picture().save(QString::fromLocal8Bit(argv[2]), "PNG")) return 1;
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("BB_Ok")), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("BtLine")), Qt::LeftButton);
    QTest::qWait(300);
    if (!picture().save(QString::fromLocal8Bit(argv[1]), "PNG")) return 1;
    return 0;
}
