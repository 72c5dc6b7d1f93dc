/*
 * Supplies the report's fixed wording. The institution's lines are built up in layers, from
 * built-in defaults and then settings files, a later layer replacing single lines and leaving the
 * rest. The other texts come from the study code as standard strings and are turned into QString
 * here, in their given order. bindValuesToUnits stands apart: it takes any text and changes
 * nothing but certain blanks.
 */
#include "ReportTexts.h"

#include "study/ReportTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>


namespace ui::report {

QStringList settingsFiles() {
    return {QStringLiteral("/etc/terba/report.conf"),
            QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                .filePath(QStringLiteral("TERBA/report.conf"))};
}

Institution readInstitution(const QStringList& files) {
    Institution in;
    // Defaults and files are both matched against this one table, so a new title line needs a
    // member in Institution and an entry here; a default whose key is not listed is dropped
    // silently.
    const std::pair<const char*, QString Institution::*> keys[] = {
        {"ministry", &Institution::ministry},     {"university", &Institution::university},
        {"department", &Institution::department}, {"course", &Institution::course},
        {"work_number", &Institution::workNumber}, {"work_title", &Institution::workTitle},
        {"teacher", &Institution::teacher},       {"city", &Institution::city},
    };
    for (const auto& [key, text] : study::institutionDefaults())
        for (const auto& [name, field] : keys)
            if (key == name) in.*field = QString::fromStdString(text);
    for (const QString& file : files) {
        if (!QFileInfo(file).isFile()) continue;
        QSettings s(file, QSettings::IniFormat);
        s.beginGroup(QStringLiteral("report"));
        for (const auto& [key, field] : keys) {
            const QString k = QString::fromLatin1(key);
            // Presence decides, not content: a bare "city=" blanks the line, while an absent key
            // keeps what the defaults or an earlier file gave.
            if (s.contains(k)) in.*field = s.value(k).toString().trimmed();
        }
    }
    return in;
}

QString bindValuesToUnits(const QString& text) {
    static const QChar nb(0x00A0);
    static const QRegularExpression unit(
        QStringLiteral("([\\d,.)]) (МПа|кПа|°C|K\\b|К\\b|%|кДж|м³|кг|п\\.\\s?п\\.|процентн)"));
    static const QRegularExpression equals(QStringLiteral(" ([=≈<>≤≥]) "));
    // One digit is enough: in "Рис. 12" the match ends at the 1, and the 2 follows it with no
    // blank between.
    static const QRegularExpression numbered(QStringLiteral("(Рис\\.|рис\\.|Таблица|табл\\.|схем[аеыу]|Схема|вариант[еау]?|Вариант) (\\d)"));
    QString out = text;
    // The captured character and unit are put back around the new blank: in "0,8 МПа" the match is
    // "8 МПа", and the rest stays untouched.
    out.replace(unit, QStringLiteral("\\1") + nb + QStringLiteral("\\2"));
    out.replace(equals, QString(nb) + QStringLiteral("\\1") + nb);
    out.replace(numbered, QStringLiteral("\\1") + nb + QStringLiteral("\\2"));
    return out;
}

QString aimText() { return QString::fromStdString(study::aimText()); }

std::vector<std::pair<QString, QString>> schemeSymbols(int scheme) {
    std::vector<std::pair<QString, QString>> out;
    for (const auto& [symbol, meaning] : study::schemeSymbols(scheme))
        out.emplace_back(QString::fromStdString(symbol), QString::fromStdString(meaning));
    return out;
}

std::vector<MethodItem> methodItems(const std::vector<int>& schemes) {
    std::vector<MethodItem> out;
    for (const study::MethodItem& m : study::methodItems(schemes))
        out.push_back({QString::fromStdString(m.text), QString::fromStdString(m.formula)});
    return out;
}

QStringList generalPrompts() {
    QStringList out;
    for (const std::string& p : study::generalPrompts()) out << QString::fromStdString(p);
    return out;
}

}  // namespace ui::report
