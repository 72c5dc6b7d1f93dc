#include "TerbaApplication.h"

#include "Messages.h"
#include "ProcessLocale.h"
#include "ScreenFit.h"
#include "Translations.h"

#include "base/Failure.h"
#include "study/WindowTexts.h"

TerbaApplication::TerbaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    ui::keepCNumbersInCLibrary();
    setApplicationName(programName());
    // The desktop entry's id, by which a Wayland desktop finds the icon.
    setDesktopFileName(QStringLiteral("ru.terba.terba"));
    ui::installToolkitTranslations(*this);
    ui::keepDialogsOnScreen(this);
}

QString TerbaApplication::programName() { return QString::fromUtf8(study::window::kProgramName); }

bool TerbaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {  // a Failure with its message, anything else as the fault it is
        ui::showMessage(activeWindow(), QString::fromStdString(terba::currentFailureText()), programName(),
                        ui::MessageKind::Error);
    }
    return false;
}
