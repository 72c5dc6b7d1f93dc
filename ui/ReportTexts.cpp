#include "ReportTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <initializer_list>

namespace ui::report {

QStringList settingsFiles() {
    return {QStringLiteral("/etc/terba/report.conf"),
            QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                .filePath(QStringLiteral("TERBA/report.conf"))};
}

Institution readInstitution(const QStringList& files) {
    Institution in;
    const std::pair<const char*, QString Institution::*> keys[] = {
        {"ministry", &Institution::ministry},     {"university", &Institution::university},
        {"department", &Institution::department}, {"course", &Institution::course},
        {"work_number", &Institution::workNumber}, {"work_title", &Institution::workTitle},
        {"teacher", &Institution::teacher},       {"city", &Institution::city},
    };
    for (const QString& file : files) {
        if (!QFileInfo(file).isFile()) continue;
        QSettings s(file, QSettings::IniFormat);
        s.beginGroup(QStringLiteral("report"));
        for (const auto& [key, field] : keys) {
            const QString k = QString::fromLatin1(key);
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
    static const QRegularExpression numbered(QStringLiteral("(Рис\\.|рис\\.|Таблица|табл\\.|схем[аеыу]|Схема|вариант[еау]?|Вариант) (\\d)"));
    QString out = text;
    out.replace(unit, QStringLiteral("\\1") + nb + QStringLiteral("\\2"));
    out.replace(equals, QString(nb) + QStringLiteral("\\1") + nb);
    out.replace(numbered, QStringLiteral("\\1") + nb + QStringLiteral("\\2"));
    return out;
}

QString aimText() {
    return QStringLiteral(
        "Цель работы — исследовать, как термический и внутренний КПД паротурбинной установки (ПТУ) и "
        "влажность пара в конце расширения в цилиндрах турбины зависят от начальных и конечных параметров "
        "пара, от разделительного давления, от промежуточного перегрева и внешней сепарации влаги; сравнить "
        "исследуемые схемы с циклом Ренкина при тех же параметрах пара и найти значения параметров, при "
        "которых КПД наибольший. Свойства воды и водяного пара рассчитываются по международной "
        "формуляции IAPWS-IF97.");
}

std::vector<std::pair<QString, QString>> schemeSymbols(int scheme) {
    struct Symbol {
        const char* symbol;
        const char* meaning;
        std::initializer_list<int> schemes;
    };
    static const Symbol all[] = {
        {"ПГ", "парогенератор (котёл)", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"Т", "турбина", {1}},
        {"ЦВД", "цилиндр высокого давления", {2, 3, 4, 5, 6, 7, 8, 9}},
        {"ЦСД", "цилиндр среднего давления", {3, 5, 9}},
        {"ЦНД", "цилиндр низкого давления", {2, 3, 4, 5, 6, 7, 8, 9}},
        {"Г", "электрический генератор", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"К", "конденсатор", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"ПН", "питательный насос", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"ПП", "газовый промежуточный пароперегреватель в парогенераторе", {2}},
        {"ПП1, ПП2", "первый и второй газовые промежуточные пароперегреватели", {3}},
        {"ПП", "паровой промежуточный пароперегреватель, греющий пар — свежий", {6, 8}},
        {"ПП1, ПП2", "ступени парового промперегревателя: ПП1 греется паром отбора ЦВД, ПП2 — свежим паром", {7, 9}},
        {"С", "внешний сепаратор влаги", {4, 6, 7}},
        {"С1, С2", "сепараторы за ЦВД и за ЦСД", {5, 9}},
        {"ДН", "дренажный насос отсепарированной воды", {4, 6}},
        {"ДН1, ДН2", "дренажные насосы", {5, 7}},
        {"ДН1, ДН2, ДН3", "дренажные насосы сепараторов и конденсата греющего пара", {9}},
        {"Po, to", "давление и температура свежего пара", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"Pк", "давление в конденсаторе", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"Pр", "разделительное давление за ЦВД", {2, 3, 4, 5, 6, 7, 8, 9}},
        {"Pр2", "второе разделительное давление, за ЦСД", {3, 5, 9}},
        {"Tпп", "температура пара после (первого) промперегрева", {2, 3, 6, 8}},
        {"Tпп2", "температура пара после второго промперегрева", {3}},
        {"Pq", "давление греющего пара первой ступени ПП (отбор ЦВД)", {7, 9}},
    };
    std::vector<std::pair<QString, QString>> out;
    for (const Symbol& s : all)
        if (std::find(s.schemes.begin(), s.schemes.end(), scheme) != s.schemes.end())
            out.emplace_back(QString::fromUtf8(s.symbol), QString::fromUtf8(s.meaning));
    return out;
}

std::vector<MethodItem> methodItems(const std::vector<int>& schemes) {
    const auto has = [&](std::initializer_list<int> any) {
        return std::any_of(any.begin(), any.end(),
                           [&](int s) { return std::find(schemes.begin(), schemes.end(), s) != schemes.end(); });
    };
    std::vector<MethodItem> m;
    m.push_back({QStringLiteral("Работа питательного насоса (давления в МПа, удельный объём в м³/кг, работа в кДж/кг) "
                                "и энтальпия питательной воды:"),
                 QStringLiteral("<i>W</i><sub>н</sub> = (<i>P</i><sub>0</sub> − <i>P</i><sub>к</sub>) · "
                                "<i>v</i>′(<i>P</i><sub>к</sub>) · 1000,&nbsp;&nbsp;&nbsp; <i>h</i><sub>пв</sub> = "
                                "<i>h</i>′(<i>P</i><sub>к</sub>) + <i>W</i><sub>н</sub>.")});
    m.push_back({QStringLiteral("Термический КПД цикла Ренкина (<i>h</i><sub>0</sub> — энтальпия свежего пара; для "
                                "сухого насыщенного пара <i>h</i><sub>0</sub> = <i>h</i>″(<i>P</i><sub>0</sub>) и "
                                "<i>t</i><sub>0</sub> = <i>t</i><sub>s</sub>(<i>P</i><sub>0</sub>); "
                                "<i>h</i><sub>2s</sub> — энтальпия в конце изоэнтропного расширения):"),
                 QStringLiteral("η<sub>t</sub> = (<i>h</i><sub>0</sub> − <i>h</i><sub>2s</sub> − <i>W</i><sub>н</sub>) / "
                                "(<i>h</i><sub>0</sub> − <i>h</i><sub>пв</sub>).")});
    m.push_back({QStringLiteral("Действительное расширение в цилиндре с КПД отсека η; во влажном паре η уменьшается "
                                "пропорционально средней влажности (<i>y</i><sub>1</sub> и <i>y</i><sub>a</sub> — на "
                                "входе и на выходе), при входе в перегретом паре — на долю <i>r</i> теплоперепада во "
                                "влажной области; <i>k</i> = 1,2 — коэффициент потери от влажности (0, если она не "
                                "учитывается):"),
                 QStringLiteral("<i>h</i><sub>2</sub> = <i>h</i><sub>0</sub> − (<i>h</i><sub>0</sub> − <i>h</i><sub>2s</sub>) · η,"
                                "&nbsp;&nbsp;&nbsp; η = η<sub>oi</sub> · (1 − <i>k</i> · (<i>y</i><sub>1</sub> + "
                                "<i>y</i><sub>a</sub>) / 2)&nbsp; или&nbsp; η = η<sub>oi</sub> − <i>k</i> · <i>r</i> · "
                                "<i>y</i><sub>2s</sub> / 2.")});
    m.push_back({QStringLiteral("Внутренний КПД установки (η<sub>н</sub> — КПД насоса):"),
                 QStringLiteral("η<sub>i</sub> = (<i>h</i><sub>0</sub> − <i>h</i><sub>2</sub> − <i>W</i><sub>н</sub>/η<sub>н</sub>) / "
                                "(<i>h</i><sub>0</sub> − <i>h</i>′(<i>P</i><sub>к</sub>) − <i>W</i><sub>н</sub>/η<sub>н</sub>).")});
    m.push_back({QStringLiteral("Влажность в конце расширения цилиндра с выходным давлением <i>P</i> (столбцы "
                                "«Yк.вд», «Yк.сд», «Yк.нд»; отрицательное значение — пар перегрет):"),
                 QStringLiteral("<i>y</i> = 1 − (<i>h</i><sub>2</sub> − <i>h</i>′(<i>P</i>)) / "
                                "(<i>h</i>″(<i>P</i>) − <i>h</i>′(<i>P</i>)).")});
    if (has({2, 3}))
        m.push_back({QStringLiteral("Газовый промперегрев при <i>P</i><sub>р</sub> до <i>t</i><sub>пп</sub>, "
                                    "<i>h</i><sub>пп</sub> = <i>h</i>(<i>P</i><sub>р</sub>, <i>t</i><sub>пп</sub>); при "
                                    "двух промперегревах добавляются работа ЦСД и теплота второго промперегрева:"),
                     QStringLiteral("η<sub>t</sub> = [(<i>h</i><sub>0</sub> − <i>h</i><sub>2s</sub><sup>ВД</sup>) + "
                                    "(<i>h</i><sub>пп</sub> − <i>h</i><sub>2s</sub><sup>НД</sup>) − <i>W</i><sub>н</sub>] / "
                                    "[(<i>h</i><sub>0</sub> − <i>h</i><sub>пв</sub>) + (<i>h</i><sub>пп</sub> − "
                                    "<i>h</i><sub>2s</sub><sup>ВД</sup>)].")});
    if (has({4, 5, 6, 7, 9})) {
        m.push_back({QStringLiteral("Внешняя сепарация при давлении <i>P</i><sub>с</sub>: влага, отделённая на 1 кг "
                                    "свежего пара; в ЦНД расширяется 1 − <i>y</i> кг сухого насыщенного пара. Если "
                                    "пар перед сепаратором перегрет (<i>y</i> &lt; 0), вариант не рассчитывается:"),
                     QStringLiteral("<i>y</i> = (<i>h</i><sub>2</sub><sup>ВД</sup> − <i>h</i>″(<i>P</i><sub>с</sub>)) / "
                                    "(<i>h</i>′(<i>P</i><sub>с</sub>) − <i>h</i>″(<i>P</i><sub>с</sub>)).")});
        m.push_back({QStringLiteral("Термический КПД схемы с сепаратором (<i>h</i><sub>пв</sub> и <i>W</i><sub>р</sub> — "
                                    "средневзвешенные по расходам энтальпия питательной воды и работа насосов):"),
                     QStringLiteral("η<sub>t</sub> = [(<i>h</i><sub>0</sub> − <i>h</i><sub>2s</sub><sup>ВД</sup>) + "
                                    "(<i>h</i>″(<i>P</i><sub>р</sub>) − <i>h</i><sub>2s</sub><sup>НД</sup>)(1 − <i>y</i>) − "
                                    "<i>W</i><sub>р</sub>] / (<i>h</i><sub>0</sub> − <i>h</i><sub>пв</sub>).")});
    }
    if (has({6, 7, 8, 9}))
        m.push_back({QStringLiteral("Паровой промперегрев: пар нагревается на Δ<i>t</i><sub>спп</sub> ниже температуры "
                                    "насыщения греющего пара (свежего, а в ступени, греемой отбором ЦВД, — при "
                                    "<i>P</i><sub>q</sub>); расход греющего пара α на 1 кг пара ЦВД (<i>G</i> — расход "
                                    "нагреваемого пара), и подведённая в парогенераторе теплота умножается на 1 + α:"),
                     QStringLiteral("<i>t</i><sub>пп</sub> = <i>t</i><sub>s</sub>(<i>P</i><sub>0</sub>) − "
                                    "Δ<i>t</i><sub>спп</sub>,&nbsp;&nbsp;&nbsp; α = (<i>h</i><sub>пп</sub> − "
                                    "<i>h</i><sub>вх</sub>) · <i>G</i> / (<i>h</i><sub>0</sub> − "
                                    "<i>h</i>′(<i>P</i><sub>0</sub>)).")});
    m.push_back({QStringLiteral("Выигрыш по сравнению с циклом Ренкина с тем же свежим паром и тем же давлением в "
                                "конденсаторе — в процентных пунктах и в процентах КПД цикла Ренкина:"),
                 QStringLiteral("Δη<sub>t</sub> = η<sub>t</sub> − η<sub>t</sub><sup>Р</sup>,&nbsp;&nbsp;&nbsp; "
                                "δη<sub>t</sub> = Δη<sub>t</sub> / η<sub>t</sub><sup>Р</sup> · 100 %.")});
    return m;
}

QStringList generalPrompts() {
    return {
        QStringLiteral("Как и почему меняется термический КПД при изменении аргумента каждого исследования?"),
        QStringLiteral("Чем отличается ход внутреннего КПД от хода термического и какую роль играет влажность?"),
        QStringLiteral("Какая из исследованных схем экономичнее и какой ценой (число цилиндров, сепараторов, "
                       "промперегревателей)?"),
    };
}

}  // namespace ui::report
