/*
 * Tries the roots in order and returns the first path that is an existing file; an absolute
 * argument bypasses the roots, because absoluteFilePath() hands it back unchanged.
 */
#include "DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ui {

QString findDataFile(const QString& relativePath) {
    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList roots{
        QDir::currentPath(),
        appDir,
        QDir(appDir).absoluteFilePath(QStringLiteral("../share/terba")),
    };
    for (const QString& root : roots) {
        const QString candidate = QDir(root).absoluteFilePath(relativePath);
        if (QFileInfo(candidate).isFile()) return candidate;
    }
    return relativePath;
}

}  // namespace ui
