// The "Эксергия" tab of the cycle window: the environment's temperature T0
// (°C, in the user's number format), the variant's exergy analysis as a
// table of both cycles and both normalisations, and the bar chart of where
// the ability to do work is lost.
#pragma once

#include "study/Exergy.h"

#include <QLocale>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class AmbientInput;
class ExergyChart;
class QLineEdit;
class QTableWidget;

class ExergyView : public QWidget {
    Q_OBJECT

public:
    explicit ExergyView(QWidget* parent = nullptr);

    // The variant's state points and its own efficiencies; analysed at the
    // field's T0.
    void setVariant(int scheme, const tabl1::StatePointLog& log, std::optional<double> KPDt,
                    std::optional<double> KPDi);

    // T0 from a text as the field takes it ("15,5" or "15.5"). A text that
    // is not a number or a T0 the analysis refuses is shown in a message box
    // and the previous T0 stays. Returns whether the text was taken.
    bool applyAmbientText(const QString& text);

    // The table's texts: the header row, then one row per row of the
    // analysis: its label and the ideal and real cycle's values per kg of
    // fresh steam and per kg of boiler steam ("не рассчитан" where a pass
    // stopped). Shared with the report.
    static std::vector<QStringList> tableTexts(const study::ExergyAnalysis& exergy,
                                               std::optional<double> KPDt,
                                               std::optional<double> KPDi, const QLocale& locale);

    double ambient() const;
    const study::ExergyAnalysis& exergy() const { return exergy_; }
    // Why there is no analysis ("" when there is one).
    QString failure() const;
    QLineEdit* ambientField() const;
    QTableWidget* table() const { return table_; }
    ExergyChart* chart() const { return chart_; }

private:
    // Analyses at `ambient`; throws terba::Failure as the model does.
    void analyse(double ambient);
    void show();

    int scheme_ = 0;
    tabl1::StatePointLog log_;
    std::optional<double> KPDt_, KPDi_;
    study::ExergyAnalysis exergy_;

    AmbientInput* ambient_;
    QTableWidget* table_;
    ExergyChart* chart_;
};
