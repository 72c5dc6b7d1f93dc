// The toolkit's own dialogs (file dialog, context menus of edit fields, the
// buttons of message boxes) speak the user's language: our users run a
// Russian desktop.
#pragma once

class QCoreApplication;

namespace ui {

// Under a Russian system locale, installs the toolkit's Russian translation
// (qtbase_ru.qm from the toolkit's translations folder) into `app`. Returns
// whether a translation was installed.
bool installToolkitTranslations(QCoreApplication& app);

}  // namespace ui
