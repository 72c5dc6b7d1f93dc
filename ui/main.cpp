// The program: the main window first, then the hidden test window, then the
// event loop until the main window closes.
#include "AssignmentDialog.h"
#include "TerbaApplication.h"
#include "TfmControl.h"
#include "TfmTERBA.h"
#include "ToolkitMessages.h"

#include "export/SafeFile.h"

#include <QLineEdit>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Answered before any window or display is asked for.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("terba " TERBA_VERSION);
        return 0;
    }
    exportx::ignoreFileSizeSignal();
    ui::quietToolkitMessages("terba: не удалось открыть окно: нет дисплея (DISPLAY, WAYLAND_DISPLAY)");
    TerbaApplication app(argc, argv);
    TfmTERBA fmTERBA;
    TfmControl fmControl(&fmTERBA);
    fmTERBA.setControlWindow(&fmControl);
    fmTERBA.show();
    // terba --assignment CODE: the window opens with the assignment taken.
    const QStringList args = QCoreApplication::arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--assignment"));
    if (at > 0) {
        auto* dialog = new AssignmentDialog(&fmTERBA);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->codeField()->setText(at + 1 < args.size() ? args[at + 1] : QString());
        dialog->show();
        dialog->openCode(dialog->codeField()->text());
    }
    return app.exec();
}
