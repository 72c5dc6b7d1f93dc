/*
 * Draws one entry per held curve, a stretch of its line followed by its name, wrapped into centred
 * rows. layOut alone decides the positions; the height, the sample lines and the painting call it
 * afresh with a width, so they agree and no rectangle is stored between calls. New entries ask
 * both for a new geometry, since the height may change, and for a repaint.
 */
#include "HeldLegend.h"

#include "Fonts.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kTextGap = 6;    // between the line and its text
constexpr int kEntryGap = 18;  // between entries
constexpr int kRowGap = 2;

}  // namespace

HeldLegend::HeldLegend(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HeldLegend"));
    setFont(ui::arial(13));
    setAttribute(Qt::WA_TransparentForMouseEvents);  // the chart's menu stays under it
}

void HeldLegend::setEntries(std::vector<Entry> entries) {
    entries_ = std::move(entries);
    updateGeometry();
    update();
}

std::vector<QRect> HeldLegend::layOut(int width) const {
    const QFontMetrics fm = fontMetrics();
    const int rowHeight = fm.height();
    std::vector<QRect> rects;
    std::vector<std::size_t> rowStart{0};
    int x = 0, y = 0;
    for (const Entry& e : entries_) {
        const int w = kSampleLength + kTextGap + fm.horizontalAdvance(e.text);
        // x > 0 keeps the first entry of a row in place even when it is too wide. At width 200,
        // two entries of 100 need 100 + 18 + 100 = 218, so the second wraps.
        if (x > 0 && x + w > width) {
            x = 0;
            y += rowHeight + kRowGap;
            rowStart.push_back(rects.size());
        }
        rects.emplace_back(x, y, w, rowHeight);
        x += w + kEntryGap;
    }
    // Each row centred, as the chart's legend stood.
    rowStart.push_back(rects.size());
    for (std::size_t r = 0; r + 1 < rowStart.size(); ++r) {
        // True only without entries, where rects has no last element to read.
        if (rowStart[r] == rowStart[r + 1]) continue;
        // QRect::right() is left + width - 1, hence the + 1. A row 100 wide in 200 shifts by 50;
        // one too wide stays at the left edge.
        const int used = rects[rowStart[r + 1] - 1].right() + 1;
        const int shift = std::max(0, (width - used) / 2);
        for (std::size_t k = rowStart[r]; k < rowStart[r + 1]; ++k) rects[k].translate(shift, 0);
    }
    return rects;
}

int HeldLegend::heightForWidth(int width) const {
    const std::vector<QRect> rects = layOut(width);
    return rects.empty() ? 0 : rects.back().bottom() + 1;
}

QLineF HeldLegend::sampleLine(int k) const {
    const std::vector<QRect> rects = layOut(width());
    if (k < 0 || k >= static_cast<int>(rects.size())) return {};
    const QRect& r = rects[static_cast<std::size_t>(k)];
    const qreal y = r.center().y() + 0.5;
    return {QPointF(r.left(), y), QPointF(r.left() + kSampleLength, y)};
}

void HeldLegend::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const std::vector<QRect> rects = layOut(width());
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        p.setPen(entries_[k].pen);
        p.drawLine(sampleLine(static_cast<int>(k)));
        p.setPen(Qt::black);
        const QRect& r = rects[k];
        p.drawText(QRect(r.left() + kSampleLength + kTextGap, r.top(), r.width() - kSampleLength - kTextGap, r.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, entries_[k].text);
    }
}
