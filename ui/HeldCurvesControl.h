// The main window's held curves: what the efficiency chart's "Закрепить
// кривую" and "Убрать закреплённые кривые" do, the refusals and the removal
// when another argument is chosen, and what the chart is given to draw.
#pragma once

#include "EfficiencyChart.h"
#include "study/HeldCurves.h"
#include "study/SelectionModel.h"
#include "study/Study.h"

#include <QObject>

#include <optional>
#include <vector>

class QWidget;

class HeldCurvesControl : public QObject {
    Q_OBJECT

public:
    // `window` parents the messages.
    HeldCurvesControl(EfficiencyChart* chart, QWidget* window);

    // A run finished: its curve is the one a hold takes. `used` are the
    // fields its scheme used.
    void runShown(const study::StudyRequest& request, const study::StudyResult& result,
                  const std::vector<study::Field>& used);
    // Clear: no run to hold, the held curves stay.
    void runCleared();
    // The user chose `argument` in the "Аргумент" group: held curves of
    // another argument go, after a message saying so.
    void argumentChosen(int argument);
    // Before the chart draws the shown run: the held curves, when they belong
    // to the run's argument.
    void prepareChart();

    const study::HeldCurves& curves() const { return held_; }
    // What the chart draws beside the shown run: the held curves when they
    // belong to its argument.
    std::vector<EfficiencyChart::Held> chartCurves() const;
    // The legend texts, with the locale's separator.
    QStringList legends() const;

    static QString fullText();
    static QString otherArgumentText();
    static QString removedText();

public slots:
    void hold();
    void clear();

private:
    void showOnChart();

    EfficiencyChart* chart_;
    QWidget* window_;
    study::HeldCurves held_;
    std::optional<study::HeldCurve> shown_;  // the curve of the run the window shows
    int chosenArgument_ = 1;
};
