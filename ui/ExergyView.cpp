/*
 * Keeps a variant's state points and analyses them at a given T0, then shows the result as a table
 * and a chart. Data goes one way: setVariant stores the inputs, analyse turns them into exergy_,
 * and show fills both widgets from it. An analysis that throws leaves exergy_ as it was, so the
 * caller of analyse decides what show displays next.
 */
#include "ExergyView.h"

#include "AmbientInput.h"
#include "BalanceView.h"
#include "ExergyChart.h"
#include "Messages.h"
#include "study/ExergyTable.h"
#include "study/Study.h"
#include "study/WindowTexts.h"

#include "base/Failure.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The check row names both efficiencies, one per cycle's columns.
const std::string kEfficiencies = "КПДt / КПДi";

}  // namespace

ExergyView::ExergyView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ExergyView"));
    // The two callbacks split the work: the first analyses and may throw, the second refills the
    // table and the chart.
    ambient_ = new AmbientInput(this, study::kDefaultAmbient, [this](double t0) { analyse(t0); },
                                [this] { show(); });
    ambient_->note()->setObjectName(QStringLiteral("ExergyNote"));

    table_ = BalanceView::makePassTable(QStringLiteral("ExergyTable"));
    chart_ = new ExergyChart;

    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(table_);
    split->addWidget(chart_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addLayout(ambient_->takeRow());
    layout->addWidget(split);
}

void ExergyView::setVariant(int scheme, const tabl1::StatePointLog& log, std::optional<double> KPDt,
                            std::optional<double> KPDi) {
    scheme_ = scheme;
    log_ = log;
    KPDt_ = KPDt;
    KPDi_ = KPDi;
    try {
        analyse(ambient_->ambient());
    } catch (const std::exception& e) {
        // Opening the window says why in the tab; only the user's own
        // entries are answered with a box.
        exergy_ = {};
        ambient_->note()->setText(ui::failureText(e));
    }
    // Runs after a failure too: exergy_ is empty then, so the previous variant's figures do not
    // stay on screen.
    show();
}

bool ExergyView::applyAmbientText(const QString& text) { return ambient_->applyText(text); }
double ExergyView::ambient() const { return ambient_->ambient(); }
QLineEdit* ExergyView::ambientField() const { return ambient_->field(); }

void ExergyView::analyse(double ambient) {
    // A variant that computed nothing has nothing to analyse.
    exergy_ = log_.thermal.empty() && log_.internal.empty()
                  ? study::ExergyAnalysis{}
                  : study::exergyAnalysis(scheme_, log_, ambient);
    // Reached only without an exception, so a refused T0 does not clear the note here. A variant
    // without state points gets this far as well and leaves failure() empty.
    ambient_->note()->clear();
}

QString ExergyView::failure() const { return ambient_->note()->text(); }

std::vector<QStringList> ExergyView::tableTexts(const study::ExergyAnalysis& exergy,
                                                std::optional<double> KPDt,
                                                std::optional<double> KPDi, const QLocale& locale) {
    using Rows = std::vector<study::BalanceRow>;
    // A missing pass becomes an empty list of rows, while a missing efficiency of a computed pass
    // enters as 0.
    const Rows ideal = exergy.thermal ? study::exergyRows(*exergy.thermal, KPDt.value_or(0), kEfficiencies) : Rows{};
    const Rows real = exergy.internal ? study::exergyRows(*exergy.internal, KPDi.value_or(0), kEfficiencies) : Rows{};
    return BalanceView::passTableTexts(ideal, real, QString::fromUtf8(study::window::kExergyTab), locale);
}

// Hides QWidget::show: inside this class the call fills the table and the chart and does not make
// the widget visible.
void ExergyView::show() {
    const study::PassExergy* named = exergy_.thermal ? &*exergy_.thermal
                                     : exergy_.internal ? &*exergy_.internal
                                                        : nullptr;
    // These rows go to fillPassTable beside the finished texts. Their efficiency is passed as 0;
    // the variant's own efficiencies go in through tableTexts.
    const std::vector<study::BalanceRow> kinds =
        named ? study::exergyRows(*named, 0, kEfficiencies) : std::vector<study::BalanceRow>{};
    BalanceView::fillPassTable(table_, tableTexts(exergy_, KPDt_, KPDi_, QLocale::system()), kinds);
    chart_->setBars(ExergyChart::barsOf(exergy_));
}
