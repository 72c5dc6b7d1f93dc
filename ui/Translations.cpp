/*
 * Loads the toolkit's Russian texts into a translator that app owns and so keeps for its lifetime;
 * one that fails to load or install is deleted at once.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

bool installToolkitTranslations(QCoreApplication& app) {
    if (QLocale::system().language() != QLocale::Russian) return false;
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

}  // namespace ui
