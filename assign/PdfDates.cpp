/*
 * Makes PDF output repeatable by removing what changes from one writing to the next. One function
 * builds a metadata packet with a constant date, for use when the document is written; the other
 * patches the finished bytes, overwriting dates and ids in place.
 */
#include "PdfDates.h"

#include <QRegularExpression>
#include <QString>

namespace assign {

namespace {

// Any fixed moment does; this one is the first day of the century.
constexpr char kDate[] = "20000101000000";

// Overwrites only capture group 1 of each match; fill is ignored when keepDigitsDate is set.
void overwrite(QByteArray& pdf, const QRegularExpression& pattern, char fill, bool keepDigitsDate) {
    // Latin-1 gives one character per byte, so match positions serve as byte offsets into pdf.
    const QString text = QString::fromLatin1(pdf);
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const qsizetype at = m.capturedStart(1), n = m.capturedLength(1);
        for (qsizetype k = 0; k < n; ++k) {
            char c = fill;
            if (keepDigitsDate) {
                const char was = pdf[at + k];
                // The first 14 characters come from kDate; after them digits become 0 and signs
                // stay: 20240315123456+03'00' turns into 20000101000000+00'00'.
                c = k < static_cast<qsizetype>(sizeof kDate) - 1 ? kDate[k] : (was >= '0' && was <= '9' ? '0' : was);
            }
            pdf[at + k] = c;
        }
    }
}

}  // namespace

QByteArray fixedXmp(const QString& title) {
    return QStringLiteral(
               "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
               "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
               "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
               "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
               "xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
               "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
               "<xmp:CreateDate>2000-01-01T00:00:00Z</xmp:CreateDate>\n"
               "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>\n")
        .arg(title.toHtmlEscaped())
        .toUtf8();
}

QByteArray withFixedStamps(QByteArray pdf) {
    static const QRegularExpression date(QStringLiteral("/(?:CreationDate|ModDate) \\(D:([^)]*)\\)"));
    static const QRegularExpression id(QStringLiteral("/ID \\[ *<([0-9A-Fa-f]*)> *<([0-9A-Fa-f]*)>"));
    overwrite(pdf, date, '0', true);
    overwrite(pdf, id, '0', false);
    // The second id of the pair.
    static const QRegularExpression id2(QStringLiteral("/ID \\[ *<[0-9A-Fa-f]*> *<([0-9A-Fa-f]*)>"));
    // Needs its own pattern, as only group 1 is overwritten; the zeros already put in the first id
    // are hex digits, so the pair still matches.
    overwrite(pdf, id2, '0', false);
    return pdf;
}

}  // namespace assign
