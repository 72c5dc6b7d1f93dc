// Lengths, fonts and failure of the theory document's builder.
//
// The text is laid out in units of 1/96 inch, as on a screen, and the painter
// is scaled to the writer's resolution: lengths in the layout, the figures and
// the fonts then agree whatever the PDF resolution is.
#pragma once

#include <QFont>
#include <QString>

namespace theory {

inline constexpr double kLayoutDpi = 96;
inline constexpr int kPdfDpi = 1200;
inline const QString kTextFamily = QStringLiteral("Liberation Serif");
inline const QString kFigureFamily = QStringLiteral("Liberation Sans");

inline double mm(double millimetres) { return millimetres * kLayoutDpi / 25.4; }

// A4.
inline double pageWidth() { return mm(210); }
inline double pageHeight() { return mm(297); }

// Fonts drawn by the figures are sized in layout units, never in points,
// which the painter would convert with the PDF's resolution.
QFont figureFont(const QString& family, double points, bool italic = false);

// Stops the build with the reason: a document that rests on a refused run or
// a missing figure must never be delivered.
[[noreturn]] void fail(const QString& text);

}  // namespace theory
