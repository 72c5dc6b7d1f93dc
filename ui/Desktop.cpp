#include "Desktop.h"

#include <QDesktopServices>

#include <utility>

namespace ui {

namespace {
DesktopOpener& opener() {
    static DesktopOpener o;
    return o;
}
}  // namespace

DesktopOpener setDesktopOpener(DesktopOpener o) { return std::exchange(opener(), std::move(o)); }

bool openWithDesktop(const QString& filePath) {
    const QUrl url = QUrl::fromLocalFile(filePath);
    if (opener()) return opener()(url);
    return QDesktopServices::openUrl(url);
}

}  // namespace ui
