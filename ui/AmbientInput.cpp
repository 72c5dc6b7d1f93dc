/*
 * Keeps one temperature in step with its edit field: an edit that differs from the current value
 * is parsed, tried on the owner's analysis and only then stored, while a failure shows a message
 * and restores the old text.
 */
#include "AmbientInput.h"

#include "Messages.h"
#include "study/Study.h"
#include "study/WindowTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <exception>
#include <utility>

namespace {

QString ambientText(double ambient) { return QLocale::system().toString(ambient, 'g', 15); }

}  // namespace

AmbientInput::AmbientInput(QWidget* owner, double ambient, Analyse analyse, Taken taken)
    : QObject(owner), owner_(owner), ambient_(ambient), analyse_(std::move(analyse)), taken_(std::move(taken)) {
    field_ = new QLineEdit(ambientText(ambient_));
    field_->setObjectName(QStringLiteral("AmbientField"));
    field_->setMaximumWidth(90);
    note_ = new QLabel;
    note_->setStyleSheet(QStringLiteral("color: #b00000;"));
    row_ = new QHBoxLayout;
    row_->addWidget(new QLabel(QString::fromUtf8(study::window::kAmbientLabel)));
    row_->addWidget(field_);
    row_->addWidget(note_, 1);
    connect(field_, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also fires when focus leaves an unchanged field; this comparison keeps
        // that from repeating the analysis.
        if (field_->text() != ambientText(ambient_)) applyText(field_->text());
    });
}

// Hands the row over once; a second call returns null.
QHBoxLayout* AmbientInput::takeRow() { return std::exchange(row_, nullptr); }

bool AmbientInput::applyText(const QString& text) {
    try {
        const double ambient =
            study::readReal(text.toStdString(), QLocale::system().decimalPoint().toStdString());
        // Runs before ambient_ is assigned, so a throw leaves the previous value to restore.
        analyse_(ambient);
        ambient_ = ambient;
    } catch (const std::exception& e) {
        ui::showMessage(owner_, ui::failureText(e), QString(), ui::MessageKind::Error);
        field_->setText(ambientText(ambient_));
        return false;
    }
    field_->setText(ambientText(ambient_));
    if (taken_) taken_();
    return true;
}
