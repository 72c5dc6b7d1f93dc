/*
 * Converts point sizes to whole layout pixels, 12 points to 16, and ends the program with status 1
 * on failure.
 */
#include "TheoryLayout.h"

#include <cstdio>
#include <cstdlib>

namespace theory {

QFont figureFont(const QString& family, double points, bool italic) {
    QFont f(family);
    f.setPixelSize(qRound(points * kLayoutDpi / 72.0));
    f.setItalic(italic);
    return f;
}

void fail(const QString& text) {
    std::fprintf(stderr, "terba_make_theory: %s\n", qPrintable(text));
    std::exit(1);
}

}  // namespace theory
