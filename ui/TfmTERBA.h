// The main window fmTERBA: the study's input fields and choices, the results
// table, the efficiency chart with the scheme picture in the same place, and
// the bottom bar of buttons. The choices live in study::SelectionModel; the
// window shows its flags on the controls of the same names.
#pragma once

#include "study/Assignment.h"
#include "study/SelectionModel.h"
#include "study/Study.h"

#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class EfficiencyChart;
class HeldCurvesControl;
namespace ui {
class ReportSession;
}
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class ResultsTable;
class TfmControl;
namespace study {
class FieldConversionError;
class RunMessages;
}

class TfmTERBA : public QWidget {
    Q_OBJECT

public:
    explicit TfmTERBA(QWidget* parent = nullptr);
    ~TfmTERBA() override;

    static constexpr int kClientWidth = 1431;
    static constexpr int kClientHeight = 977;

    // The test window, created after this one; Test shows it modally.
    void setControlWindow(TfmControl* window) { fmControl_ = window; }

    const study::SelectionModel& selection() const { return model_; }
    const study::StudyResult& result() const { return result_; }
    int variantCount() const { return nvar_; }
    double pumpWork() const { return PumpWork_; }
    double wetnessCoef() const { return WetnessCoef_; }

    // The window of variant 1..Nvar's cycle, while the table shows a
    // finished run (between OK and Clear); nothing otherwise.
    void openVariantCycle(int variant);
    bool variantCycleAvailable(int variant) const;

    // The curves held on the efficiency chart.
    const HeldCurvesControl& heldCurves() const { return *held_; }

    // Takes an assignment's scheme, argument, fresh steam, switches and
    // fields, as a student would set them (AssignmentDialog.cpp).
    void openAssignment(const study::Assignment& a);

public slots:
    void BB_OkClick();
    void Bt_ClearClick();
    void BtLineClick();
    void BtSxemClick();
    void BtExcelClick();
    void BtReportClick();
    void BtAddReportClick();
    void BtAssignmentClick();
    void BitHELPClick();
    void Bt_ControlClick();
    void LbEd_NvarExit();
    void LbEd_P0maxExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class RunView;

    struct LabeledEdit {
        QLabel* label = nullptr;
        QLineEdit* edit = nullptr;
    };

    void buildControls();
    void fitToScreen();
    void buildLeftColumn();
    void buildMiddleColumn();
    void buildResultsArea();
    void buildBottomBar();
    void layOutBar();
    void bringIntoView(QWidget* w);
    void placeBelowTable();
    LabeledEdit makeField(study::Field f, QWidget* parent);

    void choose(study::Choice c);
    std::vector<study::Field> usedFields() const;
    void showSelection();
    void loadPicture(const std::string& file);
    void showChart(bool chart);
    void StrG_IDContextMenu(const QPoint& pos);
    void writeColumns(int first, int last, int nvar);
    void reportError(const QString& text);
    void showConversionError(const study::FieldConversionError& e);
    void showRunMessages(const study::RunMessages& messages);
    void markStoppedVariants(const study::RunMessages& messages);
    study::FieldTexts fieldTexts() const;
    QLineEdit* edit(study::Field f) const { return fields_[static_cast<int>(f)].edit; }

    study::SelectionModel model_;
    study::StudyResult result_;
    int nvar_ = 0;
    std::optional<study::StudyRequest> shownRun_;  // the run the table shows
    QString assignmentCode_;                       // the assignment last opened, if any
    double PumpWork_ = 1.0;
    double WetnessCoef_ = 1.2;
    bool showingSelection_ = false;

    std::array<QRadioButton*, study::kChoiceCount> choices_{};
    std::array<LabeledEdit, study::kAllFields> fields_{};
    QWidget* client_ = nullptr;  // the window's surface above the bottom bar
    QScrollArea* scroll_ = nullptr;
    QWidget* bar_ = nullptr;
    std::vector<QPushButton*> barButtons_;  // left to right
    QGroupBox* GB_FreshSteam = nullptr;
    QGroupBox* GB_Scheme = nullptr;
    QGroupBox* GB_Argument = nullptr;
    QGroupBox* RG_WL = nullptr;
    QGroupBox* RG_Nas = nullptr;
    QLabel* Label4 = nullptr;
    ResultsTable* StrG_ID = nullptr;
    EfficiencyChart* Chart1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* BB_Ok = nullptr;
    QPushButton* Bt_Clear = nullptr;
    QPushButton* BtLine = nullptr;
    QPushButton* BtSxem = nullptr;
    QPushButton* BtExcel = nullptr;
    QPushButton* BtReport = nullptr;
    QPushButton* BtAddReport = nullptr;
    QPushButton* BtAssignment = nullptr;
    QPushButton* BitHELP = nullptr;
    QPushButton* Bt_Control = nullptr;
    QPushButton* BitBtn3 = nullptr;
    TfmControl* fmControl_ = nullptr;
    HeldCurvesControl* held_ = nullptr;
    ui::ReportSession* report_ = nullptr;  // the studies added to the report
};
