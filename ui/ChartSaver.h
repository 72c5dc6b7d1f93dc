// Saving a chart as the user sees it, as a PNG or SVG picture for a report,
// from the chart's context menu. Any chart view of the program keeps one.
#pragma once

#include <QPoint>
#include <QString>

class QMenu;
class QWidget;

class ChartSaver {
public:
    // `fileStem` names the file the save dialog offers ("КПД" gives
    // "КПД.png"); `svgTitle` is the title written into an SVG file.
    ChartSaver(QWidget* view, QString fileStem, QString svgTitle);

    // False when the file cannot be written.
    bool savePng(const QString& path) const;
    bool saveSvg(const QString& path) const;

    // The menu with both entries, at a global position.
    void showMenu(const QPoint& globalPos) const;
    // Adds both entries to a menu.
    void addActions(QMenu& menu) const;

    void setFileStem(const QString& stem) { fileStem_ = stem; }
    void setSvgTitle(const QString& title) { svgTitle_ = title; }

private:
    void saveWithDialog(bool svg) const;

    QWidget* view_;
    QString fileStem_;
    QString svgTitle_;
};
