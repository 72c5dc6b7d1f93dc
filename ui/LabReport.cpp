/*
 * Builds the laboratory report as a PDF in memory and writes the finished bytes to disk.
 * labReportPdf runs layOut twice; each run sets up a PDF writer and a painter and lets a new
 * Report write the sections in order onto a Pages object. Report counts figures and tables as it
 * goes and remembers which schemes it has pictured, so the sections must be written in reading
 * order. For each study the best variant's cycle supplies the state points of the exergy analysis,
 * whose sweep in turn gives a prompt for that study's conclusions.
 */
#include "LabReport.h"

#include "BalanceChart.h"
#include "CycleDiagram.h"
#include "CycleDiagramPlot.h"
#include "DataFiles.h"
#include "ExergyChart.h"
#include "ExergySweepChart.h"
#include "Messages.h"
#include "ReportChart.h"
#include "ReportPages.h"
#include "StatePointTable.h"
#include "cycles/Schemes.h"
#include "export/SafeFile.h"
#include "properties/Mirtel.h"
#include "study/Assignment.h"
#include "study/BalanceTable.h"
#include "study/Exergy.h"
#include "study/ExergySweep.h"
#include "study/ExergyTable.h"
#include "study/HeldCurves.h"
#include "study/ReportTexts.h"
#include "study/RunMessages.h"
#include "study/WindowTexts.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace ui {

namespace {

using report::ChartLine;
using report::font;
using report::kSans;
using report::kSerif;
using report::LineChart;
using report::Marker;
using report::Pages;

// The environment of the report's exergy analysis, as the window's tab opens.
constexpr double kAmbient = study::kDefaultAmbient;

const QColor kSchemeColour(200, 0, 0);
const QColor kRankineColour(0, 70, 200);

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QString bound(const QString& t) { return report::bindValuesToUnits(t); }

// The report's fixed texts and those it shares with the window.
namespace rt = study::reportText;
namespace wt = study::window;
QString words(const char* t) { return QString::fromUtf8(t); }

// A value as the user would type it: the shortest text that reads back.
QString shortest(double v, const QLocale& locale) {
    // The copy leaves the caller's locale as it was. Group separators are switched off, so that
    // 1500 is not split at the thousands, and the shortest form writes 25.0 as plain 25.
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l.toString(v, 'g', QLocale::FloatingPointShortest);
}

QString fixed(double v, int decimals, const QLocale& locale) {
    return fromUtf8(study::fixedText(v, decimals, 17, locale.decimalPoint().toStdString()));
}

// An efficiency (a fraction) in per cent with the table's digits.
QString percent(double fraction, const QLocale& locale) { return fixed(100 * fraction, 2, locale); }

// Arguments 2, 6 and 7 are temperatures. argumentUnit gives °C for these and МПа for any other
// number, so an argument in a third unit would need a case of its own there.
bool temperatureArgument(int argument) { return argument == 2 || argument == 6 || argument == 7; }
QString argumentUnit(int argument) { return temperatureArgument(argument) ? QStringLiteral("°C") : QStringLiteral("МПа"); }
QString argumentName(int argument) { return QString::fromUtf8(study::argumentInfo(argument).name); }

// Limits the rows of the results table only. The charts run on to min(Nvar, kMaxVariants), so a
// long study may show more variants in its figures than in its table.
int tableVariants(const study::StudyRequest& q) { return std::min(q.Nvar, study::kTableVariants); }

// The choice of steam is kept as a number and split halfway between 1 and 2: a value of 1 means
// dry saturated steam, a value of 2 does not.
bool drySaturated(const study::StudyRequest& q) { return q.FreshSteam < 1.5; }

std::vector<int> inputColumns(const study::StudyRequest& q) { return study::reportInputColumns(q); }
std::vector<int> outputColumns(const study::StudyRequest& q) { return study::reportOutputColumns(q.Scheme); }

QString header(int column) { return fromUtf8(study::reportHeader(column)); }

QString cell(const study::StudyRequest& q, const study::StudyResult& r, int column, int v, const QLocale& locale) {
    return fromUtf8(study::reportCell(q, r, column, v, locale.decimalPoint().toStdString()));
}

// The argument's value in variant v as the table writes it.
QString argumentText(const study::StudyRequest& q, const study::StudyResult& r, int v, const QLocale& locale) {
    // The argument's number also serves as its column number, so the value gets the same digits
    // here as in the results table. v counts from 1, as the variants do.
    const study::ColumnFormat& f = study::columnFormat(q.Argument);
    return fromUtf8(study::fixedText(r.X[v], f.D, f.P, locale.decimalPoint().toStdString()));
}

// Held and compared curves are named as the window names them.
QString curveLegend(const study::HeldCurves& curves, std::size_t k, const QLocale& locale) {
    return fromUtf8(curves.legend(k, locale.decimalPoint().toStdString()));
}

// One pass over the document. The counters only grow and are never reset, so an instance serves a
// single write(); a second pass needs a new Report.
class Report {
public:
    Report(const LabReportInput& in, const QLocale& locale, Pages& pages)
        : in_(in), locale_(locale), pages_(pages) {}

    void write() {
        titlePage();
        pages_.newPage();
        // Each section takes its number as it is written, and the comparison takes one only when
        // it is needed. With two studies the aim is 1, the method 2 and the studies 3 and 4; the
        // conclusions are then 5, or 6 if a comparison comes between.
        int section = 1;
        pages_.heading(words(rt::kAimSection).arg(section++));
        paragraph(report::aimText());
        pages_.heading(words(rt::kMethodSection).arg(section++));
        // The schemes of all studies go to methodItems in one call, repeats included, so the
        // method section is written once for the whole report and its formulas are numbered in a
        // single run from 1.
        std::vector<int> schemes;
        for (const ReportStudy& s : in_.studies) schemes.push_back(s.request.Scheme);
        int formula = 0;
        for (const report::MethodItem& m : report::methodItems(schemes)) {
            pages_.html(bound(m.text), 11);
            // The formula on a line of its own, centred, numbered at the right.
            pages_.html(QStringLiteral("<table width=\"100%\" cellpadding=\"3\"><tr><td width=\"8%\"></td>"
                                       "<td width=\"84%\" align=\"center\">%1</td><td width=\"8%\" align=\"right\">(%2)</td>"
                                       "</tr></table>")
                            .arg(bound(m.formula))
                            .arg(++formula),
                        11);
            pages_.skip(pages_.points(4));
        }
        for (std::size_t k = 0; k < in_.studies.size(); ++k) study(section++, static_cast<int>(k) + 1, in_.studies[k]);
        if (comparisonNeeded()) comparison(section++);
        conclusions(section++);
        references(section++);
        signatures();
    }

private:
    void paragraph(const QString& t, double size = 11) { pages_.text(bound(t), font(kSerif, size)); }

    // Takes the next figure number on each call, so call it exactly once per figure and in the
    // order of the page. The caption is appended after arg() has run, so a per cent sign inside it
    // is not taken for a placeholder. table() works the same way with its own counter.
    QString figure(const QString& caption) { return words(rt::kFigure).arg(++figures_) + caption; }
    QString table(const QString& caption) { return words(rt::kTable).arg(++tables_) + caption; }
    void caption(const QString& t) {
        pages_.skip(pages_.points(3));
        pages_.text(bound(t), font(kSerif, 10), Qt::AlignHCenter);
        pages_.skip(pages_.points(8));
    }

    // A teacher given for this report takes precedence over the institution's. The result can
    // still be empty, and both callers then print a line to be filled in by hand.
    QString teacher() const { return in_.teacher.isEmpty() ? in_.institution.teacher : in_.teacher; }

    void titlePage() {
        const report::Institution& inst = in_.institution;
        const QFont small = font(kSerif, 12);
        for (const QString& line : {inst.ministry, inst.university, inst.department})
            if (!line.isEmpty()) pages_.text(line, small, Qt::AlignHCenter);
        pages_.skip(pages_.points(150));
        pages_.text(QStringLiteral("Отчёт о лабораторной работе № ") + inst.workNumber, font(kSerif, 18, true),
                    Qt::AlignHCenter);
        pages_.skip(pages_.points(8));
        pages_.text(QStringLiteral("«%1»").arg(inst.workTitle), font(kSerif, 16, true), Qt::AlignHCenter);
        pages_.skip(pages_.points(8));
        pages_.text(words(rt::kCourse).arg(inst.course), font(kSerif, 13), Qt::AlignHCenter);
        pages_.skip(pages_.points(150));
        const QFont f = font(kSerif, 12);
        const double indent = pages_.width() * 0.4;
        pages_.text(words(rt::kStudent) + in_.student, f, Qt::AlignLeft, indent);
        pages_.text(words(rt::kGroup) + in_.group, f, Qt::AlignLeft, indent);
        // A code shared by several studies is printed once, at the place of its first study, and
        // studies without a code add nothing.
        QStringList codes;
        for (const ReportStudy& s : in_.studies)
            if (!s.assignmentCode.isEmpty() && !codes.contains(s.assignmentCode)) codes << s.assignmentCode;
        // The code on a line of its own, in a font of even width, so that it
        // is never broken at one of its hyphens.
        for (const QString& code : codes) {
            pages_.text(QStringLiteral("Код задания:"), f, Qt::AlignLeft, indent);
            pages_.text(code, font(QStringLiteral("Liberation Mono"), 10), Qt::AlignLeft, indent);
        }
        pages_.skip(pages_.points(8));
        pages_.text(words(rt::kChecker) +
                        (teacher().isEmpty() ? QStringLiteral("______________") : teacher()),
                    f, Qt::AlignLeft, indent);
        pages_.skip(pages_.points(8));
        pages_.text(words(rt::kDate) + in_.date.toString(QStringLiteral("dd.MM.yyyy")), f, Qt::AlignLeft,
                    indent);
        // Uses up the height left on the page except for 20 points, which puts the city and year
        // at its foot. On a page already filled further than that the skip is 0 and never
        // negative.
        pages_.skip(std::max(0.0, pages_.room() - pages_.points(20)));
        const QString place = inst.city.isEmpty() ? QString() : inst.city + QStringLiteral(" ");
        pages_.text(place + QString::number(in_.date.year()), small, Qt::AlignHCenter);
    }

    // Writes one study on a page of its own, numbered twice: section is its place in the report,
    // number its place among the studies. The prompts come last because they need the stopped
    // variants and the exergy part's result.
    void study(int section, int number, const ReportStudy& s) {
        const study::StudyRequest& q = s.request;
        pages_.newPage();
        pages_.heading(words(rt::kStudySection)
                           .arg(section)
                           .arg(number)
                           .arg(q.Scheme)
                           .arg(argumentName(q.Argument)));
        // Subsections are numbered as they are written, so leaving some out makes no gap. In
        // section 3 the gain is 3.5; the conclusions are 3.8 after the best variant and its
        // exergy, or 3.6 when there is no best variant.
        int sub = 1;
        const auto subheading = [&](const QString& t) {
            pages_.heading(QStringLiteral("%1.%2. ").arg(section).arg(sub++) + t, 12);
        };
        subheading(words(rt::kSchemeSubsection));
        scheme(q.Scheme);
        subheading(words(rt::kInputsSubsection));
        inputs(s);
        subheading(words(rt::kResultsSubsection));
        // Worked out once and handed both to the notes under the table and to the prompts, so that
        // the two speak of the same variants.
        const std::map<int, std::vector<std::string>> stopped = study::stoppedVariants(q, s.result);
        results(s, stopped);
        subheading(words(rt::kChartsSubsection));
        charts(s);
        subheading(words(rt::kGainSubsection));
        gain(s);
        const std::optional<int> best = study::bestVariant(q, s.result);
        QString exergyPrompt;
        // Without a best variant there is no cycle to draw or analyse. Both subsections are left
        // out and exergyPrompt stays empty.
        if (best) {
            subheading(words(rt::kBestSubsection).arg(*best));
            // Must run before exergyPart, which analyses the state points and efficiencies
            // returned here instead of computing the cycle again.
            const BestVariant computed = bestVariantPart(s, *best);
            subheading(words(rt::kExergySubsection).arg(shortest(kAmbient, locale_)));
            exergyPrompt = exergyPart(s, *best, computed);
        }
        subheading(words(rt::kStudyConclusions).arg(number));
        studyPrompts(s, stopped, exergyPrompt);
    }

    // Pictures a scheme only the first time a study uses it. A later study of the same scheme gets
    // its name and a reference to the earlier figure, and uses up no figure number.
    void scheme(int scheme) {
        const auto shown = std::find(schemesShown_.begin(), schemesShown_.end(), scheme);
        const QString name = words(rt::kSchemeName).arg(scheme) + CycleDiagram::schemeName(scheme);
        if (shown != schemesShown_.end()) {
            paragraph(name + words(rt::kSeeFigure).arg(schemeFigure_[scheme]));
            return;
        }
        schemesShown_.push_back(scheme);
        const QImage picture(findDataFile(QString::fromStdString(study::schemePicture(scheme))));
        pages_.image(picture, pages_.width(), pages_.points(300));
        // Foretells the number that figure() takes in the next statement: after two figures both
        // give 3. No other figure may be captioned between the two lines, or later references
        // would point to the wrong one.
        schemeFigure_[scheme] = figures_ + 1;
        caption(figure(name));
        QStringList symbols;
        for (const auto& [symbol, meaning] : report::schemeSymbols(scheme))
            symbols << QStringLiteral("<b>%1</b> — %2").arg(symbol, meaning);
        pages_.html(words(rt::kSymbols) + symbols.join(QStringLiteral("; ")) + QStringLiteral("."), 10);
    }

    void inputs(const ReportStudy& s) {
        const study::StudyRequest& q = s.request;
        const std::string sep = locale_.decimalPoint().toStdString();
        const tabl1::SchemeInfo* info = tabl1::findScheme(q.Scheme);
        QStringList lines;
        // A scheme that findScheme does not know simply has no cycle line; the other inputs are
        // still listed.
        if (info) lines << words(rt::kCycleLine).arg(q.Scheme).arg(QString::fromUtf8(info->cycleName));
        lines << words(rt::kFreshSteamLine) +
                     (drySaturated(q) ? words(rt::kDrySteam) : words(wt::kFreshSteamChoices[1].caption));
        // The first switch item is the text for on and the second for off; any nonzero request
        // value counts as on.
        const QString on = words(wt::kSwitchItems[0]), off = words(wt::kSwitchItems[1]);
        lines << words(rt::kSwitchesLine).arg(q.WetnessCoef != 0 ? on : off, q.PumpWork != 0 ? on : off);
        // The fixed inputs the scheme uses, in the window's order of fields,
        // less the argument's own and, for dry saturated steam, To.
        std::vector<study::Field> used = study::fieldsUsed(q.Scheme, q.Argument, q.FreshSteam);
        if (drySaturated(q)) std::erase(used, study::Field::T0);
        QStringList values;
        // heldCurve is called here for its list of inputs alone, and the curve's points go unused.
        // This way the report names the fixed inputs from the same list that a held curve carries.
        for (const study::HeldInput& input : study::heldCurve(q, s.result, used).inputs)
            values << fromUtf8(study::inputText(input, sep));
        lines << words(rt::kFixedInputsLine) + values.join(QStringLiteral("; "));
        lines << words(rt::kArgumentLine)
                     .arg(argumentName(q.Argument), shortest(q.ArgMin, locale_), shortest(q.ArgMax, locale_),
                          argumentUnit(q.Argument))
                     .arg(q.Nvar);
        for (const QString& l : lines) paragraph(l);
    }

    void results(const ReportStudy& s, const std::map<int, std::vector<std::string>>& stopped) {
        const study::StudyRequest& q = s.request;
        // The header and every row below walk these two lists in the same order, inputs first and
        // outputs after them. A change to one loop has to be made in the other, or the values
        // would stand under the wrong headers.
        const std::vector<int> in = inputColumns(q), out = outputColumns(q);
        QStringList head{QString::fromUtf8(study::kVariantHeader)};
        for (int c : in) head << header(c);
        for (int c : out) head << header(c);
        std::vector<QStringList> rows{head};
        for (int v = 1; v <= tableVariants(q); ++v) {
            QStringList row{QString::number(v)};
            for (int c : in) row << cell(q, s.result, c, v, locale_);
            for (int c : out) row << cell(q, s.result, c, v, locale_);
            rows.push_back(row);
        }
        pages_.table(rows, 9.5, 1, {}, 1,
                     table(words(rt::kResultsTable)
                               .arg(q.Scheme)
                               .arg(argumentName(q.Argument))));
        pages_.skip(pages_.points(4));
        if (drySaturated(q)) paragraph(words(rt::kDrySteamNote), 10);
        // Printed only when variants were cut from the table: the note gives how many are shown
        // and how many the study has.
        if (q.Nvar > study::kTableVariants)
            paragraph(words(rt::kTableShows)
                          .arg(study::kTableVariants)
                          .arg(q.Nvar),
                      10);
        for (const std::string& t : study::stoppedTexts(stopped)) paragraph(fromUtf8(t), 10);
    }

    LineChart efficiencyChart(const ReportStudy& s) const {
        const study::StudyRequest& q = s.request;
        const study::StudyResult& r = s.result;
        LineChart chart;
        chart.xTitle = QString::fromUtf8(study::argumentInfo(q.Argument).title);
        chart.yTitle = words(rt::kEfficiencyAxis);
        chart.yDecimals = 2;
        // Both curves of the scheme share one colour and are told apart by the dash pattern and
        // the marker; the Rankine curve has its own colour.
        ChartLine t{words(rt::kEfficiencyCurves[0]), kSchemeColour, Qt::SolidLine, Marker::Circle, {}};
        ChartLine i{words(rt::kEfficiencyCurves[1]), kSchemeColour, Qt::DashLine, Marker::Square, {}};
        ChartLine tr{words(rt::kEfficiencyCurves[2]), kRankineColour, Qt::SolidLine, Marker::Triangle, {}};
        // Variants count from 1, up to kMaxVariants at most. Each curve is filtered by itself: a
        // variant with KPDt but no KPDi adds a point to the first curve and none to the second.
        for (int v = 1; v <= std::min(q.Nvar, study::kMaxVariants); ++v) {
            if (r.KPDt[v]) t.points << QPointF(r.X[v], 100 * *r.KPDt[v]);
            if (r.KPDi[v]) i.points << QPointF(r.X[v], 100 * *r.KPDi[v]);
            if (r.KPDtR[v]) tr.points << QPointF(r.X[v], 100 * *r.KPDtR[v]);
        }
        // The chart takes copies of the lines, so their points have to be complete by now.
        chart.lines = {t, i};
        // tr is filled in for every scheme but joins the chart only where the scheme is compared
        // with the Rankine cycle.
        if (study::comparedWithRankine(q.Scheme)) chart.lines.push_back(tr);
        return chart;
    }

    LineChart wetnessChart(const ReportStudy& s) const {
        const study::StudyRequest& q = s.request;
        LineChart chart;
        chart.xTitle = QString::fromUtf8(study::argumentInfo(q.Argument).title);
        chart.yTitle = words(rt::kWetnessAxis);
        chart.yDecimals = 3;
        const Marker markers[] = {Marker::Circle, Marker::Square, Marker::Triangle};
        const QColor colours[] = {QColor(0, 110, 0), QColor(150, 90, 0), QColor(0, 70, 200)};
        int k = 0;
        for (int c : outputColumns(q)) {
            // Output columns below 11 are not plotted here. The remaining ones take the colours
            // and markers in turn through k, which relies on there being no more than three of
            // them.
            if (c < 11) continue;
            ChartLine line{QString::fromUtf8(study::columnFormat(c).header), colours[k], Qt::SolidLine, markers[k], {}};
            for (int v = 1; v <= std::min(q.Nvar, study::kMaxVariants); ++v)
                if (const std::optional<double> y = study::columnValue(s.result, c, v)) line.points << QPointF(s.result.X[v], *y);
            chart.lines.push_back(line);
            ++k;
        }
        return chart;
    }

    // Draws first and captions afterwards, so the figure's number is taken only once its area has
    // been placed. The area runs the painting function with the rectangle it is to fill.
    void chart(const LineChart& c, double heightPoints, const QString& title) {
        pages_.area(pages_.points(heightPoints), [&](QPainter& p, const QRectF& area) {
            report::paintChart(p, area, c, pages_.points(1), locale_);
        });
        caption(figure(title));
    }

    void charts(const ReportStudy& s) {
        const study::StudyRequest& q = s.request;
        const QString of = words(rt::kChartOf).arg(q.Scheme).arg(argumentName(q.Argument));
        chart(efficiencyChart(s), 250, words(rt::kEfficiencyFigure) + of);
        // The maxima, as the window's chart shows them.
        for (const std::string& t : study::maximaTexts(q, s.result, locale_.decimalPoint().toStdString()))
            paragraph(fromUtf8(t));
        pages_.skip(pages_.points(6));
        chart(wetnessChart(s), 210, words(rt::kWetnessFigure) + of);
    }

    void gain(const ReportStudy& s) {
        const study::StudyRequest& q = s.request;
        // A scheme that is not compared with the Rankine cycle gets one sentence in place of the
        // table, and no table number is used up.
        if (!study::comparedWithRankine(q.Scheme)) {
            paragraph(words(rt::kRankineItself));
            return;
        }
        // The inner braces make one empty row, which the next line fills with the headers through
        // rows.front(). The variants' rows follow it.
        std::vector<QStringList> rows{{}};
        for (const std::string& h : study::gainHeaders(q.Argument)) rows.front() << fromUtf8(h);
        for (const std::vector<std::string>& cells : study::gainRows(q, s.result, locale_.decimalPoint().toStdString())) {
            QStringList row;
            for (const std::string& c : cells) row << fromUtf8(c);
            rows.push_back(row);
        }
        pages_.table(rows, 9.5, 1, {}, 1,
                     table(words(rt::kGainTable)));
    }

    void workedSteps(const ReportStudy& s, int v, const CycleDiagram& cycle) {
        // The steps are written from the state points, balance and result of the cycle already
        // opened for variant v, so the worked figures agree with the diagram and tables drawn from
        // the same object.
        for (const std::string& t : study::workedSteps(s.request, s.result, v, cycle.points(), cycle.balance(),
                                                        cycle.cycleResult(), locale_.decimalPoint().toStdString()))
            paragraph(fromUtf8(t));
    }

    // What the exergy analysis takes from the best variant's cycle.
    struct BestVariant {
        tabl1::StatePointLog points;
        std::optional<double> KPDt, KPDi;
    };

    // Opens the program's own cycle diagram for variant v and copies its title, plot and table of
    // points into the report. The widget has to be shown and its events processed before the plot
    // is rendered, so the order of the steps below matters.
    BestVariant bestVariantPart(const ReportStudy& s, int v) {
        CycleDiagram cycle(s.request, s.result, v);
        // Set before show(), so that Qt lays the widget out as a visible one without a window
        // appearing on the screen.
        cycle.setAttribute(Qt::WA_DontShowOnScreen);
        // Wide enough that the diagram beside the window's table takes the
        // page's proportions.
        cycle.resize(1700, 720);
        cycle.show();
        // The diagrams lay out their axes and labels in the event loop.
        for (int k = 0; k < 3; ++k) QApplication::processEvents();
        paragraph(cycle.titleText() + QStringLiteral("."));
        workedSteps(s, v, cycle);

        pages_.skip(pages_.points(6));
        CycleDiagramPlot* ts = cycle.tsPlot();
        // Scales the plot's height to the page width: a plot of 800 by 600 on a page 4000 units
        // wide comes to 3000. max() keeps a plot of zero width from dividing by zero. The area is
        // then limited to 360 points, and the rendering keeps the proportions inside it.
        const double h = pages_.width() * ts->height() / std::max(1, ts->width());
        pages_.area(std::min(h, pages_.points(360)), [&](QPainter& p, const QRectF& area) {
            ts->render(&p, area, ts->viewport()->rect(), Qt::KeepAspectRatio);
        });
        caption(figure(words(rt::kTsFigure).arg(v)));

        const StatePointTable* t = cycle.pointTable();
        std::vector<QStringList> rows;
        QStringList head;
        for (int c = 0; c < StatePointTable::kColumns; ++c) head << t->horizontalHeaderItem(c)->text();
        rows.push_back(head);
        std::set<int> titles;
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < StatePointTable::kColumns; ++c) row << t->cellText(r, c);
            // A cell spanning several columns marks a title row. Its index is taken before the row
            // is added, with the header as row 0: if the first row of the table is a title, rows
            // holds one entry and 1 is recorded. Taken after push_back, every index would be one
            // too high.
            if (t->columnSpan(r, 0) > 1) titles.insert(static_cast<int>(rows.size()));
            rows.push_back(row);
        }
        pages_.table(rows, 9, 1, [&](int r) { return titles.count(r) > 0; }, 1,
                     table(words(rt::kPointsTable).arg(v)));

        balance(cycle, v);
        cycle.hide();
        // The results are handed back by value because cycle is a local widget and is destroyed on
        // return, while the exergy analysis needs its points and efficiencies afterwards.
        return {cycle.points(), cycle.cycleResult().KPDt, cycle.cycleResult().KPDi};
    }

    void balance(const CycleDiagram& cycle, int v) {
        const study::EnergyBalance& b = cycle.balance();
        const std::string sep = locale_.decimalPoint().toStdString();
        const std::vector<study::BalanceTableRow> lines = study::balanceTableRows(b, cycle.cycleResult(), sep);
        // With no rows the whole part is dropped: no table, no check of the first law and no
        // chart, so neither counter moves.
        if (lines.empty()) return;
        std::vector<QStringList> rows{{words(rt::kBalanceItem), words(wt::kIdealCycle), words(wt::kRealCycle)}};
        std::set<int> totals;
        for (const study::BalanceTableRow& line : lines) {
            // Recorded before the row is added, so the index counts the header as row 0. The first
            // line, if it is a total, is row 1.
            if (line.total) totals.insert(static_cast<int>(rows.size()));
            rows.push_back({fromUtf8(line.label), fromUtf8(line.ideal), fromUtf8(line.real)});
        }
        pages_.table(rows, 9.5, 1, [&](int row) { return totals.count(row) > 0; }, 1,
                     table(words(rt::kBalanceTable).arg(v)));
        pages_.skip(pages_.points(4));
        // The first law: net work over heat added is the variant's efficiency.
        if (const std::string check = study::firstLawText(b, cycle.cycleResult(), sep); !check.empty())
            paragraph(fromUtf8(check));
        pages_.skip(pages_.points(6));
        pages_.area(pages_.points(220), [&](QPainter& p, const QRectF& area) {
            p.setFont(font(kSans, 9));
            BalanceChart::paint(p, area, BalanceChart::barsOf(b), locale_);
        });
        caption(figure(QStringLiteral("Куда идёт подведённая теплота: энергетический баланс варианта %1").arg(v)));
    }

    // The best variant's exergy analysis: the table of both cycles, the
    // closure in one sentence and the chart of where the work is lost; then
    // the real cycle's ηex and largest losses over the sweep. Where the
    // analysis is refused, the program's message in one sentence instead.
    // Returns the conclusions' prompt on the loss the argument changes most.
    QString exergyPart(const ReportStudy& s, int v, const BestVariant& best) {
        study::ExergyAnalysis exergy;
        try {
            // A refused analysis does not stop the report. The exception becomes a sentence, the
            // table, charts and sweep are left out, and the empty prompt tells studyPrompts that
            // there is nothing to ask.
            exergy = study::exergyAnalysis(s.request.Scheme, best.points, kAmbient);
        } catch (const std::exception& e) {
            paragraph(words(rt::kExergyRefused).arg(v).arg(ui::failureText(e)));
            return {};
        }
        // An analysis that holds neither of the two cycles prints nothing and gives no prompt.
        if (!exergy.thermal && !exergy.internal) return {};
        paragraph(words(rt::kExergyMethod)
                      .arg(shortest(kAmbient, locale_), shortest(study::kAmbientPressure, locale_)));
        exergyTable(exergy, v, best);
        pages_.skip(pages_.points(6));
        const ExergyChart::Bars bars = ExergyChart::barsOf(exergy);
        // The height grows by 24 points for each bar on top of a fixed 80, up to 320. Five bars
        // take 200 points, ten reach the limit exactly, and more have to share it.
        const double height = std::min(pages_.points(320), pages_.points(80 + 24 * bars.names.size()));
        pages_.area(height, [&](QPainter& p, const QRectF& area) {
            p.setFont(font(kSans, 9));
            ExergyChart::paint(p, area, bars, locale_);
        });
        caption(figure(QStringLiteral("Где теряется работоспособность: эксергия, разрушенная в процессах варианта %1, "
                                      "и отведённая в конденсаторе")
                           .arg(v)));
        // The sweep gets this variant's analysis as well, because it looks up there the labels for
        // its losses.
        return exergySweepPart(s, exergy);
    }

    void exergyTable(const study::ExergyAnalysis& exergy, int v, const BestVariant& best) {
        const std::string sep = locale_.decimalPoint().toStdString();
        std::vector<QStringList> rows{{words(rt::kExergyItem), words(wt::kIdealCycle), words(wt::kRealCycle)}};
        std::set<int> totals;
        // The efficiencies come from the same cycle as the analysed points, so that the exergy
        // figures stand beside the KPDt and KPDi of that very variant.
        for (const study::BalanceTableRow& line : study::exergyTableRows(exergy, best.KPDt, best.KPDi, sep)) {
            if (line.total) totals.insert(static_cast<int>(rows.size()));
            rows.push_back({fromUtf8(line.label), fromUtf8(line.ideal), fromUtf8(line.real)});
        }
        pages_.table(rows, 9.5, 1, [&](int row) { return totals.count(row) > 0; }, 1,
                     table(words(rt::kExergyTable)
                               .arg(v)
                               .arg(shortest(kAmbient, locale_))));
        pages_.skip(pages_.points(4));
        paragraph(fromUtf8(study::exergyClosureText(exergy, sep)));
    }

    // ηex and the three largest losses of the real cycle against the
    // argument, two plots over one axis of the argument.
    QString exergySweepPart(const ReportStudy& s, const study::ExergyAnalysis& exergy) {
        const study::StudyRequest& q = s.request;
        study::ExergySweep sweep;
        try {
            // Fails separately from the analysis above: the best variant's table and bar chart are
            // already on the page and stay there, and only the sweep is replaced by a sentence.
            sweep = study::exergySweep(q, s.result, kAmbient);
        } catch (const std::exception& e) {
            paragraph(QStringLiteral("Эксергетический анализ по вариантам исследования не выполнен: «%1».")
                          .arg(ui::failureText(e)));
            return {};
        }
        // The losses named as the table names them.
        const auto label = [&](const std::string& name) {
            // Looks through the real cycle's lines first and the ideal one's after them, skipping
            // a cycle that was not analysed. A name found in neither is shown as it stands.
            for (const auto* pass : {&exergy.internal, &exergy.thermal})
                if (*pass)
                    for (const study::ExergyLine& l : (*pass)->lines)
                        if (l.name == name) return fromUtf8(study::exergyLabel(l));
            return fromUtf8(name);
        };
        LineChart efficiency;
        efficiency.xTitle = QString::fromUtf8(study::argumentInfo(q.Argument).title);
        efficiency.yTitle = QStringLiteral("ηex, %");
        ChartLine eta{QStringLiteral("ηex действительного цикла"), ExergySweepChart::kEfficiencyColour, Qt::SolidLine,
                      Marker::Diamond, {}};
        // Position k in the sweep belongs to variant k + 1. The loop stops at the shorter of the
        // two lists, and a variant without an efficiency adds no point.
        for (std::size_t k = 0; k < sweep.X.size() && k < sweep.efficiency.size(); ++k)
            if (sweep.efficiency[k]) eta.points << QPointF(sweep.X[k], 100 * *sweep.efficiency[k]);
        efficiency.lines = {eta};
        LineChart losses;
        losses.xTitle = efficiency.xTitle;
        losses.yTitle = QStringLiteral("Потеря эксергии, кДж/кг");
        losses.yDecimals = 1;
        losses.yFromZero = true;
        const Marker markers[] = {Marker::Circle, Marker::Square, Marker::Triangle};
        for (std::size_t k = 0; k < sweep.largest.size(); ++k) {
            // The remainder keeps the index within the three colours and markers, so a fourth loss
            // would look like the first.
            ChartLine line{label(sweep.largest[k].name), ExergySweepChart::kLossColours[k % 3], Qt::SolidLine,
                           markers[k % 3], {}};
            for (std::size_t j = 0; j < sweep.X.size() && j < sweep.largest[k].values.size(); ++j)
                if (sweep.largest[k].values[j]) line.points << QPointF(sweep.X[j], *sweep.largest[k].values[j]);
            losses.lines.push_back(line);
        }
        // Without a single efficiency point the whole figure is dropped, the losses too, and no
        // prompt is given. The test stands before need(), so no room is asked for a figure that
        // will not be drawn.
        if (eta.points.isEmpty()) return {};
        // Small enough to share a page with the bar chart above; the caption
        // (two lines) stays on the page of its plots.
        const double each = pages_.points(170);
        // Two plots of 170 points and 36 for the caption ask for 376 points together.
        pages_.need(2 * each + pages_.points(36));
        pages_.area(2 * each, [&](QPainter& p, const QRectF& area) {
            // The area is split into two halves of equal height, the efficiency above and the
            // losses starting one plot height lower. Both take the full width, which sets the two
            // plots one under the other.
            report::paintChart(p, QRectF(area.left(), area.top(), area.width(), each), efficiency, pages_.points(1),
                               locale_);
            report::paintChart(p, QRectF(area.left(), area.top() + each, area.width(), each), losses,
                               pages_.points(1), locale_);
        });
        // A scheme of few processes has fewer than three to show.
        const QString largest = sweep.largest.size() == 3 ? QStringLiteral("три наибольшие потери эксергии")
                                                           : QStringLiteral("потери эксергии");
        caption(figure(QStringLiteral("Эксергетический КПД (вверху) и %1 (внизу) действительного цикла в зависимости "
                                      "от аргумента при t0 = %2 °C; схема %3, аргумент %4")
                           .arg(largest, shortest(kAmbient, locale_))
                           .arg(q.Scheme)
                           .arg(argumentName(q.Argument))));
        return exergyPrompt(q, s.result, sweep, label);
    }

    // The loss whose value the argument changes most over the sweep.
    QString exergyPrompt(const study::StudyRequest& q, const study::StudyResult& r, const study::ExergySweep& sweep,
                         const std::function<QString(const std::string&)>& label) const {
        // Gives the positions of the least and the largest value, passing over empty ones, or
        // nothing if all are empty. For {empty, 5, 3, 9} it gives 2 and 3. The comparisons are
        // strict, so of equal values the first is kept.
        const auto extremes = [](const std::vector<std::optional<double>>& values) {
            std::optional<std::pair<std::size_t, std::size_t>> at;  // the least and the largest
            for (std::size_t k = 0; k < values.size(); ++k) {
                if (!values[k]) continue;
                if (!at) at = std::pair{k, k};
                if (*values[k] < *values[at->first]) at->first = k;
                if (*values[k] > *values[at->second]) at->second = k;
            }
            return at;
        };
        const study::ExergySweep::Loss* most = nullptr;
        // Starts below zero so that a loss that does not change at all, with a difference of 0,
        // can still be chosen. Of equal changes the first loss stays.
        double change = -1;
        for (const study::ExergySweep::Loss& l : sweep.largest)
            if (const auto at = extremes(l.values); at && *l.values[at->second] - *l.values[at->first] > change)
                change = *l.values[at->second] - *l.values[at->first], most = &l;
        const auto etaAt = extremes(sweep.efficiency);
        if (!most || !etaAt) return {};
        // most is set only where extremes found a value, so there is a pair to take apart here.
        const auto [low, high] = *extremes(most->values);
        const auto where = [&](std::size_t k) {
            // The sweep counts from 0 and the variants from 1: position 2 is variant 3, whose
            // argument stands in X[3].
            const int v = static_cast<int>(k) + 1;
            return QStringLiteral("%1 = %2 %3").arg(argumentName(q.Argument), argumentText(q, r, v, locale_),
                                                    argumentUnit(q.Argument));
        };
        // The texts are put in by one arg() call with several strings, which replaces all places
        // in a single pass. Chained calls would search the label already inserted for further
        // place marks.
        return QStringLiteral("Из потерь эксергии аргумент сильнее всего меняет статью «%1»: от %2 кДж/кг при %3 "
                              "до %4 кДж/кг при %5; ηex действительного цикла в исследовании — от %6 % до %7 %. "
                              "Объясните, почему меняется именно эта потеря и как это сказывается на КПДi.")
            .arg(label(most->name), fixed(*most->values[low], 1, locale_), where(low),
                 fixed(*most->values[high], 1, locale_), where(high),
                 percent(*sweep.efficiency[etaAt->first], locale_), percent(*sweep.efficiency[etaAt->second], locale_));
    }

    void studyPrompts(const ReportStudy& s, const std::map<int, std::vector<std::string>>& stopped,
                      const QString& exergyPrompt) {
        // An empty exergyPrompt is passed on as it is. The ruled lines under the prompts leave
        // room for answers written by hand.
        for (const std::string& p : study::studyPrompts(s.request, s.result, stopped, exergyPrompt.toStdString(),
                                                        locale_.decimalPoint().toStdString()))
            paragraph(QStringLiteral("— ") + fromUtf8(p));
        pages_.ruledLines(4);
    }

    // Studies of one argument drawn together, and the window's held curves.
    std::vector<std::vector<const ReportStudy*>> comparedGroups() const {
        // The map orders the groups by the argument's number, while the studies inside a group
        // keep their order in the report. Arguments 2, 1, 2 give one group, the two studies of
        // argument 2; the single study of argument 1 is left out. The pointers lead into
        // in_.studies, which must not change while they are used.
        std::map<int, std::vector<const ReportStudy*>> byArgument;
        for (const ReportStudy& s : in_.studies) byArgument[s.request.Argument].push_back(&s);
        std::vector<std::vector<const ReportStudy*>> groups;
        for (auto& [argument, studies] : byArgument)
            if (studies.size() >= 2) groups.push_back(studies);
        return groups;
    }
    // Either reason is enough: curves held in the window, or at least two studies of one argument.
    // write() asks this first, so that no section number goes to an empty comparison.
    bool comparisonNeeded() const { return !in_.held.empty() || !comparedGroups().empty(); }

    void comparison(int section) {
        pages_.newPage();
        pages_.heading(words(rt::kComparisonSection).arg(section));
        for (const std::vector<const ReportStudy*>& group : comparedGroups()) {
            // Each group starts with an empty set of its own. The curves go through HeldCurves
            // because its legend() names them beside one another as the window does.
            study::HeldCurves curves;
            const int argument = group.front()->request.Argument;
            LineChart c;
            c.xTitle = QString::fromUtf8(study::argumentInfo(argument).title);
            c.yTitle = words(rt::kEfficiencyHeaders[0]);
            for (const ReportStudy* s : group) {
                const std::vector<study::Field> used = study::fieldsUsed(s->request.Scheme, argument, s->request.FreshSteam);
                curves.hold(study::heldCurve(s->request, s->result, used), argument);
            }
            // k picks both the line's style and its legend, so the two stay paired. Legends are
            // read only after the whole group has been added.
            for (std::size_t k = 0; k < curves.curves().size(); ++k) {
                ChartLine line = report::comparisonLine(static_cast<int>(k));
                line.name = curveLegend(curves, k, locale_);
                for (const auto& [x, y] : curves.curves()[k].points) line.points << QPointF(x, 100 * y);
                c.lines.push_back(line);
            }
            chart(c, 260, words(rt::kComparisonFigure).arg(argumentName(argument)));
        }
        if (!in_.held.empty()) {
            LineChart c;
            c.xTitle = in_.studies.empty() ? QString()
                                           : QString::fromUtf8(study::argumentInfo(in_.studies.back().request.Argument).title);
            c.yTitle = words(rt::kEfficiencyHeaders[0]);
            for (std::size_t k = 0; k < in_.held.size(); ++k) {
                ChartLine line = report::comparisonLine(static_cast<int>(k));
                line.name = in_.held[k].legend;
                // These points are taken as they come, without the factor of 100 that the studies'
                // fractions get above.
                line.points = in_.held[k].points;
                c.lines.push_back(line);
            }
            chart(c, 260, QStringLiteral("Закреплённые кривые термического КПД"));
        }
    }

    void conclusions(int section) {
        pages_.newPage();
        pages_.heading(words(rt::kConclusionsSection).arg(section));
        for (const QString& p : report::generalPrompts()) paragraph(QStringLiteral("— ") + p);
        pages_.ruledLines(14);
    }

    void references(int section) {
        pages_.heading(words(rt::kReferencesSection).arg(section));
        for (const char* r : rt::kReferences) paragraph(words(r));
    }

    void signatures() {
        // Asks for room for both signatures at once, so that they are not parted by a page break.
        // The skips below add up to 24 + 6 + 22 + 6 = 58 points, which leaves 82 for the four
        // lines of text.
        pages_.need(pages_.points(140));
        pages_.skip(pages_.points(24));
        const QFont f = font(kSerif, 12);
        const QString date = words(rt::kSignatureDate);
        const QString who = teacher().isEmpty() ? QStringLiteral("______________________") : teacher();
        pages_.text(QStringLiteral("Выполнил: студент гр. %1   %2   ______________ (подпись)").arg(in_.group, in_.student), f);
        pages_.skip(pages_.points(6));
        pages_.text(date, f);
        pages_.skip(pages_.points(22));
        pages_.text(QStringLiteral("Проверил: %1   ______________ (подпись)   Оценка __________").arg(who), f);
        pages_.skip(pages_.points(6));
        pages_.text(date, f);
    }

    // References, not copies: the input, the locale and the pages belong to the caller and must
    // outlive the report.
    const LabReportInput& in_;
    const QLocale& locale_;
    Pages& pages_;
    // The last numbers given out. figure() and table() raise them before use, so numbering starts
    // at 1.
    int figures_ = 0, tables_ = 0;
    std::vector<int> schemesShown_;
    // The figure number of each scheme pictured so far. It is filled together with schemesShown_,
    // so a scheme found in that list has its number here.
    std::map<int, int> schemeFigure_;
};

// One layout of the whole document; its page count.
int layOut(QIODevice& device, const LabReportInput& in, const QLocale& locale, int totalPages) {
    QPdfWriter writer(&device);
    // Resolution and page layout are set before the painter starts on the writer, because its
    // first page already uses them. The left margin is 25 mm and the others 15 mm.
    writer.setResolution(report::kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(25, 15, 15, 15),
                                     QPageLayout::Millimeter));
    writer.setTitle(QStringLiteral("Отчёт о лабораторной работе «%1»").arg(in.institution.workTitle));
    writer.setCreator(words(wt::kProgramName));
    // The inputs of every study as data, so that a check can recompute them.
    std::vector<study::ReportedStudy> carried;
    // Studies without stored input are passed over, and those carried are numbered from 1 in their
    // order.
    for (const ReportStudy& s : in.studies)
        if (s.input)
            carried.push_back({static_cast<int>(carried.size()) + 1, s.assignmentCode.toStdString(), *s.input});
    // All or nothing: with three studies of which two have input, nothing is attached. This also
    // makes each carried number equal to the study's number in the report, since none was passed
    // over.
    if (carried.size() == in.studies.size() && !carried.empty())
        writer.addFileAttachment(QString::fromLatin1(study::kReportInputsFile),
                                 QByteArray::fromStdString(study::reportInputsData(carried)),
                                 QStringLiteral("text/plain"));
    // Declared after the writer and so destroyed before it. The painter's end completes the PDF,
    // which means the device holds the whole document only once this function has returned.
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing);
    Pages pages(writer, painter, totalPages);
    // A new Report for each layout, so that figures, tables and pictured schemes start afresh in
    // the second one.
    Report(in, locale, pages).write();
    pages.finish();
    return pages.page();
}

}  // namespace

// Call it on the GUI thread of a running QApplication: the layout creates widgets and processes
// events, so other pending events may be handled before it returns. Each best variant's cycle is
// opened twice, once in each layout.
QByteArray labReportPdf(const LabReportInput& in, const QLocale& locale) {
    // Laid out twice: the first time counts the pages for "стр. k из n".
    QByteArray counted;
    QBuffer scratch(&counted);
    scratch.open(QIODevice::WriteOnly);
    // The bytes of this layout are thrown away and only its page count is kept. The count fits the
    // second layout because both get the same input and locale; the total passed in must not move
    // any page break.
    const int total = layOut(scratch, in, locale, 0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    layOut(buffer, in, locale, total);
    return bytes;
}

// Returns false only for a FileWriteError, with its text in error unless that is null. Any other
// exception goes on to the caller.
bool writeLabReport(const QByteArray& pdf, const QString& path, QString* error) {
    try {
        // The path is turned into the system's file name encoding. The data goes with its length,
        // so zero bytes inside the PDF do not cut it short.
        exportx::writeFileSafely(QFile::encodeName(path).toStdString(),
                                 {pdf.constData(), static_cast<std::size_t>(pdf.size())});
    } catch (const exportx::FileWriteError& e) {
        if (error) *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

}  // namespace ui
