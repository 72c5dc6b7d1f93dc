// The objects the text holds in place of its placeholders: scheme drawings
// and charts as figures with their captions, and fractions inside formulas.
#pragma once

#include "Chart.h"

#include <QObject>
#include <QTextObjectInterface>

#include <map>

namespace theory {

enum FigureProperty {
    KindProperty = QTextFormat::UserProperty + 1,
    IdProperty,
    CaptionProperty,
    NumeratorProperty,
    DenominatorProperty,
};
inline constexpr int kFigureObject = QTextFormat::UserObject + 1;
inline constexpr int kFractionObject = QTextFormat::UserObject + 2;

class Figures : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit Figures(QString svgDir);

    QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int,
                    const QTextFormat& format) override;

    // Computed ahead of the layout, so a failed run stops the build before
    // any page is drawn.
    void prepareChart(const QString& id);

private:
    double pictureHeight(const QTextFormat& format) const;
    double captionHeight(const QTextFormat& format, double width) const;
    void drawScheme(QPainter& p, const QRectF& picture, const QString& id) const;

    QString svgDir_;
    std::map<QString, Chart> charts_;
};

// A fraction laid out inline: the numerator over the denominator with a rule
// between, both rich text in the document's font, centred on the line.
class Fractions : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int,
                    const QTextFormat& format) override;
};

}  // namespace theory
