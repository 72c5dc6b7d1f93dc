#include "Figures.h"

#include "ChartPainter.h"
#include "ChartPlans.h"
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

namespace theory {

namespace {

QFont captionFont() { return figureFont(kTextFamily, 10.5, true); }

// The drawings are made for the window, where the picture fills a large
// area. Printed at the text's width their smallest letters would shrink below
// 8 pt, so the document draws them with every letter at least this size in
// the drawing's units (1000 units across the text width of 170 mm).
constexpr int kSmallestLetters = 17;
constexpr double kSchemeHeight = 170.0 * 640.0 / 1000.0;  // mm, at the text width

QByteArray readableScheme(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) fail(path + ": cannot be read");
    QString svg = QString::fromUtf8(f.readAll());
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
    return out.toUtf8();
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
    QSvgRenderer svg(readableScheme(svgDir_ + "/Sx" + id + "B.svg"));
    if (!svg.isValid()) fail("scheme drawing " + id + " is not valid");
    const QSizeF s = svg.defaultSize();
    const double scale = std::min(picture.width() / s.width(), picture.height() / s.height());
    const QSizeF drawn = s * scale;
    const QRectF target(picture.center().x() - drawn.width() / 2, picture.top(), drawn.width(),
                        drawn.height());
    svg.render(&p, target);
    p.setPen(QPen(QColor(150, 150, 150), mm(0.15)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(target);
}

double Figures::pictureHeight(const QTextFormat& format) const {
    const QString kind = format.property(KindProperty).toString();
    if (kind == "scheme") return mm(kSchemeHeight);
    const QString id = format.property(IdProperty).toString();
    const auto found = charts_.find(id);
    const std::size_t curves = found == charts_.end() ? 3 : found->second.curves.size();
    return mm(50) + legendHeight(curves);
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
