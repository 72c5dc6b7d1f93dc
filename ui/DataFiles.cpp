#include "DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ui {

namespace {

// Only the question bank and the pictures may be a site's own; the help
// describes this program and comes with it.
bool siteMayReplace(const QString& relativePath) {
    return relativePath.startsWith(QLatin1String("DopFile/")) ||
           relativePath.startsWith(QLatin1String("Ris_SXEM/"));
}

QStringList searchedFolders(const QString& relativePath) {
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString share = QDir(appDir).absoluteFilePath(QStringLiteral("../share/terba"));
    if (QFileInfo(share).isDir()) {
        QStringList folders;
        if (siteMayReplace(relativePath)) folders << siteDataFolder();
        return folders << share;
    }
    return {QDir::currentPath(), appDir};
}

}  // namespace

QString siteDataFolder() {
    const QString chosen = qEnvironmentVariable("TERBA_SITE_DIR");
    return chosen.isEmpty() ? QStringLiteral("/etc/terba") : chosen;
}

QString findDataFile(const QString& relativePath) {
    for (const QString& folder : searchedFolders(relativePath)) {
        const QString candidate = QDir(folder).absoluteFilePath(relativePath);
        if (QFileInfo(candidate).isFile()) return candidate;
    }
    return relativePath;
}

}  // namespace ui
