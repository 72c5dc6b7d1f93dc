// Renders the scheme drawings (SVG) into the bitmaps the main window shows:
//   terba_render_schemes OUTDIR file.svg...
// Each picture gets the pixel size of its SVG canvas, on a white ground.
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTDIR file.svg...\n", argv[0]);
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const QString svgPath = QString::fromLocal8Bit(argv[i]);
        QSvgRenderer svg(svgPath);
        if (!svg.isValid()) {
            std::fprintf(stderr, "%s: not a valid SVG drawing\n", argv[i]);
            return 1;
        }
        QImage image(svg.defaultSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            svg.render(&painter);
        }
        const QString bmp = outDir + '/' + QFileInfo(svgPath).completeBaseName() + ".bmp";
        if (!image.save(bmp, "BMP")) {
            std::fprintf(stderr, "%s: cannot be written\n", qPrintable(bmp));
            return 1;
        }
    }
    return 0;
}
