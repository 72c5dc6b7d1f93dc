// The Report button: asks once for the student's name and group, then
// writes the lab report of the run the window shows as a new file of the
// results folder and hands it to the desktop's PDF viewer.
#pragma once

#include "LabReport.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace ui {

struct Student {
    QString name;
    QString group;
};

// The question for name and group, `remembered` filled in; nothing when the
// user cancels. Tests replace it; an empty asker restores the dialog.
using StudentAsker = std::function<std::optional<Student>(QWidget* parent, const Student& remembered)>;
StudentAsker setStudentAsker(StudentAsker asker);

// The button's work for a finished run (the input's student and group are
// filled in here). Every failure is shown in a message box naming the file.
void writeReport(QWidget* parent, LabReportInput input);

}  // namespace ui
