// The scheme pictures as 8-bit BMP files with run-length compression
// (BI_RLE8). A drawing is mostly white ground with a few hundred colours at
// its anti-aliased edges, so the compressed file is a small part of a
// 24-bit one, and the window decodes it in a fraction of the time.
#pragma once

#include <QByteArray>
#include <QImage>

namespace schemebitmap {

// The picture with at most 256 colours, as Format_Indexed8: the most
// frequent colours kept exactly, every other one replaced by the nearest of
// them.
QImage toPalette(const QImage& picture);

// The bytes of a BMP file holding an indexed picture, its rows run-length
// compressed.
QByteArray encodeRle8(const QImage& indexed);

}  // namespace schemebitmap
