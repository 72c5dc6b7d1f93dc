// Takes pictures of the cycle window for checking its drawing by eye:
// terba_diagram_screenshot TS.png HS.png [SCHEME [ARGUMENT [VARIANT [BALANCE.png
// [EXERGY.png [SWEEP.png]]]]]], the window on its T-s tab, on its h-s tab
// and, when asked, on its balance and its exergy tab, and the window of the
// exergy over the sweep, after a study with the default fields (scheme 9
// with Pр swept, variant 8, unless told otherwise).
#include "CycleDiagram.h"
#include "ExergySweepWindow.h"
#include "Messages.h"
#include "study/Study.h"

#include <QApplication>
#include <QLocale>
#include <QTabWidget>
#include <QTest>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: terba_diagram_screenshot TS.png HS.png [SCHEME [ARGUMENT [VARIANT "
                             "[BALANCE.png [EXERGY.png [SWEEP.png]]]]]]\n");
        return 64;
    }
    ui::setMessageHook([](const QString& title, const QString& text, ui::MessageKind) {
        std::fprintf(stderr, "message [%s]: %s\n", qPrintable(title), qPrintable(text));
    });
    study::StudyInput input;
    input.selection.Scheme = argc > 3 ? std::atoi(argv[3]) : 9;
    input.selection.Argument = argc > 4 ? std::atoi(argv[4]) : 4;
    const int variant = argc > 5 ? std::atoi(argv[5]) : 8;
    study::StudyResult result;
    const study::StudyOutcome outcome =
        study::runStudy(input, QLocale::system().decimalPoint().toStdString(), result);
    if (outcome.rejection) {
        std::fprintf(stderr, "the study was refused: %s\n", outcome.rejection->message.c_str());
        return 1;
    }
    CycleDiagram window(outcome.request, result, variant);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    QTest::qWait(300);
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) return 1;
    window.tabs()->setCurrentIndex(1);
    QTest::qWait(300);
    if (!window.grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) return 1;
    if (argc > 6) {
        window.tabs()->setCurrentIndex(2);
        QTest::qWait(300);
        if (!window.grab().save(QString::fromLocal8Bit(argv[6]), "PNG")) return 1;
    }
    if (argc > 7) {
        window.tabs()->setCurrentIndex(3);
        QTest::qWait(300);
        if (!window.grab().save(QString::fromLocal8Bit(argv[7]), "PNG")) return 1;
    }
    if (argc > 8) {
        // The exergy over the whole sweep, in its own window.
        ExergySweepWindow sweep(outcome.request, result);
        sweep.show();
        if (!QTest::qWaitForWindowExposed(&sweep)) return 1;
        QTest::qWait(300);
        if (!sweep.grab().save(QString::fromLocal8Bit(argv[8]), "PNG")) return 1;
    }
    return 0;
}
