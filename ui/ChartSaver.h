// Saving a chart as the user sees it, as a PNG or SVG picture for a report,
// from the chart's context menu. Any chart view of the program keeps one.
#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

class ChartSaver {
public:
    // `fileStem` names the file the save dialog offers ("КПД" gives
    // "КПД.png"); `svgTitle` is the title written into an SVG file.
    ChartSaver(QWidget* view, QString fileStem, QString svgTitle);

    // The picture drawn in memory, then written the one safe way. False when
    // it cannot be written; `error` then holds the user's line.
    bool savePng(const QString& path, QString* error = nullptr) const;
    bool saveSvg(const QString& path, QString* error = nullptr) const;

    // `path` ending in `suffix` (".png"): added when missing, so that
    // "chart.v2" becomes "chart.v2.png".
    static QString withSuffix(const QString& path, const QString& suffix);

    // The menu with both entries, at a global position.
    void showMenu(const QPoint& globalPos) const;
    // Adds both entries to a menu.
    void addActions(QMenu& menu) const;

    void setFileStem(const QString& stem) { fileStem_ = stem; }
    void setSvgTitle(const QString& title) { svgTitle_ = title; }

    // The save dialog, asked for a name (empty when cancelled); tests answer
    // in its place. An empty hook restores the real dialog. Returns the old.
    using NameDialog = std::function<QString(QWidget* parent, const QString& suggested,
                                             const QString& filter)>;
    static NameDialog setNameDialog(NameDialog dialog);

    // What the menu entries do: the name asked, its suffix made sure of, the
    // overwrite question asked for that final name, and the picture written.
    void saveWithDialog(bool svg) const;

private:
    bool write(const QString& path, const QByteArray& bytes, QString* error) const;

    QWidget* view_;
    QString fileStem_;
    QString svgTitle_;
};
