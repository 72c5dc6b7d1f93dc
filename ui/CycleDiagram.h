// The window of one variant's cycle: T-s and h-s diagrams, the energy
// balance and the exergy analysis on four tabs beside the table of state points. It computes the variant once more from copies
// of the run's request and result, so the main window's state is never
// touched and a later run or Clear does not change what it shows.
#pragma once

#include "study/EnergyBalance.h"
#include "study/Study.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class BalanceView;
class ExergyView;
class CycleDiagramPlot;
class QSplitter;
class QTabWidget;
class StatePointTable;

class CycleDiagram : public QWidget {
    Q_OBJECT

public:
    // Variant `variant` (1..request.Nvar) of a finished run.
    CycleDiagram(const study::StudyRequest& request, const study::StudyResult& result, int variant,
                 QWidget* parent = nullptr);

    // A window of its own that deletes itself when closed.
    static CycleDiagram* open(const study::StudyRequest& request, const study::StudyResult& result,
                              int variant, QWidget* parent);

    int variant() const { return variant_; }
    // "Цикл варианта 5: Pр = 2,571 МПа; ЦВД+ С+ ЦНД; КПДt = 36,12 %, КПДi = 26,40 %",
    // the window's title; the diagrams show it in two lines.
    QString titleText() const { return title_; }
    const tabl1::StatePointLog& points() const { return log_; }
    const tabl1::CycleResult& cycleResult() const { return cycle_; }
    const study::EnergyBalance& balance() const { return balance_; }
    // What the calculator showed when the variant was computed again.
    const QStringList& messages() const { return messages_; }

    QTabWidget* tabs() const { return tabs_; }
    CycleDiagramPlot* tsPlot() const { return ts_; }
    CycleDiagramPlot* hsPlot() const { return hs_; }
    StatePointTable* pointTable() const { return table_; }
    BalanceView* balanceView() const { return balanceView_; }
    ExergyView* exergyView() const { return exergyView_; }

    // The scheme's name as its choice in the main window shows it.
    static QString schemeName(int scheme);

private:
    static constexpr QSize kSize{1400, 820};

    void shareWidth();
    void compute(const study::StudyRequest& request, const study::StudyResult& result);
    void fill();

    int scheme_;
    int variant_;
    QString title_;
    QStringList chartTitle_;
    tabl1::StatePointLog log_;
    tabl1::CycleResult cycle_;
    study::EnergyBalance balance_;
    QStringList messages_;
    QString failure_;

    QSplitter* split_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    CycleDiagramPlot* ts_ = nullptr;
    CycleDiagramPlot* hs_ = nullptr;
    StatePointTable* table_ = nullptr;
    BalanceView* balanceView_ = nullptr;
    ExergyView* exergyView_ = nullptr;
};
