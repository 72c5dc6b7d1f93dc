#include "CycleDiagram.h"

#include "BalanceView.h"
#include "ExergyView.h"
#include "plot/CycleDiagramCurves.h"
#include "CycleDiagramPlot.h"
#include "StatePointTable.h"

#include "properties/Errors.h"
#include "Fonts.h"
#include "Messages.h"
#include "ScreenFit.h"
#include "cycles/Schemes.h"
#include "study/WindowTexts.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QKeySequence>
#include <QShortcut>
#include <QLocale>
#include <QSplitter>
#include <QTabWidget>

namespace {

// The colour of the scheme's curve on the efficiency chart: the Rankine
// cycle's blue, every other scheme red.
QColor schemeColour(int scheme) { return scheme == 1 ? QColor(Qt::blue) : QColor(Qt::red); }

const QString kReal = QString::fromUtf8(study::window::kRealCycle);
const QString kIdeal = QString::fromUtf8(study::window::kIdealCycle);

// The labelled points are numbered in their order; the table shows the
// number beside every row of the named pass that lies at that state.
std::vector<CycleDiagramPlot::NamedPoint> named(const std::vector<tabl1::StatePoint>& pass) {
    std::vector<CycleDiagramPlot::NamedPoint> points;
    int number = 0;
    for (const tabl1::StatePoint* p : diagram::labelledPoints(pass))
        points.push_back({QString::fromStdString(p->name), {*p->s, *p->t, p->h}, ++number});
    return points;
}

std::vector<int> pointNumbers(const std::vector<tabl1::StatePoint>& pass) {
    const std::vector<const tabl1::StatePoint*> labelled = diagram::labelledPoints(pass);
    std::vector<int> numbers;
    for (const tabl1::StatePoint& p : pass) {
        const auto it = std::find_if(labelled.begin(), labelled.end(),
                                     [&](const tabl1::StatePoint* q) { return q->p == p.p && q->h == p.h; });
        numbers.push_back(it == labelled.end() || !p.t || !p.s ? 0 : static_cast<int>(it - labelled.begin()) + 1);
    }
    return numbers;
}

}  // namespace

QString CycleDiagram::schemeName(int scheme) {
    // The caption of the scheme's choice, without its trailing blanks.
    const tabl1::SchemeInfo* s = tabl1::findScheme(scheme);
    if (!s) return QString();
    const std::string_view name = tabl1::trimmedCaption(*s);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

CycleDiagram::CycleDiagram(const study::StudyRequest& request, const study::StudyResult& result,
                           int variant, QWidget* parent)
    : QWidget(parent, Qt::Window), scheme_(request.Scheme), variant_(variant) {
    setObjectName(QStringLiteral("fmCycle"));
    setFont(ui::arial(14));
    compute(request, result);

    const QLocale locale = QLocale::system();
    const std::string sep = locale.decimalPoint().toStdString();
    auto percent = [&](const std::optional<double>& v) {
        return v ? QString::fromStdString(study::fixedText(*v * 100.0, 2, 4, sep)) + QStringLiteral(" %")
                 : QString::fromUtf8(study::window::kNotComputed);
    };
    const study::ArgumentInfo& arg = study::argumentInfo(request.Argument);
    const QString head = QString::fromUtf8(study::window::kCycleTitle)
                             .arg(variant)
                             .arg(QString::fromUtf8(arg.name),
                                  QString::fromStdString(study::cellText(result, request.Argument, variant, sep)),
                                  QString::fromUtf8(study::fieldInfo(arg.fixed).unit), schemeName(scheme_));
    const QString efficiencies =
        QString::fromUtf8(study::window::kCycleEfficiencies).arg(percent(cycle_.KPDt), percent(cycle_.KPDi));
    title_ = head + QStringLiteral("; ") + efficiencies;
    // On the diagrams in two lines, so that the longest scheme name fits.
    chartTitle_ = QStringList{head, efficiencies};
    setWindowTitle(title_);

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("DiagramTabs"));
    ts_ = new CycleDiagramPlot(CycleDiagramPlot::Axes::Ts);
    hs_ = new CycleDiagramPlot(CycleDiagramPlot::Axes::Hs);
    tabs_->addTab(ts_, QString::fromUtf8(study::window::kTsTab));
    tabs_->addTab(hs_, QString::fromUtf8(study::window::kHsTab));
    balanceView_ = new BalanceView;
    tabs_->addTab(balanceView_, QString::fromUtf8(study::window::kBalanceTab));
    exergyView_ = new ExergyView;
    tabs_->addTab(exergyView_, QString::fromUtf8(study::window::kExergyTab));

    table_ = new StatePointTable;
    table_->setFont(ui::pixelFont(QFont(QStringLiteral("Times New Roman")), 15));

    split_ = new QSplitter(Qt::Horizontal);
    split_->addWidget(tabs_);
    split_->addWidget(table_);
    split_->setStretchFactor(0, 3);
    split_->setStretchFactor(1, 2);
    split_->setChildrenCollapsible(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(split_);

    fill();
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // Laid out at 1400 × 820, as the report draws it; shown on the screen,
    // at that size where the screen has the room and less where it has not.
    resize(kSize);
    shareWidth();
    new ui::ScreenFit(this, [this] {
        ui::fitOnScreen(this, kSize);
        shareWidth();
    });
}

// The table as wide as its columns need, up to a little less than half the
// window (on a laptop's screen it then shows all its columns), and the
// diagrams the rest. Both scroll or scale inside what they get.
void CycleDiagram::shareWidth() {
    const int tableWidth = table_->verticalHeader()->sizeHint().width() +
                           table_->horizontalHeader()->length() + 2 * table_->frameWidth() +
                           table_->verticalScrollBar()->sizeHint().width() + 2;
    const int inside = width() - 12 - split_->handleWidth();
    const int shown = std::min(tableWidth, inside * 23 / 50);
    split_->setSizes({inside - shown, shown});
}

CycleDiagram* CycleDiagram::open(const study::StudyRequest& request, const study::StudyResult& result,
                                 int variant, QWidget* parent) {
    auto* w = new CycleDiagram(request, result, variant, parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void CycleDiagram::compute(const study::StudyRequest& request, const study::StudyResult& result) {
    // The run has shown the property unit's warnings already.
    const mirtel::ScopedWarningSink quiet([](const std::string&) {});
    try {
        cycle_ = study::observeVariant(request, result, variant_, log_, [this](const std::string& text) {
            messages_ << QString::fromStdString(text).trimmed();
        });
        balance_ = study::energyBalance(scheme_, log_);
    } catch (const std::exception& e) {
        // A variant of a finished run computes as it did; should it not,
        // the window shows what it has and says why.
        failure_ = ui::failureText(e).trimmed();
        log_ = {};
        cycle_ = {};
        balance_ = {};
    }
}

void CycleDiagram::fill() {
    // Why a pass has no points: the message that stopped the calculator
    // belongs to the first pass without points; a later pass never ran.
    const QString why = !failure_.isEmpty()        ? failure_
                        : !messages_.isEmpty()     ? messages_.front()
                                                   : QString::fromUtf8(study::window::kCalculationStopped);
    const bool idealStopped = log_.thermal.empty();
    const QString notComputed = QString::fromUtf8(study::window::kNotComputed);
    const bool realNamed = !log_.internal.empty();
    table_->setPasses({{kReal, &log_.internal, idealStopped ? notComputed : why,
                        realNamed ? pointNumbers(log_.internal) : std::vector<int>{}},
                       {kIdeal, &log_.thermal, why, realNamed ? std::vector<int>{} : pointNumbers(log_.thermal)}},
                      QLocale::system());

    CycleDiagramPlot::Content content;
    content.title = chartTitle_;
    content.colour = schemeColour(scheme_);
    content.dome = diagram::saturationDome();
    content.real = diagram::cycleLines(scheme_, log_.internal);
    content.ideal = diagram::cycleLines(scheme_, log_.thermal);
    // The real cycle's points are named; when it stopped, the ideal one's.
    content.points = named(log_.internal.empty() ? log_.thermal : log_.internal);
    ts_->draw(content);
    hs_->draw(content);
    balanceView_->setBalance(balance_, cycle_.KPDt, cycle_.KPDi);
    exergyView_->setVariant(scheme_, log_, cycle_.KPDt, cycle_.KPDi);
}
