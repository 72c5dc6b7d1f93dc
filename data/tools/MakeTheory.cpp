// Builds the theory document: an HTML text rendered to an A4 PDF, with the
// scheme drawings and the efficiency charts drawn as vector figures. The
// charts and tables are computed by the program's own study run, so the
// document shows the numbers the window shows for the same field texts.
//
//   terba_make_theory THEORY.html SCHEME_SVG_DIR OUT.pdf FONT.ttf...
//
// The markers the HTML may hold are listed in TheoryText.h.
#include "Figures.h"
#include "Pagination.h"
#include "TheoryLayout.h"
#include "TheoryText.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextFrame>

#include <cstdio>

namespace {

QString readUtf8(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) theory::fail(path + ": cannot be read");
    return QString::fromUtf8(f.readAll());
}

// Margins repeat on every page: the layout keeps the root frame's top and
// bottom margin free at each page break.
void setMargins(QTextDocument& doc) {
    using theory::mm;
    QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    frame.setLeftMargin(mm(25));
    frame.setRightMargin(mm(15));
    frame.setTopMargin(mm(17));
    frame.setBottomMargin(mm(17));
    doc.rootFrame()->setFrameFormat(frame);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s THEORY.html SVGDIR OUT.pdf FONT.ttf...\n", argv[0]);
        return 2;
    }
    const QString htmlPath = QString::fromLocal8Bit(argv[1]);
    const QString svgDir = QString::fromLocal8Bit(argv[2]);
    const QString outPath = QString::fromLocal8Bit(argv[3]);
    // The fonts are loaded from their files, so the document never depends on
    // what the font configuration of the build machine would substitute.
    for (int i = 4; i < argc; ++i)
        if (QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[i])) < 0)
            theory::fail(QString::fromLocal8Bit(argv[i]) + ": not a font");
    for (const QString& family : {theory::kTextFamily, theory::kFigureFamily})
        if (!QFontDatabase::families().contains(family)) theory::fail(family + ": font not loaded");

    const QString title = QStringLiteral("Влияние начальных параметров пара на экономичность циклов ПТУ");
    const QString running = QStringLiteral("Исследование экономичности циклов ПТУ");
    QPdfWriter writer(outPath);
    writer.setResolution(theory::kPdfDpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(title);
    writer.setCreator(running);

    QTextDocument doc;
    QFont base(theory::kTextFamily);
    base.setPointSizeF(11.5);
    doc.setDefaultFont(base);
    doc.setPageSize(QSizeF(theory::pageWidth(), theory::pageHeight()));

    theory::Figures figures(svgDir);
    theory::Fractions fractions;
    theory::buildText(doc, readUtf8(htmlPath), figures, fractions);
    setMargins(doc);
    theory::paginate(doc);
    theory::checkLineEnds(doc);

    const int pages = theory::printPages(doc, writer, running);
    std::printf("%s: %d pages\n", qPrintable(outPath), pages);
    return 0;
}
