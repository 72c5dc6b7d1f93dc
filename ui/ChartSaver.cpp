/*
 * Saves a widget's picture to a file from its context menu. A menu entry leads to saveWithDialog,
 * which asks for a name, completes the suffix, asks before replacing a file and then calls savePng
 * or saveSvg. Both build the whole picture in memory first and pass the bytes to write, so a
 * drawing that fails leaves the file on disk untouched. Failures come back as false with a text,
 * which saveWithDialog shows. The hook for the name dialog is shared by all instances.
 */
#include "ChartSaver.h"

#include "Messages.h"
#include "ResultsFolder.h"
#include "export/SafeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QSvgGenerator>
#include <QWidget>

#include <utility>

namespace {

// Kept inside a function so that the hook is constructed on first use, even during static
// initialisation.
ChartSaver::NameDialog& nameDialog() {
    static ChartSaver::NameDialog dialog;
    return dialog;
}

// The dialog's own overwrite question would be about the name before its
// suffix was added, so ours is asked instead, for the final name.
QString askName(QWidget* parent, const QString& suggested, const QString& filter) {
    if (nameDialog()) return nameDialog()(parent, suggested, filter);
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить график"), suggested, filter,
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

}  // namespace

ChartSaver::ChartSaver(QWidget* view, QString fileStem, QString svgTitle)
    : view_(view), fileStem_(std::move(fileStem)), svgTitle_(std::move(svgTitle)) {}

ChartSaver::NameDialog ChartSaver::setNameDialog(NameDialog dialog) {
    return std::exchange(nameDialog(), std::move(dialog));
}

// Case is ignored: with ".png", "a.PNG" stays as it is, while "a.svg" becomes "a.svg.png".
QString ChartSaver::withSuffix(const QString& path, const QString& suffix) {
    return path.endsWith(suffix, Qt::CaseInsensitive) ? path : path + suffix;
}

// FileWriteError becomes false and a text; other exceptions pass through to the caller.
bool ChartSaver::write(const QString& path, const QByteArray& bytes, QString* error) const {
    try {
        exportx::writeFileSafely(QFile::encodeName(QDir::toNativeSeparators(path)).toStdString(),
                                 {bytes.constData(), static_cast<std::size_t>(bytes.size())});
        return true;
    } catch (const exportx::FileWriteError& e) {
        if (error) *error = QString::fromUtf8(e.what());
        return false;
    }
}

bool ChartSaver::savePng(const QString& path, QString* error) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !view_->grab().save(&buffer, "PNG")) {
        if (error) *error = QString::fromUtf8(exportx::writeFailureMessage(
                                QFile::encodeName(path).toStdString(), "рисунок не построен").c_str());
        return false;
    }
    return write(path, bytes, error);
}

bool ChartSaver::saveSvg(const QString& path, QString* error) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // Size and view box are both the widget's, so one widget unit is one SVG unit.
    svg.setSize(view_->size());
    svg.setViewBox(view_->rect());
    svg.setTitle(svgTitle_);
    QPainter painter;
    bool drawn = painter.begin(&svg);
    // The widget's render, so that child widgets drawn over the chart (a
    // legend strip) are drawn as well.
    if (drawn) view_->render(&painter);
    // end() completes the SVG in the buffer, so it must run before the bytes are written. It
    // stands first in the condition so that it is called even when begin() failed.
    drawn = painter.end() && drawn;
    if (!drawn) {
        if (error) *error = QString::fromUtf8(exportx::writeFailureMessage(
                                QFile::encodeName(path).toStdString(), "рисунок не построен").c_str());
        return false;
    }
    return write(path, bytes, error);
}

void ChartSaver::saveWithDialog(bool svg) const {
    const QString suffix = svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    const QString filter = svg ? QStringLiteral("SVG (*.svg)") : QStringLiteral("PNG (*.png)");
    // The dialog starts in the folder where the workbooks go.
    const QString chosen = askName(view_, QDir(ui::resultsFolder()).filePath(fileStem_ + suffix), filter);
    if (chosen.isEmpty()) return;
    const QString path = withSuffix(chosen, suffix);
    const QFileInfo there(path);
    // exists() follows a link and is false when its target is gone, so isSymLink() is asked as
    // well.
    if ((there.exists() || there.isSymLink()) &&
        !ui::askQuestion(view_, QStringLiteral("Файл \"%1\" уже есть. Заменить его?")
                                    .arg(QDir::toNativeSeparators(path))))
        return;
    QString error;
    if (!(svg ? saveSvg(path, &error) : savePng(path, &error)))
        ui::showMessage(view_, error, {}, ui::MessageKind::Error);
}

void ChartSaver::showMenu(const QPoint& globalPos) const {
    QMenu menu(view_);
    addActions(menu);
    menu.exec(globalPos);
}

void ChartSaver::addActions(QMenu& menu) const {
    // The entries hold this ChartSaver by pointer, so it must outlive their use. With view_ as the
    // context they are disconnected when the widget is destroyed.
    menu.addAction(QStringLiteral("Сохранить график как PNG..."), view_, [this] { saveWithDialog(false); });
    menu.addAction(QStringLiteral("Сохранить график как SVG..."), view_, [this] { saveWithDialog(true); });
}
