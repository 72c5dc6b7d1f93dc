/*
 * Collects the session's finished runs and turns them into one PDF report. A run arrives through
 * runShown, stays the shown one until the next run or runCleared, and is copied into the list of
 * studies by addShown. Writing needs the names first, from this session or from the user; it then
 * gathers the list, the shown run if it was not added, and the held curves, builds the document
 * and saves it under a new name. Accepted names also go to the user's settings, to be offered in a
 * later session.
 */
#include "ReportButton.h"

#include "Desktop.h"
#include "Messages.h"
#include "ReportTexts.h"
#include "ResultsFolder.h"
#include "export/SafeFile.h"
#include "study/WindowTexts.h"

#include <QAction>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>

#include <cstddef>
#include <string>

namespace ui {

namespace {

const QString kStem = QStringLiteral("Отчет");
const QString kStudentKey = QStringLiteral("report/student");
const QString kGroupKey = QStringLiteral("report/group");
const QString kTeacherKey = QStringLiteral("report/teacher");

std::optional<Student> askWithDialog(QWidget* parent, const Student& remembered) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ReportStudent"));
    dialog.setWindowTitle(QStringLiteral("Имена в отчёте"));
    // The fields are made without a parent; adding them to the form, whose layout belongs to the
    // dialog, makes the dialog their owner, so they are deleted with it on return.
    auto* name = new QLineEdit(remembered.name);
    auto* group = new QLineEdit(remembered.group);
    auto* teacher = new QLineEdit(remembered.teacher);
    name->setObjectName(QStringLiteral("ReportStudentName"));
    group->setObjectName(QStringLiteral("ReportStudentGroup"));
    teacher->setObjectName(QStringLiteral("ReportTeacher"));
    // A full name with patronymic fits with room to spare.
    const int wide = QFontMetrics(name->font()).horizontalAdvance(QStringLiteral("Иванов Иван Иванович")) * 3 / 2;
    for (QLineEdit* e : {name, group, teacher}) e->setMinimumWidth(wide);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* form = new QFormLayout(&dialog);
    auto* note = new QLabel(QStringLiteral("Имена пишутся на титульный лист и в строки подписей отчёта."));
    note->setWordWrap(true);
    form->addRow(note);
    form->addRow(QStringLiteral("Студент (Ф. И. О.):"), name);
    form->addRow(QStringLiteral("Группа:"), group);
    form->addRow(QStringLiteral("Преподаватель:"), teacher);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Trimming turns a name of spaces alone into an empty one, which changeNames then refuses.
    return Student{name->text().trimmed(), group->text().trimmed(), teacher->text().trimmed()};
}

// While this holds an empty function, changeNames uses the real dialog.
StudentAsker& asker() {
    static StudentAsker current;
    return current;
}

// The last names given on this login; the teacher, when none was given,
// from the report's settings file.
Student remembered() {
    QSettings s(QStringLiteral("TERBA"), QStringLiteral("TERBA"));
    Student known{s.value(kStudentKey).toString(), s.value(kGroupKey).toString(), s.value(kTeacherKey).toString()};
    if (known.teacher.isEmpty()) known.teacher = report::readInstitution().teacher;
    return known;
}

// An empty teacher is stored as empty, so the next call of remembered() falls back to the settings
// file's teacher again.
void remember(const Student& who) {
    QSettings s(QStringLiteral("TERBA"), QStringLiteral("TERBA"));
    s.setValue(kStudentKey, who.name);
    s.setValue(kGroupKey, who.group);
    s.setValue(kTeacherKey, who.teacher);
}

}  // namespace

StudentAsker setStudentAsker(StudentAsker a) {
    StudentAsker old = std::move(asker());
    asker() = std::move(a);
    return old;
}

ReportSession::ReportSession(QWidget* window)
    : QObject(window),
      window_(window),
      add_(new QAction(QString::fromUtf8(study::window::kAddToReport), window)),
      names_(new QAction(QStringLiteral("Имена в отчёте…"), window)) {
    add_->setObjectName(QStringLiteral("ActAddToReport"));
    names_->setObjectName(QStringLiteral("ActReportNames"));
    window->addAction(add_);
    window->addAction(names_);
    connect(add_, &QAction::triggered, this, &ReportSession::addShown);
    connect(names_, &QAction::triggered, this, &ReportSession::changeNames);
    updateActions();
}

// Has to run after every change of the shown run, its added flag or the list: the first two decide
// whether the action is enabled, the list's size is the number in the tooltip.
void ReportSession::updateActions() {
    add_->setEnabled(shown_ && !shownAdded_);
    add_->setToolTip(QStringLiteral("Добавить показанный расчёт в отчёт; в отчёте исследований: %1")
                         .arg(studies_.size()));
}

void ReportSession::runShown(const study::StudyRequest& request, const study::StudyResult& result,
                             const std::optional<study::StudyInput>& input, const QString& assignment) {
    shown_ = ReportStudy{request, result, input, assignment};
    // A new run can be added even if its inputs equal those of one already in the list; nothing
    // compares them.
    shownAdded_ = false;
    updateActions();
}

// Only the shown run is dropped; studies already added stay for the report.
void ReportSession::runCleared() {
    shown_.reset();
    updateActions();
}

// Adds a copy and keeps the shown run, with the flag stopping a second copy of it here and in
// write.
void ReportSession::addShown() {
    if (!shown_ || shownAdded_) return;
    studies_.push_back(*shown_);
    shownAdded_ = true;
    updateActions();
}

// Offers this session's names if there are any, otherwise the stored ones. True means that
// student_ is set, which write relies on before it reads the names.
bool ReportSession::changeNames() {
    const Student known = student_ ? *student_ : remembered();
    const std::optional<Student> given = asker() ? asker()(window_, known) : askWithDialog(window_, known);
    // Name and group are required, the teacher may stay empty. A refused answer leaves both the
    // session's and the stored names as they were.
    if (!given || given->name.isEmpty() || given->group.isEmpty()) return false;
    student_ = given;
    remember(*given);
    return true;
}

void ReportSession::write(const std::vector<EfficiencyChart::Held>& held) {
    if (!student_ && !changeNames()) return;
    LabReportInput input;
    input.student = student_->name;
    input.group = student_->group;
    input.teacher = student_->teacher;
    input.institution = report::readInstitution();
    input.studies = studies_;
    // The run goes into this document's copy of the list only. With two studies added and a third
    // shown, the report has three while studies_ still holds two, and the third can still be added
    // later.
    if (shown_ && !shownAdded_) input.studies.push_back(*shown_);
    input.held = held;
    if (input.studies.empty()) return;
    // One reading of the clock serves the date in the document and the file name, so the two agree
    // even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    input.date = now.date();
    const QByteArray pdf = labReportPdf(input, QLocale::system());

    // The same way to a new file as the Excel button's, so both keep one
    // folder and one naming and neither ever replaces a file.
    QString failure;
    const QString path = writeNewResultFile(
        kStem + QLatin1Char(' ') + now.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")), QStringLiteral(".pdf"),
        [&pdf](const std::string& draft) {
            exportx::writeFileSafely(draft, {pdf.constData(), static_cast<std::size_t>(pdf.size())});
        },
        &failure);
    if (path.isEmpty()) {
        showMessage(window_, failure, {}, MessageKind::Error);
        return;
    }
    openWrittenFile(window_, path, QStringLiteral("отчет"), QStringLiteral("Отчет записан"));
    if (const QString notice = elsewhereNotice(path); !notice.isEmpty())
        showMessage(window_, notice, {}, MessageKind::Information);
}

}  // namespace ui
