#include "Desktop.h"

#include "Messages.h"

#include <QDesktopServices>
#include <QDir>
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

// What one query of the desktop's registry printed; nothing when it could
// not be asked.
std::optional<QString> askXdgMime(const QStringList& arguments) {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), arguments);
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit) {
        query.kill();
        query.waitForFinished(1000);
        return std::nullopt;
    }
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

// Whether the desktop has a default application for the file's type, as its
// own registry tells it (the file's type found the way the desktop's opener
// finds it); nothing when the registry cannot be asked. The toolkit's answer
// is no help here: it reports success as soon as it has started the opener,
// whatever the opener finds next.
std::optional<bool> desktopHasHandler(const QString& filePath) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    std::optional<QString> type = askXdgMime({QStringLiteral("query"), QStringLiteral("filetype"), filePath});
    if (!type) return std::nullopt;
    if (type->isEmpty()) *type = QMimeDatabase().mimeTypeForFile(filePath).name();
    const std::optional<QString> handler = askXdgMime({QStringLiteral("query"), QStringLiteral("default"), *type});
    if (!handler) return std::nullopt;
    return !handler->isEmpty();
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

void openWrittenFile(QWidget* parent, const QString& filePath, const QString& what, const QString& written) {
    if (openWithDesktop(filePath)) return;
    // The file's name has blanks in it; the quotes show where it ends.
    showMessage(parent,
                QStringLiteral("Не найдена программа, которая открыла бы %1. %2 в файл \"%3\"")
                    .arg(what, written, QDir::toNativeSeparators(filePath)),
                {}, MessageKind::Information);
}

}  // namespace ui
