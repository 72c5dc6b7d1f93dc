// The lab report of a window session: "В отчёт" adds the run the window
// shows to the session's report, Report writes the report of every study
// added so far (and of the shown run, when it was not added) as a new file of
// the results folder and hands it to the desktop's PDF viewer. The names of
// the title page are asked at the first report of each window session,
// prefilled with the last ones, and "Имена в отчёте…" changes them any time.
#pragma once

#include "LabReport.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QWidget;

namespace ui {

struct Student {
    QString name;
    QString group;
    QString teacher;
};

// The question for the names, `remembered` filled in; nothing when the user
// cancels. Tests replace it; an empty asker restores the dialog.
using StudentAsker = std::function<std::optional<Student>(QWidget* parent, const Student& remembered)>;
StudentAsker setStudentAsker(StudentAsker asker);

class ReportSession : public QObject {
    Q_OBJECT

public:
    // `window` parents the dialogs and messages and holds the two actions.
    explicit ReportSession(QWidget* window);

    // "В отчёт" (ActAddToReport), enabled while a run is shown that is not
    // in the report yet; "Имена в отчёте…" (ActReportNames), always enabled.
    QAction* addToReport() const { return add_; }
    QAction* changeNamesAction() const { return names_; }

    // A run finished and is shown, or Clear emptied the table.
    // `input` and `assignment`: what the run was made from and the code of
    // the assignment it was opened from, which the report carries.
    void runShown(const study::StudyRequest& request, const study::StudyResult& result,
                  const std::optional<study::StudyInput>& input = {}, const QString& assignment = {});
    void runCleared();

    const std::vector<ReportStudy>& studies() const { return studies_; }

    // The Report button: the session's studies, the shown run last when it
    // was not added, and the window's held curves. Every failure is shown in
    // a message box naming the file.
    void write(const std::vector<EfficiencyChart::Held>& held);

public slots:
    void addShown();
    // Asks for the names, prefilled with the current ones; false on cancel.
    bool changeNames();

private:
    void updateActions();

    QWidget* window_;
    QAction* add_;
    QAction* names_;
    std::optional<ReportStudy> shown_;
    bool shownAdded_ = false;
    std::vector<ReportStudy> studies_;
    std::optional<Student> student_;  // asked in this session
};

}  // namespace ui
