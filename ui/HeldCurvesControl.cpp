/*
 * Links the chart's hold and clear requests to a set of held curves and gives the chart what it is
 * to draw. runShown has to come first: it stores the finished run's curve, which hold then takes.
 * Both hold and clear end in showOnChart once the set has been altered, while a new run only
 * replaces the stored curve, so prepareChart is called separately before that run is drawn.
 */
#include "HeldCurvesControl.h"

#include "EfficiencyChart.h"
#include "Messages.h"
#include "study/WindowTexts.h"

#include <QLocale>

HeldCurvesControl::HeldCurvesControl(EfficiencyChart* chart, QWidget* window)
    : QObject(window), chart_(chart), window_(window) {
    connect(chart_, &EfficiencyChart::holdRequested, this, &HeldCurvesControl::hold);
    connect(chart_, &EfficiencyChart::clearHeldRequested, this, &HeldCurvesControl::clear);
}

QString HeldCurvesControl::fullText() {
    return QStringLiteral("Закрепить можно не более %1 кривых").arg(study::HeldCurves::kMaxCurves);
}
QString HeldCurvesControl::otherArgumentText() {
    // The group is named by its caption.
    return QStringLiteral("Закрепить можно только кривую по аргументу закреплённых кривых, выбранному в группе \"%1\"")
        .arg(QString::fromUtf8(study::window::kArgumentGroup));
}
QString HeldCurvesControl::removedText() {
    return QStringLiteral("Закреплённые кривые построены по другому аргументу и убраны с графика");
}

void HeldCurvesControl::runShown(const study::StudyRequest& request, const study::StudyResult& result,
                                 const std::vector<study::Field>& used) {
    shown_ = study::heldCurve(request, result, used);
    chosenArgument_ = request.Argument;
    chart_->setHoldAvailable(true);
}

void HeldCurvesControl::runCleared() {
    // Only the run is forgotten; held_ stays, and chartCurves then gives it without comparing
    // arguments.
    shown_.reset();
    chart_->setHoldAvailable(false);
}

void HeldCurvesControl::argumentChosen(int argument) {
    chosenArgument_ = argument;
    // When removedBy answers no, neither a message nor a redraw follows.
    if (!held_.removedBy(argument)) return;
    ui::showMessage(window_, removedText());
    clear();
}

void HeldCurvesControl::hold() {
    if (!shown_) return;
    // A refusal returns before showOnChart, so the chart is redrawn only for a curve that was
    // taken.
    switch (held_.hold(*shown_, chosenArgument_)) {
        case study::HeldCurves::Hold::Held: break;
        case study::HeldCurves::Hold::Full: ui::showMessage(window_, fullText()); return;
        case study::HeldCurves::Hold::OtherArgument: ui::showMessage(window_, otherArgumentText()); return;
    }
    showOnChart();
}

void HeldCurvesControl::clear() {
    held_.clear();
    showOnChart();
}

QStringList HeldCurvesControl::legends() const {
    const std::string sep = QLocale::system().decimalPoint().toStdString();
    QStringList texts;
    for (std::size_t k = 0; k < held_.curves().size(); ++k) texts << QString::fromStdString(held_.legend(k, sep));
    return texts;
}

std::vector<EfficiencyChart::Held> HeldCurvesControl::chartCurves() const {
    std::vector<EfficiencyChart::Held> held;
    // Another argument's curves would not share the run's axis.
    if (!shown_ || held_.argument() == shown_->argument) {
        // legends walks the same curves in the same order, so names[k] belongs to curve k.
        const QStringList names = legends();
        for (std::size_t k = 0; k < held_.curves().size(); ++k) {
            EfficiencyChart::Held h;
            // The points keep the efficiency as a fraction and the chart is given per cent: 0.41
            // becomes 41.
            for (const auto& [x, KPDt] : held_.curves()[k].points) h.points.append(QPointF(x, 100.0 * KPDt));
            h.legend = names[static_cast<int>(k)];
            held.push_back(std::move(h));
        }
    }
    return held;
}

void HeldCurvesControl::prepareChart() { chart_->setHeld(chartCurves()); }

void HeldCurvesControl::showOnChart() {
    prepareChart();
    // The axes take the held curves in at once.
    chart_->redraw();
}
