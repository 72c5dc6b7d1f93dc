#include "ReportButton.h"

#include "Desktop.h"
#include "Messages.h"
#include "ResultsFolder.h"
#include "export/SafeFile.h"

#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QSettings>

#include <cstddef>
#include <string>

namespace ui {

namespace {

const QString kStem = QStringLiteral("Отчет");
const QString kStudentKey = QStringLiteral("report/student");
const QString kGroupKey = QStringLiteral("report/group");

std::optional<Student> askWithDialog(QWidget* parent, const Student& remembered) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ReportStudent"));
    dialog.setWindowTitle(QStringLiteral("Отчет"));
    auto* name = new QLineEdit(remembered.name);
    auto* group = new QLineEdit(remembered.group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("Студент:"), name);
    form->addRow(QStringLiteral("Группа:"), group);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return Student{name->text().trimmed(), group->text().trimmed()};
}

StudentAsker& asker() {
    static StudentAsker current;
    return current;
}

// The remembered student, asked for only while name or group is missing.
std::optional<Student> student(QWidget* parent) {
    QSettings s(QStringLiteral("TERBA"), QStringLiteral("TERBA"));
    Student known{s.value(kStudentKey).toString(), s.value(kGroupKey).toString()};
    if (!known.name.isEmpty() && !known.group.isEmpty()) return known;
    const std::optional<Student> given = asker() ? asker()(parent, known) : askWithDialog(parent, known);
    if (!given || given->name.isEmpty() || given->group.isEmpty()) return std::nullopt;
    s.setValue(kStudentKey, given->name);
    s.setValue(kGroupKey, given->group);
    return given;
}

}  // namespace

StudentAsker setStudentAsker(StudentAsker a) {
    StudentAsker old = std::move(asker());
    asker() = std::move(a);
    return old;
}

void writeReport(QWidget* parent, LabReportInput input) {
    const std::optional<Student> who = student(parent);
    if (!who) return;
    input.student = who->name;
    input.group = who->group;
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
        showMessage(parent, failure, {}, MessageKind::Error);
        return;
    }
    if (!openWithDesktop(path))
        showMessage(parent,
                    QStringLiteral("Отчет записан в файл \"%1\", но нет программы, которая может его открыть")
                        .arg(QDir::toNativeSeparators(path)),
                    {}, MessageKind::Warning);
    if (const QString notice = elsewhereNotice(path); !notice.isEmpty())
        showMessage(parent, notice, {}, MessageKind::Information);
}

}  // namespace ui
