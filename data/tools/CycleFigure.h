// A cycle of the theory document on T-s and h-s diagrams, side by side: the
// saturation dome, the real and the ideal cycle of one variant as the
// program's cycle window draws them, and the state points named with the
// symbols of the formulas (0, р, с, пп, 2s, 2, к, пв).
#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>

namespace theory {

// Computes the cycle named `id` ({{cycle:ID|…}}: "1", "2" or "6") once.
void prepareCycle(const QString& id);

// Draws it into `area`.
void drawCycle(QPainter& p, const QRectF& area, const QString& id);

}  // namespace theory
