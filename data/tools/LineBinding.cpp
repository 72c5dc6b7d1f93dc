#include "LineBinding.h"

#include <QRegularExpression>

#include <vector>

namespace theory {

namespace {

const QString kNoBreakSpace = QStringLiteral("&nbsp;");
// A no-break space too small to see: glued to the character before it (a
// slash), it forbids a break there. The document's fonts have no word joiner,
// which would say the same without a glyph.
const QString kGlue = QStringLiteral("<span style=\"font-size: 1px;\">&nbsp;</span>");
// The dash of a numeric range allows a break after it whatever follows, so
// the minus sign, which line breaking keeps with the digits on both sides and
// whose glyph is the dash's length, stands in for it.
const QString kRangeDash = QStringLiteral("&#8722;");

struct Rule {
    QRegularExpression pattern;
    QString replacement;
};

QString applyRules(const std::vector<Rule>& rules, const QString& html) {
    QString out = html;
    for (const Rule& r : rules) out.replace(r.pattern, r.replacement);
    return out;
}

// Rules whose result is plain text: they hold in the figures' captions too.
const std::vector<Rule>& textRules() {
    static const std::vector<Rule> rules = {
        {QRegularExpression(QStringLiteral(
             "([\\d}]) (МПа|кПа|°C|K|К\\b|%|кДж|м³|мм|кг|раз|процентн|пункт)")),
         "\\1" + kNoBreakSpace + "\\2"},
        {QRegularExpression(QStringLiteral("(рис\\.|табл\\.|формул[аеыу]|раздел[еау]?|схем[аеыу]|№) (\\d)")),
         "\\1" + kNoBreakSpace + "\\2"},
        {QRegularExpression(QStringLiteral(" ([=≈<>≤≥]|&lt;|&gt;) ")), kNoBreakSpace + "\\1" + kNoBreakSpace},
        // A range: "0,1–2 МПа", "540–565 °C".
        {QRegularExpression(QStringLiteral("(\\d)–(\\d)")), "\\1" + kRangeDash + "\\2"},
    };
    return rules;
}

// A quotient: "Wн/ηн", "кДж/кг"; not the slash of a tag ("</i>", "<br/>").
// The glue is markup, so the captions of the markers, drawn as plain text,
// keep their slashes as they are.
const std::vector<Rule>& markupRules() {
    static const std::vector<Rule> rules = {
        {QRegularExpression(QStringLiteral("(?<=[^\\s<\"=])/(?=[^\\s>\"])")), "/" + kGlue},
    };
    return rules;
}

bool isSpace(QChar c) { return c.isSpace(); }

bool isRangeDash(QChar c) { return c == QChar(0x2013) || c == QChar(0x2212); }

}  // namespace

QString bindValuesToUnits(const QString& html) {
    static const QRegularExpression marker(QStringLiteral("\\{\\{.*?\\}\\}"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QString text = applyRules(textRules(), html);
    QString out;
    qsizetype last = 0;
    for (auto it = marker.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += applyRules(markupRules(), text.mid(last, m.capturedStart() - last)) + m.captured();
        last = m.capturedEnd();
    }
    return out + applyRules(markupRules(), text.mid(last));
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
    if (isRangeDash(b) && before > 0 && text[before - 1].isDigit() && a.isDigit()) return true;
    // "Wн/⏎ηн": a slash with no blank on either side.
    if (b == '/' && before == at - 1 && before > 0 && !isSpace(text[before - 1]) && !isSpace(a)) return true;
    // "0,5⏎процентного пункта"
    if (b.isDigit() && (QStringView(text).mid(after).startsWith(u"процентн") ||
                        QStringView(text).mid(after).startsWith(u"пункт")))
        return true;
    return false;
}

}  // namespace theory
