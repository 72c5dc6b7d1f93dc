/*
 * Lays out one page per student in a PDF held in memory and returns its bytes. The pages share one
 * painter; on each, a cursor moves down by the height of what was just drawn, so the order of the
 * calls is the order on paper. Pictures are kept between pages, and the finished bytes go through
 * a last pass over their stamps, which has to come after the document is closed.
 */
#include "Handouts.h"

#include "PdfDates.h"

#include "DataFiles.h"
#include "cycles/Schemes.h"
#include "study/SelectionModel.h"
#include "study/ReportTexts.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include <map>

namespace assign {

namespace {

// Dots per inch, used for the writer, the page area and the gaps alike; these three must agree or
// the layout no longer fits the paper.
constexpr int kResolution = 300;
const QString kSans = QStringLiteral("Liberation Sans");
const QString kMono = QStringLiteral("Liberation Mono");

QFont font(const QString& family, double points, bool bold = false) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Paints one page top down.
class Page {
public:
    // y_ is the top of the next item. Nothing here starts a new page, so the content has to fit
    // the area.
    Page(QPainter& p, QRect area) : p_(p), area_(area), y_(area.top()) {}

    void text(const QString& s, const QFont& f, int gapAfterPoints = 4) {
        p_.setFont(f);
        QTextOption opt;
        opt.setWrapMode(QTextOption::WordWrap);
        const QRectF box(area_.left(), y_, area_.width(), area_.height());
        // Measures the wrapped text with the font and options it is drawn with, so the drawing box
        // and the step down match the lines. The measuring box has the full height of the area
        // wherever the cursor stands.
        const QRectF used = p_.boundingRect(box, s, opt);
        p_.drawText(QRectF(area_.left(), y_, area_.width(), used.height()), s, opt);
        y_ += static_cast<int>(used.height()) + points(gapAfterPoints);
    }
    void picture(const QImage& image, double widthShare) {
        // A null image takes no room, and leaving here also avoids dividing by its zero width
        // below.
        if (image.isNull()) return;
        const int w = static_cast<int>(area_.width() * widthShare);
        // Multiplied before the division, so that whole-number arithmetic keeps the proportions:
        // an image of 1600 by 900 at a width of 1136 becomes 639 high.
        const int h = image.height() * w / image.width();
        p_.drawImage(QRect(area_.left() + (area_.width() - w) / 2, y_, w, h), image);
        y_ += h + points(8);
    }
    void rule() {
        p_.drawLine(area_.left(), y_, area_.right(), y_);
        y_ += points(6);
    }
    // A point is 1/72 inch, here 300/72 pixels, cut to a whole number: 4 points give 16 pixels, 6
    // give 25.
    static int points(double pt) { return static_cast<int>(pt * kResolution / 72.0); }

private:
    QPainter& p_;
    QRect area_;
    int y_;
};

QString q(const std::string& s) { return QString::fromStdString(s); }

// Each picture is loaded once, so that the document holds it once however
// many pages show it.
const QImage& schemeImage(int scheme) {
    // Lives until the program ends. References into a map stay valid when more pictures are added,
    // so returning one is sound. An image that did not load is kept as null and not tried again.
    static std::map<int, QImage> loaded;
    auto it = loaded.find(scheme);
    if (it == loaded.end())
        it = loaded.emplace(scheme, QImage(ui::findDataFile(q(study::schemePicture(scheme))))).first;
    return it->second;
}

void studentPage(QPainter& painter, QRect area, const Student& s, const QString& group) {
    Page page(painter, area);
    const study::Assignment& a = s.assignment;
    page.text(QStringLiteral("Лабораторная работа «Исследование экономичности циклов ПТУ»"),
              font(kSans, 11));
    page.text(QStringLiteral("Индивидуальное задание"), font(kSans, 18, true), 10);
    page.text(QStringLiteral("Студент: ") + q(s.name), font(kSans, 13, true), 2);
    page.text(QString::fromUtf8(study::reportText::kGroup) + group, font(kSans, 13), 10);
    page.text(QStringLiteral("Код задания:"), font(kSans, 11), 2);
    page.text(q(s.code), font(kMono, 17, true), 12);
    page.picture(schemeImage(a.Scheme), 0.55);
    // The same lines stand in the answer key, so the teacher and the student read one wording.
    for (const std::string& line : study::assignmentLines(a)) page.text(q(line), font(kSans, 11), 3);
    page.rule();
    const study::ArgumentInfo& arg = study::argumentInfo(a.Argument);
    page.text(QStringLiteral("Что исследовать"), font(kSans, 12, true), 3);
    // Each arg call fills the lowest marker left: the number of variants goes to %1, then the
    // argument's name to %2.
    page.text(QStringLiteral(
                  "Рассчитайте %1 вариантов схемы при изменении %2 от Min до Max. Постройте "
                  "зависимости термического и внутреннего КПД и влажности пара на выходе "
                  "цилиндров от аргумента, найдите вариант с наибольшим внутренним КПД и "
                  "оцените выигрыш в КПД по сравнению с циклом Ренкина с теми же параметрами "
                  "свежего пара. Объясните, что ограничивает выбор аргумента.")
                  .arg(a.Nvar)
                  .arg(QString::fromUtf8(arg.name)),
              font(kSans, 11), 8);
    page.text(QStringLiteral("Как открыть задание"), font(kSans, 12, true), 3);
    // One arg call fills both places of %1 with the code.
    page.text(QStringLiteral("В окне программы — кнопка «Задание…», в поле — код задания; "
                             "или terba --assignment %1; в браузере — адрес страницы с ?task=%1.")
                  .arg(q(s.code)),
              font(kSans, 11), 8);
    page.text(QStringLiteral("Что сдать"), font(kSans, 12, true), 3);
    page.text(QStringLiteral("Отчёт программы по этому заданию (PDF): на его титульном листе "
                             "стоят ваше имя и код задания. Числа отчёта не правьте: "
                             "преподаватель проверяет их пересчётом."),
              font(kSans, 11));
}

}  // namespace

QByteArray handoutsPdf(const std::vector<Student>& students, const QString& group) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QString title = QStringLiteral("Задания группы ") + group;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("terba-assign"));
        writer.setDocumentXmpMetadata(fixedXmp(title));
        // Declared after the writer, so it is destroyed first. Closing this block finishes the PDF
        // in bytes before the stamps are handled.
        QPainter painter(&writer);
        const QRect area = writer.pageLayout().paintRectPixels(kResolution);
        // The painter's origin is already the corner inside the margins, so the area is moved to
        // 0, 0; with its own offset the margins would count twice.
        const QRect local(0, 0, area.width(), area.height());
        for (std::size_t i = 0; i < students.size(); ++i) {
            // The writer opens with a page ready, so a new one is asked for from the second
            // student on.
            if (i > 0) writer.newPage();
            studentPage(painter, local, students[i], group);
        }
    }
    return withFixedStamps(bytes);
}

}  // namespace assign
