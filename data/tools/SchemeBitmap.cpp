#include "SchemeBitmap.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace schemebitmap {

namespace {

int distance2(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

int nearest(const QList<QRgb>& palette, QRgb c) {
    int best = 0, bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < palette.size(); ++i) {
        const int d = distance2(palette[i], c);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return best;
}

void put16(QByteArray& out, quint16 v) {
    const quint16 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 2);
}
void put32(QByteArray& out, quint32 v) {
    const quint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

// One row in encoded mode: runs of one index, at most 255 long.
void encodeRow(QByteArray& out, const uchar* row, int width) {
    for (int x = 0; x < width;) {
        int n = 1;
        while (x + n < width && n < 255 && row[x + n] == row[x]) ++n;
        out.append(static_cast<char>(n));
        out.append(static_cast<char>(row[x]));
        x += n;
    }
}

}  // namespace

QImage toPalette(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) ++counts[line[x] | 0xff000000u];
    }
    std::vector<std::pair<int, QRgb>> byCount;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) byCount.emplace_back(-it.value(), it.key());
    std::sort(byCount.begin(), byCount.end());  // most frequent first, then by colour: reproducible
    QList<QRgb> palette;
    for (std::size_t i = 0; i < byCount.size() && i < 256; ++i) palette.push_back(byCount[i].second);

    QHash<QRgb, int> index;
    for (int i = 0; i < palette.size(); ++i) index.insert(palette[i], i);
    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* target = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = line[x] | 0xff000000u;
            auto it = index.constFind(c);
            if (it == index.cend()) it = index.insert(c, nearest(palette, c));
            target[x] = static_cast<uchar>(it.value());
        }
    }
    return out;
}

QByteArray encodeRle8(const QImage& indexed) {
    const int w = indexed.width(), h = indexed.height();
    const QList<QRgb> palette = indexed.colorTable();

    // Rows bottom up; each ends with the end-of-line escape, the last with
    // the end-of-bitmap one.
    QByteArray pixels;
    for (int y = h - 1; y >= 0; --y) {
        encodeRow(pixels, indexed.constScanLine(y), w);
        pixels.append('\0');
        pixels.append(y == 0 ? '\1' : '\0');
    }

    const quint32 headers = 14 + 40 + 4 * static_cast<quint32>(palette.size());
    QByteArray out;
    out.reserve(static_cast<qsizetype>(headers) + pixels.size());
    out.append("BM", 2);
    put32(out, headers + static_cast<quint32>(pixels.size()));
    put32(out, 0);
    put32(out, headers);
    put32(out, 40);
    put32(out, static_cast<quint32>(w));
    put32(out, static_cast<quint32>(h));
    put16(out, 1);  // planes
    put16(out, 8);  // bits per pixel
    put32(out, 1);  // BI_RLE8
    put32(out, static_cast<quint32>(pixels.size()));
    put32(out, 2835);  // 72 dpi, in pixels per metre
    put32(out, 2835);
    put32(out, static_cast<quint32>(palette.size()));
    put32(out, 0);
    for (QRgb c : palette) {
        out.append(static_cast<char>(qBlue(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qRed(c)));
        out.append('\0');
    }
    out.append(pixels);
    return out;
}

}  // namespace schemebitmap
