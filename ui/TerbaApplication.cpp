#include "TerbaApplication.h"

#include "Messages.h"
#include "ProcessLocale.h"
#include "ScreenFit.h"
#include "Translations.h"

#include <exception>

TerbaApplication::TerbaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    ui::keepCNumbersInCLibrary();
    setApplicationName(programName());
    // The desktop entry's id, by which a Wayland desktop finds the icon.
    setDesktopFileName(QStringLiteral("ru.terba.terba"));
    ui::installToolkitTranslations(*this);
    ui::keepDialogsOnScreen(this);
}

QString TerbaApplication::programName() { return QStringLiteral("TERBA"); }

bool TerbaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ui::showMessage(activeWindow(), ui::failureText(e), programName(), ui::MessageKind::Error);
    } catch (...) {
        ui::showMessage(activeWindow(), QStringLiteral("Unknown error"), programName(), ui::MessageKind::Error);
    }
    return false;
}
