#include "ReportButton.h"

#include "Desktop.h"
#include "Messages.h"
#include "export/SafeFile.h"

#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>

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

QString reportFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .absoluteFilePath(QStringLiteral("TERBA"));
}

QString claimNewFile(const QString& folder, const QString& stem, const QDateTime& now, QString* error) {
    if (!QDir().mkpath(folder)) {
        if (error) *error = QStringLiteral("не удается создать папку");
        return {};
    }
    const QString base = stem + QLatin1Char(' ') + now.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    for (int k = 1; k < 1000; ++k) {
        const QString name = base + (k > 1 ? QStringLiteral(" (%1)").arg(k) : QString()) + QStringLiteral(".pdf");
        const QString path = QDir(folder).absoluteFilePath(name);
        QFile file(path);
        // Creating it only if it is not there is the claim: two programs
        // cannot both get the same name.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return path;
        if (!file.exists()) {
            if (error) *error = file.errorString();
            return {};
        }
    }
    if (error) *error = QStringLiteral("все имена заняты");
    return {};
}

void writeReport(QWidget* parent, LabReportInput input) {
    const std::optional<Student> who = student(parent);
    if (!who) return;
    input.student = who->name;
    input.group = who->group;
    const QDateTime now = QDateTime::currentDateTime();
    input.date = now.date();
    const QByteArray pdf = labReportPdf(input, QLocale::system());

    QString error;
    const QString folder = reportFolder();
    const QString path = claimNewFile(folder, kStem, now, &error);
    if (path.isEmpty()) {
        // In the one form of a failed write, naming the file it would have been.
        const QString wanted = QDir(folder).filePath(
            kStem + QLatin1Char(' ') + now.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")) + QStringLiteral(".pdf"));
        showMessage(parent,
                    QString::fromStdString(exportx::writeFailureMessage(
                        QDir::toNativeSeparators(wanted).toStdString(), error.toStdString())),
                    {}, MessageKind::Error);
        return;
    }
    if (!writeLabReport(pdf, path, &error)) {
        QFile::remove(path);  // the claimed name, still empty
        showMessage(parent, error, {}, MessageKind::Error);
        return;
    }
    if (!openWithDesktop(path))
        showMessage(parent,
                    QStringLiteral("Отчет записан в файл \"%1\", но нет программы, которая может его открыть")
                        .arg(QDir::toNativeSeparators(path)),
                    {}, MessageKind::Warning);
}

}  // namespace ui
