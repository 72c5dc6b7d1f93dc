// The scheme bitmaps: 256 colours at most, run-length compressed, read back
// by the toolkit's own BMP reader pixel for pixel, and close to the drawing.
#include "SchemeBitmap.h"
#include "cycles/Schemes.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QImage decode(const QByteArray& bmp) { return QImage::fromData(bmp, "BMP").convertToFormat(QImage::Format_RGB32); }

int channelError(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// A drawing like the schemes: white ground, anti-aliased lines, shapes and
// text in a few colours, crossing one another, so that there are more than
// 256 colours; 613 pixels wide, so that runs pass 255 and rows end oddly.
QImage fixture() {
    QImage img(613, 97, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2.5));
    p.drawEllipse(QRectF(20.5, 10.3, 140, 60));
    p.drawLine(QPointF(170, 80), QPointF(600, 12));
    p.setPen(QColor(200, 30, 30));
    p.drawText(QPointF(200, 60), QStringLiteral("ЦВД С ЦНД"));
    const QColor colours[] = {QColor(30, 30, 200), QColor(0, 140, 0), QColor(230, 120, 0)};
    for (int k = 0; k < 12; ++k) {
        p.setPen(QPen(colours[k % 3], 1.5));
        p.drawLine(QPointF(10 + 45 * k, 95), QPointF(60 + 41 * k, 3 + 3 * k));
    }
    return img;
}

QImage render(const QString& svgPath, QSize size) {
    QSvgRenderer svg(svgPath);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QSizeF drawn = QSizeF(svg.defaultSize()).scaled(size, Qt::KeepAspectRatio);
    svg.render(&painter, QRectF(QPointF((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2), drawn));
    return image;
}

TEST(SchemeBitmap, Rle8File_ReadBackPixelForPixel) {
    const QImage indexed = schemebitmap::toPalette(fixture());
    const QImage back = decode(schemebitmap::encodeRle8(indexed));
    ASSERT_EQ(back.size(), indexed.size());
    EXPECT_EQ(back, indexed.convertToFormat(QImage::Format_RGB32));
}

TEST(SchemeBitmap, Rle8File_RowsOfOneColourAndSinglePixels) {
    // One pixel, one colour across rows wider than a run, alternating pixels.
    for (const QSize size : {QSize(1, 1), QSize(600, 3), QSize(7, 5)}) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::white);
        for (int x = 0; x < size.width(); x += 2) img.setPixel(x, size.height() / 2, qRgb(0, 0, 255));
        const QImage indexed = schemebitmap::toPalette(img);
        EXPECT_EQ(decode(schemebitmap::encodeRle8(indexed)), img) << size.width() << "x" << size.height();
    }
}

TEST(SchemeBitmap, Palette_FewColoursKeptExactly) {
    QImage img(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) img.setPixel(x, y, qRgb(x % 8 * 32, y % 8 * 32, (x + y) % 4 * 80));
    const QImage indexed = schemebitmap::toPalette(img);
    EXPECT_LE(indexed.colorCount(), 256);
    EXPECT_EQ(indexed.convertToFormat(QImage::Format_RGB32), img);
}

TEST(SchemeBitmap, Palette_ManyColoursMapToTheNearestFrequentOne) {
    const QImage img = fixture();
    const QImage indexed = schemebitmap::toPalette(img);
    EXPECT_EQ(indexed.format(), QImage::Format_Indexed8);
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) colours.insert(img.pixel(x, y));
    ASSERT_GT(colours.size(), 256);
    EXPECT_EQ(indexed.colorCount(), 256);
    const QImage back = indexed.convertToFormat(QImage::Format_RGB32);
    int worst = 0;
    long exact = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int e = channelError(img.pixel(x, y), back.pixel(x, y));
            worst = std::max(worst, e);
            exact += e == 0;
        }
    // The ground, the lines and the text are exact; only rare colours at
    // the edges move, and not far.
    EXPECT_GT(exact, img.width() * img.height() * 95 / 100);
    EXPECT_LE(worst, 80);
}

// The bitmaps the build stages are compressed 8-bit files of their size,
// a small part of a 24-bit file, and show the drawing.
TEST(SchemeBitmap, StagedPictures_SmallAndFaithful) {
    const QStringList size = QStringLiteral(TERBA_SCHEME_SIZE).split('x');
    const QSize canvas(size[0].toInt(), size[1].toInt());
    for (int n = 1; n <= tabl1::kSchemeCount; ++n) {
        QFile file(QStringLiteral(TERBA_STAGE_DIR "/Ris_SXEM/Sx%1B.bmp").arg(n));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << n;
        const QByteArray bytes = file.readAll();
        ASSERT_GE(bytes.size(), 54) << n;
        EXPECT_EQ(bytes[28], 8) << n;  // bits per pixel
        EXPECT_EQ(bytes[30], 1) << n;  // BI_RLE8
        EXPECT_LT(bytes.size(), canvas.width() * canvas.height() * 3 / 10) << n;
        const QImage shown = decode(bytes);
        ASSERT_EQ(shown.size(), canvas) << n;
        const QImage drawn = render(QStringLiteral(TERBA_SCHEME_SOURCES "/Sx%1B.svg").arg(n), canvas);
        long total = 0;
        int worst = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const int e = channelError(shown.pixel(x, y), drawn.pixel(x, y));
                total += e;
                worst = std::max(worst, e);
            }
        EXPECT_LT(double(total) / (canvas.width() * canvas.height()), 0.5) << n;
        EXPECT_LE(worst, 80) << n;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
