#include "ChartSaver.h"

#include "Messages.h"

#include <QFileDialog>
#include <QMenu>
#include <QPainter>
#include <QSvgGenerator>
#include <QWidget>

ChartSaver::ChartSaver(QWidget* view, QString fileStem, QString svgTitle)
    : view_(view), fileStem_(std::move(fileStem)), svgTitle_(std::move(svgTitle)) {}

bool ChartSaver::savePng(const QString& path) const { return view_->grab().save(path, "PNG"); }

bool ChartSaver::saveSvg(const QString& path) const {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(view_->size());
    svg.setViewBox(view_->rect());
    svg.setTitle(svgTitle_);
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    // The widget's render, so that child widgets drawn over the chart (a
    // legend strip) are drawn as well.
    view_->render(&painter);
    return painter.end();
}

void ChartSaver::saveWithDialog(bool svg) const {
    const QString suffix = svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    const QString filter = svg ? QStringLiteral("SVG (*.svg)") : QStringLiteral("PNG (*.png)");
    QString path = QFileDialog::getSaveFileName(view_, QStringLiteral("Сохранить график"),
                                                fileStem_ + suffix, filter);
    if (path.isEmpty()) return;
    if (!path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
    if (!(svg ? saveSvg(path) : savePng(path)))
        ui::showMessage(view_, QStringLiteral("Не удалось записать файл \"%1\"").arg(path));
}

void ChartSaver::showMenu(const QPoint& globalPos) const {
    QMenu menu(view_);
    addActions(menu);
    menu.exec(globalPos);
}

void ChartSaver::addActions(QMenu& menu) const {
    menu.addAction(QStringLiteral("Сохранить график как PNG..."), view_, [this] { saveWithDialog(false); });
    menu.addAction(QStringLiteral("Сохранить график как SVG..."), view_, [this] { saveWithDialog(true); });
}
