// Renders the scheme drawings (SVG) into the bitmaps the main window shows:
//   terba_render_schemes WIDTHxHEIGHT OUTDIR file.svg...
// The window stretches a picture over its picture area, so the bitmap gets
// that area's proportions and the drawing is centred in it undistorted, on a
// white ground. The bitmaps are written 8-bit and run-length compressed.
#include "SchemeBitmap.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList size = QString::fromLocal8Bit(argc > 1 ? argv[1] : "").split('x');
    const QSize canvas(size.value(0).toInt(), size.value(1).toInt());
    if (argc < 4 || canvas.isEmpty()) {
        std::fprintf(stderr, "usage: %s WIDTHxHEIGHT OUTDIR file.svg...\n", argv[0]);
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const QString svgPath = QString::fromLocal8Bit(argv[i]);
        QSvgRenderer svg(svgPath);
        if (!svg.isValid()) {
            std::fprintf(stderr, "%s: not a valid SVG drawing\n", argv[i]);
            return 1;
        }
        QImage image(canvas, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            const QSizeF drawn = QSizeF(svg.defaultSize()).scaled(canvas, Qt::KeepAspectRatio);
            svg.render(&painter, QRectF(QPointF((canvas.width() - drawn.width()) / 2,
                                                (canvas.height() - drawn.height()) / 2),
                                        drawn));
        }
        const QString bmp = outDir + '/' + QFileInfo(svgPath).completeBaseName() + ".bmp";
        QFile out(bmp);
        const QByteArray bytes = schemebitmap::encodeRle8(schemebitmap::toPalette(image));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
            std::fprintf(stderr, "%s: cannot be written\n", qPrintable(bmp));
            return 1;
        }
    }
    return 0;
}
