// The environment's temperature t0 of an exergy analysis as the windows take
// it: a field in the user's number format after its caption, and beside it a
// note that says why there is no analysis. A text that is not a number or a
// t0 the analysis refuses is shown in a message box and the previous t0
// stays.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;

class AmbientInput : public QObject {
    Q_OBJECT

public:
    // Analyses at a t0, °C; throws what the analysis throws when it refuses.
    using Analyse = std::function<void(double ambient)>;
    // Runs after a t0 was taken.
    using Taken = std::function<void()>;

    // The field starts at `ambient`; `owner` parents the message boxes.
    AmbientInput(QWidget* owner, double ambient, Analyse analyse, Taken taken = {});

    // The caption, the field and the note in one row, for the owner's layout.
    QHBoxLayout* takeRow();

    // t0 from a text as the field takes it ("15,5" or "15.5"); whether it was
    // taken.
    bool applyText(const QString& text);

    double ambient() const { return ambient_; }
    QLineEdit* field() const { return field_; }
    QLabel* note() const { return note_; }

private:
    QWidget* owner_;
    double ambient_;
    Analyse analyse_;
    Taken taken_;
    QLineEdit* field_;
    QLabel* note_;
    QHBoxLayout* row_;
};
