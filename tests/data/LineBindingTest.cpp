// The theory document's line-end rule: laid out at every width, a bound text
// never ends a line inside a numeric range, a quotient or a number and the
// "процентного пункта" it counts, while the same text unbound does.
#include "LineBinding.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// The narrowest width at which a line of `html` starts inside a bound pair,
// or 0 when none does between 40 and 600 pixels.
int widthThatPartsAPair(const QString& html) {
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    for (int width = 40; width <= 600; ++width) {
        doc.setTextWidth(width);
        doc.size();  // lays the text out at this width
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (int i = 1; i < b.layout()->lineCount(); ++i)
                if (theory::partsBoundPair(b.text(), b.layout()->lineAt(i).textStart())) return width;
    }
    return 0;
}

}  // namespace

TEST(TheoryLineEnds, BoundPairsStayOnOneLine_UnboundOnesPartAtSomeWidth) {
    const char* cases[] = {
        "<p>у аргумента Pр2 диапазон 0,1–2 МПа, а Pр2 должно быть меньше Pр = 2 МПа, ответ</p>",
        "<p>расчёт без неё завышает термический КПД примерно на 0,5 процентного пункта (рис. 23)</p>",
        "<p>Действительная работа насоса больше идеальной: <i>W</i><sub>н</sub>/η<sub>н</sub>, где "
        "η<sub>н</sub> — КПД насоса</p>",
    };
    for (const char* html : cases) {
        SCOPED_TRACE(html);
        const QString text = QString::fromUtf8(html);
        EXPECT_GT(widthThatPartsAPair(text), 0) << "the unbound text never parts its pair";
        EXPECT_EQ(widthThatPartsAPair(theory::bindValuesToUnits(text)), 0);
    }
}

// Tags keep their slashes, and so do the figures' captions, which are drawn
// as plain text: the glue is markup.
TEST(TheoryLineEnds, TagsAndCaptionsKeepTheirSlashes) {
    const QString html = QStringLiteral("<p>a<br/>b</p><p>{{chart:P0|кДж/кг}}</p>");
    EXPECT_EQ(theory::bindValuesToUnits(html), html);
}

int main(int argc, char** argv) {
    // Laid out without a display, also when the tests are listed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
