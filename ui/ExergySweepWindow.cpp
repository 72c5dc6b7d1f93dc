/*
 * Recomputes the sweep's exergy for a given T0 and hands it to the chart. The constructor and the
 * callback given to AmbientInput both go through analyse, which lets exceptions pass to its
 * caller. The note's text doubles as the state that failure() reports: the constructor sets it on
 * an exception and analyse clears it on success.
 */
#include "ExergySweepWindow.h"

#include "AmbientInput.h"
#include "CycleDiagram.h"
#include "ExergySweepChart.h"
#include "Messages.h"

#include "properties/Errors.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QShortcut>
#include <QVBoxLayout>

ExergySweepWindow::ExergySweepWindow(const study::StudyRequest& request, const study::StudyResult& result,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window), request_(request), result_(result) {
    setObjectName(QStringLiteral("ExergySweepWindow"));
    setWindowTitle(QStringLiteral("Эксергия по вариантам: ") + CycleDiagram::schemeName(request.Scheme));
    ambient_ = new AmbientInput(this, study::kDefaultAmbient, [this](double t0) { analyse(t0); });
    chart_ = new ExergySweepChart;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ambient_->takeRow());
    layout->addWidget(chart_, 1);

    // analyse uses both ambient_ and chart_, so the first call comes after both exist. A failure
    // leaves the window usable, with the reason in the note.
    try {
        analyse(ambient_->ambient());
    } catch (const std::exception& e) {
        ambient_->note()->setText(ui::failureText(e));
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(900, 560);
}

ExergySweepWindow* ExergySweepWindow::open(const study::StudyRequest& request,
                                           const study::StudyResult& result, QWidget* parent) {
    auto* w = new ExergySweepWindow(request, result, parent);
    // Set here and not in the constructor, so a window constructed directly does not get it. The
    // returned pointer dangles once the window has closed.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void ExergySweepWindow::analyse(double ambient) {
    // The run has shown the property unit's warnings already.
    const mirtel::ScopedWarningSink quiet([](const std::string&) {});
    // If this throws, the chart and the note stay as they were.
    study::ExergySweep sweep = study::exergySweep(request_, result_, ambient);
    chart_->setSweep(std::move(sweep), QString::fromUtf8(study::argumentInfo(request_.Argument).title));
    ambient_->note()->clear();
}

bool ExergySweepWindow::applyAmbientText(const QString& text) { return ambient_->applyText(text); }
double ExergySweepWindow::ambient() const { return ambient_->ambient(); }
QLineEdit* ExergySweepWindow::ambientField() const { return ambient_->field(); }

QString ExergySweepWindow::failure() const { return ambient_->note()->text(); }
