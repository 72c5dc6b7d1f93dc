// The fixed texts of the lab report and the institution's lines of its
// title page, read from the report's settings file.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace ui::report {

// The lines of the title page that belong to the institution, not to the
// student. An administrator fills them for every login in
// /etc/terba/report.conf, a user for himself in ~/.config/TERBA/report.conf
// (the later file wins key by key); keys of the group [report]:
// ministry, university, department, course, work_number, work_title,
// teacher, city.
struct Institution {
    QString ministry, university, department, course, workNumber, workTitle, teacher, city;
};

// The files in the order they are read: the system's, then the user's.
QStringList settingsFiles();
// The defaults (study::institutionDefaults), then each file that exists,
// key by key.
Institution readInstitution(const QStringList& files = settingsFiles());

// No line break between a value and its unit, nor on either side of "=":
// the blanks there become non-breaking ones.
QString bindValuesToUnits(const QString& text);

// The aim of the work, one paragraph.
QString aimText();

// The symbols of scheme 1..9's picture, each "symbol — meaning".
std::vector<std::pair<QString, QString>> schemeSymbols(int scheme);

// One step of the method: what it is, in rich text, and its formula.
struct MethodItem {
    QString text;
    QString formula;
};
// The formulas the calculation uses, the general ones first, then those of
// the schemes in `schemes`.
std::vector<MethodItem> methodItems(const std::vector<int>& schemes);

// The questions under "Выводы" that every report asks.
QStringList generalPrompts();

}  // namespace ui::report
