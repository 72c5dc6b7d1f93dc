#include "ResultsFolder.h"

#include "Messages.h"
#include "export/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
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

QString writeFailure(const QString& file, const QString& why) {
    return QString::fromStdString(
        exportx::writeFailureMessage(QDir::toNativeSeparators(file).toStdString(), why.toStdString()));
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

QString writeNewResultFile(const QString& stem, const QString& suffix, const DraftWriter& write,
                           QString* failure) {
    auto refuse = [failure](const QString& file, const QString& why) {
        if (failure) *failure = writeFailure(file, why);
        return QString();
    };
    // tempPath() is empty when TMPDIR names a folder that does not exist; a
    // relative name would then land in the working directory.
    const QString folder = resultsFolder();
    if (folder.isEmpty())
        return refuse(QDir(qEnvironmentVariable("TMPDIR")).filePath(stem + suffix), QStringLiteral("папка не найдена"));
    QTemporaryFile draft(QDir(folder).filePath(QStringLiteral(".") + stem + QStringLiteral("-XXXXXX") + suffix));
    if (!draft.open()) return refuse(QDir(folder).filePath(stem + suffix), draft.errorString());
    draft.close();
    // A document of the user's, readable as any (the draft starts private,
    // and the safe writer keeps the permissions of the file it replaces).
    draft.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                         QFileDevice::ReadOther);
    try {
        write(QFile::encodeName(draft.fileName()).toStdString());
    } catch (const std::exception& e) {
        if (failure) *failure = failureText(e);
        return {};
    }
    QString why;
    const QString path = claimFreeName(draft.fileName(), folder, stem, suffix, &why);
    if (path.isEmpty()) return refuse(QDir(folder).filePath(stem + suffix), why);
    draft.setAutoRemove(false);  // it is the finished file now
    return path;
}

}  // namespace ui
