#include "LabReport.h"

#include "study/Assignment.h"

#include "BalanceChart.h"
#include "BalanceView.h"
#include "CycleDiagram.h"
#include "CycleDiagramPlot.h"
#include "DataFiles.h"
#include "study/HeldCurves.h"
#include "export/SafeFile.h"
#include "StatePointTable.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QFile>

#include <algorithm>
#include <functional>

namespace ui {

namespace {

const QString kCourse = QStringLiteral("Курс «Тепловые электрические станции»");
const QString kWork = QStringLiteral("«Исследование экономичности циклов ПТУ»");
const QString kSerif = QStringLiteral("Liberation Serif");
const QString kSans = QStringLiteral("Liberation Sans");
constexpr int kResolution = 300;  // dpi of the page's coordinates

QFont font(const QString& family, double points, bool bold = false) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// A value as the user would type it: the shortest text that reads back.
QString shortest(double v, const QLocale& locale) {
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l.toString(v, 'g', QLocale::FloatingPointShortest);
}

// A page-filling cursor over the document: everything below is placed at
// the current height and moves it down, starting a new page when the next
// piece does not fit.
class Pages {
public:
    Pages(QPdfWriter& writer, QPainter& painter)
        : writer_(writer), p_(painter), area_(writer.pageLayout().paintRectPixels(kResolution)) {
        area_.moveTopLeft(QPointF(0, 0));
        y_ = area_.top();
    }

    double width() const { return area_.width(); }
    double left() const { return area_.left(); }
    double y() const { return y_; }
    double room() const { return area_.bottom() - y_; }
    QPainter& painter() { return p_; }

    void newPage() {
        writer_.newPage();
        y_ = area_.top();
    }
    void need(double h) {
        if (y_ + h > area_.bottom() && y_ > area_.top()) newPage();
    }
    void skip(double h) { y_ += h; }
    double points(double pt) const { return pt * kResolution / 72.0; }

    // Wrapped text across the page.
    void text(const QString& t, const QFont& f, Qt::Alignment align = Qt::AlignLeft) {
        p_.setFont(f);
        const QRectF box = p_.boundingRect(QRectF(area_.left(), 0, area_.width(), 1e6),
                                           int(align) | Qt::TextWordWrap, t);
        need(box.height());
        p_.setPen(Qt::black);
        p_.drawText(QRectF(area_.left(), y_, area_.width(), box.height()), int(align) | Qt::TextWordWrap, t);
        y_ += box.height();
    }

    void heading(const QString& t) {
        need(points(60));  // no heading alone at the foot of a page
        skip(points(10));
        text(t, font(kSerif, 13, true));
        skip(points(4));
    }

    // A table of text cells, the first `headerRows` rows bold and repeated
    // on a new page. Columns take their natural widths, stretched to the
    // page; a table too wide for it gets a smaller font.
    void table(const std::vector<QStringList>& rows, double fontPoints, int headerRows,
               const std::function<bool(int)>& boldRow = {}) {
        if (rows.empty()) return;
        const int columns = static_cast<int>(std::max_element(rows.begin(), rows.end(), [](auto& a, auto& b) {
                                                 return a.size() < b.size();
                                             })->size());
        std::vector<double> widths;
        QFont f = font(kSans, fontPoints);
        for (;;) {
            widths.assign(columns, 0);
            const QFontMetricsF fm(f, &writer_);
            QFont bold = f;
            bold.setBold(true);
            const QFontMetricsF fb(bold, &writer_);
            for (const QStringList& row : rows)
                for (int c = 0; c < row.size(); ++c)
                    for (const QString& part : row[c].split(QLatin1Char('\n')))
                        widths[c] = std::max(widths[c], fb.horizontalAdvance(part) + 2 * pad(fm));
            double total = 0;
            for (double w : widths) total += w;
            if (total <= area_.width() || f.pointSizeF() <= 5) {
                const double stretch = std::max(1.0, area_.width() / total);
                for (double& w : widths) w *= stretch;
                break;
            }
            f.setPointSizeF(f.pointSizeF() * std::max(0.8, area_.width() / total));
        }
        const QFontMetricsF fm(f, &writer_);
        const auto drawRow = [&](const QStringList& row, bool header, bool bold) {
            int lines = 1;
            for (const QString& cell : row) lines = std::max(lines, static_cast<int>(cell.count(QLatin1Char('\n'))) + 1);
            const double h = lines * fm.lineSpacing() + 2 * pad(fm);
            QFont cellFont = f;
            cellFont.setBold(header || bold);
            p_.setFont(cellFont);
            double x = area_.left();
            for (int c = 0; c < columns; ++c) {
                const QRectF cell(x, y_, widths[c], h);
                if (header) p_.fillRect(cell, QColor(235, 235, 235));
                p_.setPen(QPen(Qt::black, 0));
                p_.drawRect(cell);
                const QString t = c < row.size() ? row[c] : QString();
                const Qt::Alignment align = header ? Qt::AlignCenter
                                            : c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                                     : Qt::AlignRight | Qt::AlignVCenter;
                p_.drawText(cell.adjusted(pad(fm), 0, -pad(fm), 0), int(align), t);
                x += widths[c];
            }
            y_ += h;
            return h;
        };
        const auto rowHeight = [&](const QStringList& row) {
            int lines = 1;
            for (const QString& cell : row) lines = std::max(lines, static_cast<int>(cell.count(QLatin1Char('\n'))) + 1);
            return lines * fm.lineSpacing() + 2 * pad(fm);
        };
        double headerHeight = 0;
        for (int r = 0; r < headerRows && r < static_cast<int>(rows.size()); ++r) headerHeight += rowHeight(rows[r]);
        need(headerHeight + (rows.size() > static_cast<std::size_t>(headerRows) ? rowHeight(rows[headerRows]) : 0));
        for (int r = 0; r < headerRows && r < static_cast<int>(rows.size()); ++r) drawRow(rows[r], true, false);
        for (int r = headerRows; r < static_cast<int>(rows.size()); ++r) {
            if (y_ + rowHeight(rows[r]) > area_.bottom()) {
                newPage();
                for (int k = 0; k < headerRows; ++k) drawRow(rows[k], true, false);
            }
            drawRow(rows[r], false, boldRow && boldRow(r));
        }
    }

    // A picture `height` high across the page (or narrower, keeping its
    // proportions), left-aligned.
    void image(const QImage& picture, double maxWidth, double maxHeight) {
        if (picture.isNull()) return;
        const double scale = std::min(maxWidth / picture.width(), maxHeight / picture.height());
        const QSizeF size(picture.width() * scale, picture.height() * scale);
        need(size.height());
        p_.drawImage(QRectF(QPointF(area_.left(), y_), size), picture);
        y_ += size.height();
    }

    // An area painted by `paint`.
    void area(double height, const std::function<void(QPainter&, const QRectF&)>& paint) {
        need(height);
        paint(p_, QRectF(area_.left(), y_, area_.width(), height));
        y_ += height;
    }

    // Ruled lines for writing down to the foot of the page.
    void ruledLines() {
        const double step = points(24);
        p_.setPen(QPen(QColor(120, 120, 120), points(0.5)));
        for (double y = y_ + step; y <= area_.bottom(); y += step)
            p_.drawLine(QPointF(area_.left(), y), QPointF(area_.right(), y));
        y_ = area_.bottom();
    }

private:
    static double pad(const QFontMetricsF& fm) { return 0.3 * fm.height(); }

    QPdfWriter& writer_;
    QPainter& p_;
    QRectF area_;
    double y_;
};

// A widget drawn by the toolkit as it would be on screen, at `size`.
QImage widgetImage(QWidget& w, const QSize& size) {
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.resize(size);
    w.show();
    // Charts lay out their legends and labels in the event loop.
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
    const QImage image = w.grab().toImage();
    w.hide();
    return image;
}

std::vector<QStringList> resultRows(const study::StudyRequest& q, const study::StudyResult& r, const QLocale& locale) {
    const std::string sep = locale.decimalPoint().toStdString();
    QStringList header{QStringLiteral("N, вар")};
    for (int c = 1; c <= study::kResultColumns; ++c) header << QString::fromUtf8(study::columnFormat(c).header);
    std::vector<QStringList> rows{header};
    for (int v = 1; v <= std::min(q.Nvar, study::kTableVariants); ++v) {
        QStringList row{QString::number(v)};
        for (int c = 1; c <= study::kResultColumns; ++c)
            row << QString::fromStdString(study::cellText(r, c, v, sep));
        rows.push_back(row);
    }
    return rows;
}

bool temperatureArgument(int argument) { return argument == 2 || argument == 6 || argument == 7; }

void titleBlock(Pages& pages, const LabReportInput& in) {
    pages.skip(pages.points(40));
    pages.text(kCourse, font(kSerif, 13), Qt::AlignHCenter);
    pages.skip(pages.points(30));
    pages.text(QStringLiteral("Лабораторная работа"), font(kSerif, 18, true), Qt::AlignHCenter);
    pages.skip(pages.points(6));
    pages.text(kWork, font(kSerif, 16, true), Qt::AlignHCenter);
    pages.skip(pages.points(30));
    const QFont f = font(kSerif, 12);
    pages.text(QStringLiteral("Студент: ") + in.student, f, Qt::AlignRight);
    pages.text(QStringLiteral("Группа: ") + in.group, f, Qt::AlignRight);
    if (!in.assignmentCode.isEmpty())
        pages.text(QStringLiteral("Код задания: ") + in.assignmentCode, f, Qt::AlignRight);
    pages.text(QStringLiteral("Дата: ") + in.date.toString(QStringLiteral("dd.MM.yyyy")), f, Qt::AlignRight);
}

void inputs(Pages& pages, const LabReportInput& in, const QLocale& locale) {
    const study::StudyRequest& q = in.request;
    const std::string sep = locale.decimalPoint().toStdString();
    pages.heading(QStringLiteral("1. Исходные данные"));
    const QFont f = font(kSerif, 11);
    pages.text(QStringLiteral("Схема %1: %2").arg(q.Scheme).arg(CycleDiagram::schemeName(q.Scheme)), f);
    pages.skip(pages.points(4));
    pages.image(QImage(findDataFile(QString::fromStdString(study::schemePicture(q.Scheme)))), 0.6 * pages.width(),
                pages.points(220));
    pages.skip(pages.points(6));
    pages.text(QStringLiteral("Свежий пар: ") + (q.FreshSteam > 1 ? QStringLiteral("перегретый")
                                                                   : QStringLiteral("сухой насыщенный")), f);
    const QString on = QStringLiteral("учитывается"), off = QStringLiteral("не учитывается");
    pages.text(QStringLiteral("Влажность: ") + (q.WetnessCoef != 0 ? on : off), f);
    pages.text(QStringLiteral("Работа сжатия: ") + (q.PumpWork != 0 ? on : off), f);
    const study::HeldCurve used = study::heldCurve(q, in.result, fieldsUsed(q.Scheme, q.Argument, q.FreshSteam));
    QStringList values;
    for (const study::HeldInput& input : used.inputs) values << QString::fromStdString(study::inputText(input, sep));
    pages.text(values.join(QStringLiteral("; ")), f);
    const study::ArgumentInfo& arg = study::argumentInfo(q.Argument);
    pages.text(QStringLiteral("Аргумент: %1 от %2 до %3 %4, вариантов: %5")
                   .arg(QString::fromUtf8(arg.name), shortest(q.ArgMin, locale), shortest(q.ArgMax, locale),
                        temperatureArgument(q.Argument) ? QStringLiteral("°C") : QStringLiteral("МПа"))
                   .arg(q.Nvar),
               f);
}

void efficiencyChart(Pages& pages, const LabReportInput& in, const QLocale& locale) {
    pages.heading(QStringLiteral("3. Термический КПД"));
    EfficiencyChart chart;
    chart.setBottomTitle(QString::fromUtf8(study::argumentInfo(in.request.Argument).title));
    chart.setHeld(in.held);
    chart.draw(in.result, std::min(in.request.Nvar, study::kMaxVariants), locale);
    pages.image(widgetImage(chart, QSize(1100, in.held.empty() ? 640 : 720)), pages.width(), pages.points(330));
}

void bestVariantPages(Pages& pages, const LabReportInput& in, const QLocale& locale) {
    const std::optional<int> best = bestVariant(in.request, in.result);
    if (!best) {
        pages.heading(QStringLiteral("4. Вариант с наибольшим КПДt"));
        pages.text(QStringLiteral("КПДt не рассчитан ни для одного варианта"), font(kSerif, 11));
        return;
    }
    CycleDiagram cycle(in.request, in.result, *best);
    widgetImage(cycle, QSize(1400, 820));  // lays out its diagrams
    pages.newPage();
    pages.heading(QStringLiteral("4. Вариант %1 с наибольшим КПДt").arg(*best));
    pages.text(cycle.titleText(), font(kSerif, 11));
    pages.skip(pages.points(4));
    pages.image(cycle.tsPlot()->grab().toImage(), pages.width(), pages.points(330));

    pages.heading(QStringLiteral("Параметры пара в точках цикла"));
    const StatePointTable* t = cycle.pointTable();
    std::vector<QStringList> rows;
    QStringList header;
    for (int c = 0; c < StatePointTable::kColumns; ++c) header << t->horizontalHeaderItem(c)->text();
    rows.push_back(header);
    std::vector<int> titles;
    for (int r = 0; r < t->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < StatePointTable::kColumns; ++c) row << t->cellText(r, c);
        if (t->columnSpan(r, 0) > 1) titles.push_back(static_cast<int>(rows.size()));
        rows.push_back(row);
    }
    pages.table(rows, 9, 1, [&](int r) { return std::find(titles.begin(), titles.end(), r) != titles.end(); });

    pages.heading(QStringLiteral("Энергетический баланс"));
    const tabl1::CycleResult& r = cycle.cycleResult();
    const std::vector<QStringList> balance = BalanceView::tableTexts(cycle.balance(), r.KPDt, r.KPDi, locale);
    pages.table(balance, 9, 1);
    pages.skip(pages.points(8));
    pages.area(pages.points(260), [&](QPainter& p, const QRectF& area) {
        p.setFont(font(kSans, 8));
        BalanceChart::paint(p, area, BalanceChart::barsOf(cycle.balance()), locale);
    });
}

}  // namespace

std::vector<study::Field> fieldsUsed(int scheme, int argument, double freshSteam) {
    study::SelectionModel model;
    model.initialSelection();
    if (freshSteam > 1) model.choose(study::Choice::RB_X02);
    model.choose(study::schemeChoice(scheme));
    model.choose(study::argumentChoice(argument));
    std::vector<study::Field> used;
    for (int i = 0; i < study::kFieldCount; ++i)
        if (model.enabled(static_cast<study::Field>(i))) used.push_back(static_cast<study::Field>(i));
    return used;
}

std::optional<int> bestVariant(const study::StudyRequest& q, const study::StudyResult& r) {
    std::optional<int> best;
    for (int v = 1; v <= std::min(q.Nvar, study::kMaxVariants); ++v)
        if (r.KPDt[v] && (!best || *r.KPDt[v] > *r.KPDt[*best])) best = v;
    return best;
}

QByteArray labReportPdf(const LabReportInput& in, const QLocale& locale) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 15, 15),
                                         QPageLayout::Millimeter));
        writer.setTitle(QStringLiteral("Лабораторная работа ") + kWork);
        writer.setCreator(QStringLiteral("TERBA"));
        if (!in.inputsData.isEmpty())
            writer.addFileAttachment(QString::fromLatin1(study::kReportInputsFile), in.inputsData,
                                     QStringLiteral("text/plain"));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        Pages pages(writer, painter);

        titleBlock(pages, in);
        inputs(pages, in, locale);

        pages.newPage();
        pages.heading(QStringLiteral("2. Результаты расчета"));
        pages.table(resultRows(in.request, in.result, locale), 8, 1);
        efficiencyChart(pages, in, locale);

        bestVariantPages(pages, in, locale);

        pages.newPage();
        pages.heading(QStringLiteral("Выводы"));
        pages.ruledLines();
    }
    return bytes;
}

bool writeLabReport(const QByteArray& pdf, const QString& path, QString* error) {
    try {
        exportx::writeFileSafely(QFile::encodeName(path).toStdString(),
                                 {pdf.constData(), static_cast<std::size_t>(pdf.size())});
    } catch (const exportx::FileWriteError& e) {
        if (error) *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

}  // namespace ui
