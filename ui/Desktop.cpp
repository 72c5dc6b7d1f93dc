#include "Desktop.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>

#include <optional>
#include <utility>

namespace ui {

namespace {

DesktopOpener& opener() {
    static DesktopOpener o;
    return o;
}

// The desktop's default application for the file's type, as the desktop's
// own registry tells it; nothing when the registry cannot be asked. The
// toolkit's answer is no help here: it reports success as soon as it has
// started the opener, whatever the opener finds next.
std::optional<bool> desktopHasHandler(const QString& filePath) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString type = QMimeDatabase().mimeTypeForFile(filePath).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit) {
        query.kill();
        query.waitForFinished(1000);
        return std::nullopt;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(filePath);
    return std::nullopt;
#endif
}

}  // namespace

DesktopOpener setDesktopOpener(DesktopOpener o) { return std::exchange(opener(), std::move(o)); }

bool openWithDesktop(const QString& filePath) {
    const QUrl url = QUrl::fromLocalFile(filePath);
    if (opener()) return opener()(url);
    if (desktopHasHandler(filePath) == false) return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace ui
