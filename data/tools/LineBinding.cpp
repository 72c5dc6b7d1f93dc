#include "LineBinding.h"

#include <QRegularExpression>

#include <vector>

namespace theory {

namespace {

const QString kNoBreakSpace = QStringLiteral("&nbsp;");
const QString kWordJoiner = QStringLiteral("&#8288;");

struct Rule {
    QRegularExpression pattern;
    QString replacement;
};

QString bindText(const QString& html) {
    static const std::vector<Rule> rules = {
        {QRegularExpression(QStringLiteral(
             "([\\d}]) (МПа|кПа|°C|K|К\\b|%|кДж|м³|мм|кг|раз|процентн|пункт)")),
         "\\1" + kNoBreakSpace + "\\2"},
        {QRegularExpression(QStringLiteral("(рис\\.|табл\\.|формул[аеыу]|раздел[еау]?|схем[аеыу]|№) (\\d)")),
         "\\1" + kNoBreakSpace + "\\2"},
        {QRegularExpression(QStringLiteral(" ([=≈<>≤≥]|&lt;|&gt;) ")), kNoBreakSpace + "\\1" + kNoBreakSpace},
        // A range: "0,1–2 МПа", "540–565 °C".
        {QRegularExpression(QStringLiteral("(\\d)–(\\d)")), "\\1–" + kWordJoiner + "\\2"},
        // A quotient: "Wн/ηн", "кДж/кг"; not the slash of a tag ("</i>", "<br/>").
        {QRegularExpression(QStringLiteral("(?<=[^\\s<\"=])/(?=[^\\s>\"])")), "/" + kWordJoiner},
    };
    QString out = html;
    for (const Rule& r : rules) out.replace(r.pattern, r.replacement);
    return out;
}

bool isSpace(QChar c) { return c.isSpace() || c == QChar(0x2060); }

}  // namespace

QString bindValuesToUnits(const QString& html) {
    static const QRegularExpression marker(QStringLiteral("\\{\\{.*?\\}\\}"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QString out;
    qsizetype last = 0;
    for (auto it = marker.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += bindText(html.mid(last, m.capturedStart() - last)) + m.captured();
        last = m.capturedEnd();
    }
    return out + bindText(html.mid(last));
}

bool partsBoundPair(const QString& text, int at) {
    if (at <= 0 || at >= text.size()) return false;
    int before = at - 1;
    while (before > 0 && isSpace(text[before])) --before;
    int after = at;
    while (after < text.size() && isSpace(text[after])) ++after;
    if (after >= text.size()) return false;
    const QChar b = text[before];
    const QChar a = text[after];
    // "0,1–⏎2"
    if (b == QChar(0x2013) && before > 0 && text[before - 1].isDigit() && a.isDigit()) return true;
    // "Wн/⏎ηн": a slash with no blank on either side.
    if (b == '/' && before == at - 1 && before > 0 && !isSpace(text[before - 1]) && !isSpace(a)) return true;
    // "0,5⏎процентного пункта"
    if (b.isDigit() && (QStringView(text).mid(after).startsWith(u"процентн") ||
                        QStringView(text).mid(after).startsWith(u"пункт")))
        return true;
    return false;
}

}  // namespace theory
