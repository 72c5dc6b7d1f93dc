// Hands a file to the desktop's default application, through one seam.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace ui {

// Opens the file with the desktop's default application; false when the
// desktop has no application for the file's type, or none could be started.
bool openWithDesktop(const QString& filePath);

// Tests replace the opener; an empty one restores QDesktopServices::openUrl.
using DesktopOpener = std::function<bool(const QUrl&)>;
DesktopOpener setDesktopOpener(DesktopOpener opener);

}  // namespace ui
