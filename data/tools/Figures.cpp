#include "Figures.h"

#include "ChartPainter.h"
#include "ChartPlans.h"
#include "CycleFigure.h"
#include "TheoryLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <vector>

namespace theory {

namespace {

QFont captionFont() { return figureFont(kTextFamily, 10.5, true); }

// The drawings are made for the window, where the picture fills a large
// area. Printed at the text's width (170 mm for 1000 units) their smallest
// letters would shrink below 8 pt, so the document draws every letter at
// least this size in the drawing's units, and draws the legend below the
// drawing in the figures' own 8.5 pt instead of the drawing's bottom row.
constexpr int kSmallestLetters = 17;
constexpr double kDrawingWidth = 1000, kDrawingHeight = 605;  // units, without the legend row
constexpr double kSchemeWidth = 170;                          // mm
constexpr double kLegendRow = 4.6;                            // mm a row of the legend
constexpr int kLegendRows = 2;

struct LegendItem {
    QPen pen;
    QString text;
};

struct SchemeDrawing {
    QByteArray svg;
    std::vector<LegendItem> legend;
};

QString attribute(const QString& element, const QString& name) {
    const QRegularExpression re(" " + name + "=\"([^\"]*)\"");
    return re.match(element).captured(1);
}

// Lines of a label stacked under one another (same x) are moved apart when
// the larger letters would make them overlap.
QString spreadStackedLines(const QString& svg) {
    static const QRegularExpression text(
        QStringLiteral("<text x=\"([\\d.]+)\" y=\"([\\d.]+)\"([^>]*)font-size=\"([\\d.]+)\""));
    QString out;
    qsizetype last = 0;
    double lastX = -1, lastY = -1;
    for (auto it = text.globalMatch(svg); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const double x = m.captured(1).toDouble(), size = m.captured(4).toDouble();
        double y = m.captured(2).toDouble();
        if (x == lastX && y > lastY && y - lastY < size) y = lastY + size;
        out += svg.mid(last, m.capturedStart() - last);
        out += QStringLiteral("<text x=\"%1\" y=\"%2\"%3font-size=\"%4\"")
                   .arg(m.captured(1))
                   .arg(y)
                   .arg(m.captured(3), m.captured(4));
        last = m.capturedEnd();
        lastX = x;
        lastY = y;
    }
    return out + svg.mid(last);
}

SchemeDrawing readableScheme(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) fail(path + ": cannot be read");
    QString svg = QString::fromUtf8(f.readAll());

    SchemeDrawing d;
    const qsizetype legendAt = svg.indexOf(QStringLiteral("<!-- legend -->"));
    if (legendAt < 0) fail(path + ": no legend");
    const QString legend = svg.mid(legendAt);
    static const QRegularExpression item(QStringLiteral("(<line [^>]*>)\\s*<text [^>]*>([^<]*)</text>"));
    for (auto it = item.globalMatch(legend); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QPen pen(QColor(attribute(m.captured(1), "stroke")), mm(0.5));
        const QString dashes = attribute(m.captured(1), "stroke-dasharray");
        if (!dashes.isEmpty()) pen.setDashPattern({3.0, 2.0});
        d.legend.push_back({pen, m.captured(2)});
    }
    if (d.legend.empty()) fail(path + ": an empty legend");
    svg = svg.left(legendAt) + QStringLiteral("</svg>\n");
    svg.replace(QRegularExpression(QStringLiteral("height=\"640\" viewBox=\"0 0 1000 640\"")),
                QStringLiteral("height=\"%1\" viewBox=\"0 0 %2 %1\"").arg(kDrawingHeight).arg(kDrawingWidth));

    // The state points the formulas use, named beside the drawing's own
    // labels of the pipes' parameters.
    static const std::pair<const char*, const char*> points[] = {
        {">Po, to<", ">0: Po, to<"}, {">Pр, Tпп<", ">пп: Pр, tпп<"}, {">Pр<", ">р: Pр<"},
        {">Tпп<", ">пп: tпп<"},       {">tпп<", ">пп: tпп<"},          {">Pр2<", ">р2: Pр2<"},
        {">Tпп2<", ">пп2: tпп2<"},    {">Pк<", ">2: Pк<"},             {">Pq<", ">q: Pq<"},
    };
    for (const auto& [label, named] : points) svg.replace(QString::fromUtf8(label), QString::fromUtf8(named));

    static const QRegularExpression size(QStringLiteral("font-size=\"(\\d+(?:\\.\\d+)?)\""));
    QString out;
    qsizetype last = 0;
    for (auto it = size.globalMatch(svg); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += svg.mid(last, m.capturedStart() - last);
        const double points = std::max(m.captured(1).toDouble(), double(kSmallestLetters));
        out += QStringLiteral("font-size=\"%1\"").arg(points);
        last = m.capturedEnd();
    }
    out += svg.mid(last);
    d.svg = spreadStackedLines(out).toUtf8();
    return d;
}

std::unique_ptr<QTextDocument> part(QTextDocument* doc, const QString& html) {
    auto d = std::make_unique<QTextDocument>();
    d->setDefaultFont(doc->defaultFont());
    d->setDocumentMargin(0);
    d->setHtml(html);
    d->setTextWidth(-1);
    return d;
}

constexpr double kFractionPad = 3;  // layout units either side of the rule

}  // namespace

Figures::Figures(QString svgDir) : svgDir_(std::move(svgDir)) {}

QSizeF Figures::intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) {
    const double width = doc->pageSize().width() - mm(42);
    return {width, pictureHeight(format) + captionHeight(format, width)};
}

void Figures::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                         const QTextFormat& format) {
    const double h = pictureHeight(format);
    const QRectF picture(rect.left(), rect.top(), rect.width(), h);
    const QString kind = format.property(KindProperty).toString();
    const QString id = format.property(IdProperty).toString();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (kind == "scheme") {
        drawScheme(*painter, picture, id);
    } else if (kind == "cycle") {
        drawCycle(*painter, picture, id);
    } else {
        prepareChart(id);
        const double w = std::min(picture.width(), mm(150));
        drawChart(*painter, QRectF(picture.center().x() - w / 2, picture.top(), w, h),
                  charts_.at(id));
    }
    painter->restore();

    painter->setPen(Qt::black);
    painter->setFont(captionFont());
    const QRectF captionRect(rect.left(), rect.top() + h + mm(2), rect.width(),
                             rect.height() - h - mm(2));
    painter->drawText(captionRect, Qt::AlignHCenter | Qt::TextWordWrap,
                      format.property(CaptionProperty).toString());
}

void Figures::prepareChart(const QString& id) {
    if (!charts_.count(id)) charts_[id] = computeChart(id);
}

void Figures::drawScheme(QPainter& p, const QRectF& picture, const QString& id) const {
    const SchemeDrawing d = readableScheme(svgDir_ + "/Sx" + id + "B.svg");
    QSvgRenderer svg(d.svg);
    if (!svg.isValid()) fail("scheme drawing " + id + " is not valid");
    const double w = std::min(picture.width(), mm(kSchemeWidth));
    const QRectF target(picture.center().x() - w / 2, picture.top(), w,
                        w * kDrawingHeight / kDrawingWidth);
    svg.render(&p, target);

    // The legend, its items side by side as long as they fit the width.
    const QFont font = figureFont(kFigureFamily, 8.5);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const double sample = mm(9), pad = mm(1.5), gap = mm(5);
    double x = target.left() + mm(3), y = target.bottom() + mm(kLegendRow) - mm(1.2);
    for (const LegendItem& item : d.legend) {
        const double width = sample + pad + fm.horizontalAdvance(item.text);
        if (x + width > target.right() - mm(2)) {
            x = target.left() + mm(3);
            y += mm(kLegendRow);
        }
        const double mid = y - fm.ascent() * 0.35;
        p.setPen(item.pen);
        p.drawLine(QPointF(x, mid), QPointF(x + sample, mid));
        p.setPen(Qt::black);
        p.drawText(QPointF(x + sample + pad, y), item.text);
        x += width + gap;
    }
    const QRectF frame(target.left(), target.top(), target.width(),
                       target.height() + mm(kLegendRow) * kLegendRows + mm(1));
    if (y > frame.bottom()) fail("the legend of scheme " + id + " takes more than two rows");
    p.setPen(QPen(QColor(150, 150, 150), mm(0.15)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
}

double Figures::pictureHeight(const QTextFormat& format) const {
    const QString kind = format.property(KindProperty).toString();
    if (kind == "scheme")
        return mm(kSchemeWidth * kDrawingHeight / kDrawingWidth + kLegendRow * kLegendRows + 1);
    if (kind == "cycle") return mm(72);
    const QString id = format.property(IdProperty).toString();
    const auto found = charts_.find(id);
    const std::size_t curves = found == charts_.end() ? 3 : found->second.curves.size();
    return mm(58) + legendHeight(curves);
}

double Figures::captionHeight(const QTextFormat& format, double width) const {
    const QFontMetricsF fm(captionFont());
    const QRectF r = fm.boundingRect(QRectF(0, 0, width, 1e6), Qt::AlignHCenter | Qt::TextWordWrap,
                                     format.property(CaptionProperty).toString());
    return r.height() + mm(5);
}

QSizeF Fractions::intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) {
    const auto num = part(doc, format.property(NumeratorProperty).toString());
    const auto den = part(doc, format.property(DenominatorProperty).toString());
    const double w = std::max(num->idealWidth(), den->idealWidth()) + 2 * kFractionPad;
    return {w, num->size().height() + den->size().height() + 2 * kFractionPad};
}

void Fractions::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int,
                           const QTextFormat& format) {
    const auto num = part(doc, format.property(NumeratorProperty).toString());
    const auto den = part(doc, format.property(DenominatorProperty).toString());
    const double ruleY = rect.top() + num->size().height() + kFractionPad;
    auto drawPart = [&](QTextDocument& d, double top) {
        painter->save();
        painter->translate(rect.center().x() - d.idealWidth() / 2, top);
        d.drawContents(painter);
        painter->restore();
    };
    drawPart(*num, rect.top());
    drawPart(*den, ruleY + kFractionPad);
    painter->save();
    painter->setPen(QPen(Qt::black, mm(0.2)));
    painter->drawLine(QPointF(rect.left() + 1, ruleY), QPointF(rect.right() - 1, ruleY));
    painter->restore();
}

}  // namespace theory
