// "Задание…": a student types the code of an assignment; the main window
// takes its scheme, argument, fresh steam, switches and fields exactly, and
// the dialog shows what the assignment asks.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TfmTERBA;

class AssignmentDialog : public QDialog {
    Q_OBJECT
public:
    explicit AssignmentDialog(TfmTERBA* window);

    // Opens `code` as the Open button does; false (and a message box) for a
    // code that cannot be read.
    bool openCode(const QString& code);

    QLineEdit* codeField() const { return code_; }
    QLabel* assignmentText() const { return text_; }
    QPushButton* openButton() const { return open_; }

private:
    TfmTERBA* window_;
    QLineEdit* code_;
    QLabel* text_;
    QPushButton* open_;
};
