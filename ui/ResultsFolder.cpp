#include "ResultsFolder.h"

#include "Messages.h"
#include "export/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace ui {

namespace {

// A folder counts when a file can really be made in it. The probe has no
// name (or only for an instant where the file system cannot do without).
bool writable(const QString& folder) {
    if (folder.isEmpty() || !QDir().mkpath(folder)) return false;
    const QByteArray path = QFile::encodeName(folder);
    int fd = ::open(path.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    const std::string probe = exportx::draftPath(path.toStdString());
    fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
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

// The documents folder: the desktop's, found from the home; with no HOME
// at all, "Documents" in the home the system has for the user.
QString documentsFolder() {
    if (qEnvironmentVariableIsEmpty("HOME")) {
        const QString home = homeFolder();
        return home.isEmpty() ? QString() : QDir(home).filePath(QStringLiteral("Documents"));
    }
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// $XDG_DATA_HOME, or ~/.local/share when it is unset or not absolute.
QString dataFolder() {
    const QString data = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    if (!data.isEmpty() && QDir::isAbsolutePath(data)) return QDir::cleanPath(data);
    const QString home = homeFolder();
    return home.isEmpty() ? QString() : QDir(home).filePath(QStringLiteral(".local/share"));
}

}  // namespace

QString homeFolder() {
    const QString home = QFile::decodeName(qgetenv("HOME"));
    if (!home.isEmpty()) return QDir::cleanPath(home);
    // A program started without HOME (by a service, by env -i) still has
    // the user's home in the system's records.
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && *user->pw_dir)
        return QDir::cleanPath(QFile::decodeName(user->pw_dir));
    return {};
}

QString usualResultsFolder() {
    const QString documents = documentsFolder();
    return documents.isEmpty() ? QString() : QDir::cleanPath(QDir(documents).filePath(QStringLiteral("TERBA")));
}

QString resultsFolder() {
    // The usual folder, then ones that outlive a restart, then the
    // temporary folder, which the system may empty at the next boot.
    const QString data = dataFolder();
    const QString candidates[] = {
        usualResultsFolder(),
        data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("terba")),
        homeFolder(),
    };
    for (const QString& folder : candidates)
        if (writable(folder)) return QDir::cleanPath(folder);
    const QString temp = QDir::tempPath();
    return writable(temp) ? QDir::cleanPath(temp) : QString();
}

QString elsewhereNotice(const QString& writtenFile) {
    const QString usual = usualResultsFolder();
    if (!usual.isEmpty() && QFileInfo(writtenFile).absolutePath() == usual) return {};
    return QStringLiteral("Файл записан в \"%1\", потому что в папку \"%2\" записать нельзя.")
        .arg(QDir::toNativeSeparators(writtenFile),
             QDir::toNativeSeparators(usual.isEmpty() ? QStringLiteral("Documents/TERBA") : usual));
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
            if (error) *error = QString::fromStdString(exportx::writeFailureReason(refused));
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
    // No folder at all (TMPDIR names no folder, say): the name is told
    // where the last one would have been, never made relative to the
    // working directory.
    const QString folder = resultsFolder();
    if (folder.isEmpty())
        return refuse(QDir(qEnvironmentVariable("TMPDIR")).filePath(stem + suffix), QStringLiteral("папка не найдена"));
    // The writer's file has no name until it is whole; it is then named as
    // a draft of ours, which a writer killed before the claim below leaves
    // for the next write in the folder to take away.
    const std::string draft = exportx::draftPath(QFile::encodeName(folder).toStdString());
    const QString draftName = QFile::decodeName(draft.c_str());
    try {
        write(draft);
    } catch (const std::exception& e) {
        // The user knows the file by the name it was to have, not the draft's.
        if (failure)
            *failure = failureText(e).replace(QDir::toNativeSeparators(draftName),
                                              QDir::toNativeSeparators(QDir(folder).filePath(stem + suffix)));
        return {};
    }
    // A document of the user's, readable as any.
    QFile::setPermissions(draftName, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ReadOther);
    QString why;
    const QString path = claimFreeName(draftName, folder, stem, suffix, &why);
    if (path.isEmpty()) {
        QFile::remove(draftName);
        return refuse(QDir(folder).filePath(stem + suffix), why);
    }
    return path;
}

}  // namespace ui
