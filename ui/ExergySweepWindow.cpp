#include "ExergySweepWindow.h"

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

namespace {

QString ambientText(double ambient) { return QLocale::system().toString(ambient, 'g', 15); }

}  // namespace

ExergySweepWindow::ExergySweepWindow(const study::StudyRequest& request, const study::StudyResult& result,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window), request_(request), result_(result) {
    setObjectName(QStringLiteral("ExergySweepWindow"));
    setWindowTitle(QStringLiteral("Эксергия по вариантам: ") + CycleDiagram::schemeName(request.Scheme));
    field_ = new QLineEdit(ambientText(ambient_));
    field_->setObjectName(QStringLiteral("AmbientField"));
    field_->setMaximumWidth(90);
    note_ = new QLabel;
    note_->setStyleSheet(QStringLiteral("color: #b00000;"));
    chart_ = new ExergySweepChart;
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Температура окружающей среды t0, °C:")));
    top->addWidget(field_);
    top->addWidget(note_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(chart_, 1);

    try {
        analyse(ambient_);
    } catch (const std::exception& e) {
        note_->setText(ui::failureText(e));
    }
    connect(field_, &QLineEdit::editingFinished, this, [this] {
        if (field_->text() != ambientText(ambient_)) applyAmbientText(field_->text());
    });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(900, 560);
}

ExergySweepWindow* ExergySweepWindow::open(const study::StudyRequest& request,
                                           const study::StudyResult& result, QWidget* parent) {
    auto* w = new ExergySweepWindow(request, result, parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void ExergySweepWindow::analyse(double ambient) {
    // The run has shown the property unit's warnings already.
    const mirtel::ScopedWarningSink quiet([](const std::string&) {});
    study::ExergySweep sweep = study::exergySweep(request_, result_, ambient);
    chart_->setSweep(std::move(sweep), QString::fromUtf8(study::argumentInfo(request_.Argument).title));
    note_->clear();
}

bool ExergySweepWindow::applyAmbientText(const QString& text) {
    try {
        const double ambient =
            study::readReal(text.toStdString(), QLocale::system().decimalPoint().toStdString());
        analyse(ambient);
        ambient_ = ambient;
    } catch (const std::exception& e) {
        ui::showMessage(this, ui::failureText(e), QString(), ui::MessageKind::Error);
        field_->setText(ambientText(ambient_));
        return false;
    }
    field_->setText(ambientText(ambient_));
    return true;
}

QString ExergySweepWindow::failure() const { return note_->text(); }
