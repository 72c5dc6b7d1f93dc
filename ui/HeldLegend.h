// The legend of the held curves under the efficiency chart: each curve's
// name beside a stretch of line drawn with the curve's own pen, long enough
// that every dash pattern shows whole (the chart's own legend draws a
// marker too short for the longer dashes, which then reads as solid).
#pragma once

#include <QPen>
#include <QString>
#include <QWidget>

#include <vector>

class HeldLegend : public QWidget {
    Q_OBJECT

public:
    explicit HeldLegend(QWidget* parent = nullptr);

    struct Entry {
        QPen pen;
        QString text;
    };
    void setEntries(std::vector<Entry> entries);
    const std::vector<Entry>& entries() const { return entries_; }

    // The entries stand in rows as wide as `width` allows.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    // Where entry k's stretch of line is drawn.
    QLineF sampleLine(int k) const;

    static constexpr int kSampleLength = 48;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The rectangle of every entry at `width`, left to right, row by row.
    std::vector<QRect> layOut(int width) const;

    std::vector<Entry> entries_;
};
