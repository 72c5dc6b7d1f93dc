/*
 * Resolves the source's markers in a fixed order. Numbers are written in first, so a number marker
 * inside a fraction is already text when that fraction is cut out. The fractions' rich text then
 * waits in a vector while the remaining HTML is read, and comes back as inline objects matched by
 * index. Tables enter as HTML, while schemes, charts and cycles become objects that carry their
 * kind, ID and caption as properties for the registered handler.
 */
#include "TheoryText.h"

#include "Figures.h"
#include "StudyTables.h"
#include "CycleFigure.h"
#include "ExergyExample.h"
#include "WorkedExample.h"
#include "TheoryLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

#include <map>
#include <vector>

namespace theory {

namespace {

struct FractionParts {
    QString numerator, denominator;
};

// Fractions hold rich text, which the HTML reader would flatten: they are
// taken out of the source first and put back as objects after it is read.
QString takeFractions(const QString& html, std::vector<FractionParts>& parts) {
    // Both groups are lazy: the numerator ends at the first || and the denominator at the first }}
    // after it. The dot also matches line breaks, so a fraction may span several source lines.
    static const QRegularExpression frac(QStringLiteral("\\{\\{frac:(.*?)\\|\\|(.*?)\\}\\}"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QString out;
    qsizetype last = 0;
    for (auto it = frac.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += html.mid(last, m.capturedStart() - last);
        // The size is read before the push, so the number is the index of the part: the first
        // fraction leaves {{frac0}} and becomes parts[0].
        out += QStringLiteral("{{frac%1}}").arg(parts.size());
        parts.push_back({m.captured(1), m.captured(2)});
        last = m.capturedEnd();
    }
    return out + html.mid(last);
}

void insertFractions(QTextDocument& doc, const std::vector<FractionParts>& parts) {
    const QRegularExpression marker(QStringLiteral("\\{\\{frac(\\d+)\\}\\}"));
    for (QTextCursor found = doc.find(marker); !found.isNull(); found = doc.find(marker, found)) {
        const int i = marker.match(found.selectedText()).captured(1).toInt();
        // Starting from the marker's own format keeps the font of the surrounding formula.
        QTextCharFormat format = found.charFormat();
        format.setObjectType(kFractionObject);
        format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        format.setProperty(NumeratorProperty, parts.at(std::size_t(i)).numerator);
        format.setProperty(DenominatorProperty, parts.at(std::size_t(i)).denominator);
        // Inserting replaces the selected marker and leaves the cursor behind the object, where
        // the next search starts.
        found.insertText(QString(QChar::ObjectReplacementCharacter), format);
    }
}

void insertFigures(QTextDocument& doc, Figures& figures) {
    // The caption is optional and ends at the first closing brace, so it cannot contain one.
    const QRegularExpression marker(
        QStringLiteral("\\{\\{(scheme|chart|cycle|table):([A-Za-z0-9_]+)(?:\\|([^}]*))?\\}\\}"));
    for (QTextCursor found = doc.find(marker); !found.isNull(); found = doc.find(marker, found)) {
        const QRegularExpressionMatch m = marker.match(found.selectedText());
        const QString kind = m.captured(1), id = m.captured(2), caption = m.captured(3);
        if (kind == "table") {
            found.removeSelectedText();
            found.insertHtml(tableHtml(id, caption));
            continue;
        }
        // Preparation comes before the insertion, because the layout may ask the handler for the
        // object's size as soon as it is in the document.
        if (kind == "chart") figures.prepareChart(id);
        if (kind == "cycle") prepareCycle(id);
        QTextCharFormat format;
        format.setObjectType(kFigureObject);
        format.setProperty(KindProperty, kind);
        format.setProperty(IdProperty, id);
        format.setProperty(CaptionProperty, caption);
        found.insertText(QString(QChar::ObjectReplacementCharacter), format);
    }
}

// The worked example's numbers go into the source as text.
QString insertNumbers(const QString& html) {
    static const QRegularExpression marker(QStringLiteral("\\{\\{num:([A-Za-z0-9]+)\\}\\}"));
    // A source without number markers skips the study runs behind the worked example.
    if (!html.contains(marker)) return html;
    std::map<QString, QString> numbers = workedExample();
    // On a duplicate ID the worked example's number stays, since merge leaves existing keys alone.
    numbers.merge(exergyExample());
    QString out;
    qsizetype last = 0;
    for (auto it = marker.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const auto found = numbers.find(m.captured(1));
        if (found == numbers.end()) fail("no number " + m.captured(1));
        out += html.mid(last, m.capturedStart() - last) + found->second;
        last = m.capturedEnd();
    }
    return out + html.mid(last);
}

}  // namespace

void buildText(QTextDocument& doc, const QString& html, Figures& figures, Fractions& fractions) {
    // The handlers are registered before any object is inserted, and both must live as long as the
    // document is laid out or painted.
    doc.documentLayout()->registerHandler(kFigureObject, &figures);
    doc.documentLayout()->registerHandler(kFractionObject, &fractions);
    std::vector<FractionParts> parts;
    doc.setHtml(bindValuesToUnits(takeFractions(insertNumbers(html), parts)));
    insertFractions(doc, parts);
    insertFigures(doc, figures);
}

}  // namespace theory
