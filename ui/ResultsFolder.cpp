#include "ResultsFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace ui {

namespace {

// A folder counts when a file can really be made in it.
bool writable(const QString& folder) {
    if (folder.isEmpty() || !QDir().mkpath(folder)) return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".terba-XXXXXX")));
    return probe.open();
}

// 0, or the errno of the refusal. EEXIST: the name is taken.
int moveWithoutReplacing(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // A file system without the refusing rename: a hard link is refused
    // just the same when the name exists.
    if (::link(from.constData(), to.constData()) != 0) return errno;
    ::unlink(from.constData());
    return 0;
}

}  // namespace

QString resultsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty()) {
        const QString own = QDir(documents).filePath(QStringLiteral("TERBA"));
        if (writable(own)) return own;
    }
    return QDir::tempPath();
}

QString claimFreeName(const QString& temporary, const QString& folder, const QString& stem,
                      const QString& suffix, QString* error) {
    const QByteArray from = QFile::encodeName(temporary);
    for (int n = 1; n < 10000; ++n) {
        const QString name = n == 1 ? stem + suffix : QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
        const QString path = QDir(folder).filePath(name);
        const int refused = moveWithoutReplacing(from, QFile::encodeName(path));
        if (refused == 0) return path;
        if (refused != EEXIST) {
            if (error) *error = QString::fromLocal8Bit(std::strerror(refused));
            return {};
        }
    }
    if (error) *error = QStringLiteral("все имена заняты");
    return {};
}

}  // namespace ui
