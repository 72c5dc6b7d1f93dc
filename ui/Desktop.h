// Hands a file to the desktop's default application, through one seam.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace ui {

// Opens the file with the desktop's default application; false when the
// desktop has no application for the file's type, or none could be started.
bool openWithDesktop(const QString& filePath);

// Opens a file the program has just written; where the desktop has no
// program for it, one information box says so and names the file:
// "Не найдена программа, которая открыла бы книгу. Книга записана в файл
// \"PATH\"" for `what` "книгу" and `written` "Книга записана".
void openWrittenFile(QWidget* parent, const QString& filePath, const QString& what, const QString& written);

// Tests replace the opener; an empty one restores QDesktopServices::openUrl.
using DesktopOpener = std::function<bool(const QUrl&)>;
DesktopOpener setDesktopOpener(DesktopOpener opener);

}  // namespace ui
