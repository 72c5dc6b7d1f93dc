// The window of the exergy analysis over a finished study's sweep: the
// environment's temperature T0 (°C, in the user's number format) above the
// chart of ηex and the three largest losses against the argument. It keeps
// copies of the run's request and result, as the cycle window does.
#pragma once

#include "study/ExergySweep.h"
#include "study/Study.h"

#include <QString>
#include <QWidget>

class AmbientInput;
class ExergySweepChart;
class QLineEdit;

class ExergySweepWindow : public QWidget {
    Q_OBJECT

public:
    ExergySweepWindow(const study::StudyRequest& request, const study::StudyResult& result,
                      QWidget* parent = nullptr);

    // A window of its own that deletes itself when closed.
    static ExergySweepWindow* open(const study::StudyRequest& request, const study::StudyResult& result,
                                   QWidget* parent);

    // As the cycle window's exergy tab takes T0: a refused text is shown in
    // a message box and the previous T0 stays. Returns whether it was taken.
    bool applyAmbientText(const QString& text);

    double ambient() const;
    // Why there is no chart ("" when there is one).
    QString failure() const;
    QLineEdit* ambientField() const;
    ExergySweepChart* chart() const { return chart_; }

private:
    void analyse(double ambient);

    study::StudyRequest request_;
    study::StudyResult result_;

    AmbientInput* ambient_;
    ExergySweepChart* chart_;
};
