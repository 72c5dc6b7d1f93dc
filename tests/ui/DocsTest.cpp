// The reference documents of the main window: Help writes out the built-in
// theory document and hands it to the desktop, F1 shows the help window, and
// the build stages the data files beside the program.
#include "ReferenceDocs.h"

#include "Desktop.h"
#include "Messages.h"
#include "TheoryDocument.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <set>
#include <vector>

namespace {

const QString kTheory = QStringLiteral("ТЕОРИЯ.pdf");

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

struct Box {
    QString title, text;
};

// Runs in a working directory of its own, with the message boxes and the
// desktop opener replaced by recorders.
class ReferenceDocsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        previousDir_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(tmp_.path()));
        previousHook_ = ui::setMessageHook([this](const QString& title, const QString& text,
                                                  ui::MessageKind) { boxes_.push_back({title, text}); });
        previousOpener_ = ui::setDesktopOpener([this](const QUrl& url) {
            opened_.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        ui::setMessageHook(previousHook_);
        ui::setDesktopOpener(previousOpener_);
        QDir::setCurrent(previousDir_);
    }

    QTemporaryDir tmp_;
    QString previousDir_;
    ui::MessageHook previousHook_;
    ui::DesktopOpener previousOpener_;
    std::vector<Box> boxes_;
    std::vector<QUrl> opened_;
};

TEST_F(ReferenceDocsTest, Help_WritesTheBuiltInDocumentByteForByte_OverwritingAnEditedFile) {
    const QByteArray resource = readAll(QStringLiteral(":/FILE1"));
    const QByteArray built = readAll(QStringLiteral(TERBA_THEORY_PDF_FILE));
    ASSERT_FALSE(built.isEmpty()) << "the build left no theory document";
    ASSERT_EQ(resource, built) << "resource FILE1 is not the built document";
    ASSERT_TRUE(resource.startsWith("%PDF-"));

    const QString path = QDir(tmp_.path()).absoluteFilePath(kTheory);
    // A file the student edited, longer than nothing and shorter than the
    // document, so a write that neither truncates nor replaces shows.
    ASSERT_TRUE(writeAll(path, QByteArray("edited by the student\n").repeated(50)));

    for (int press = 1; press <= 2; ++press) {
        ui::openTheoryDocument(nullptr);
        EXPECT_TRUE(boxes_.empty()) << boxes_.front().text.toStdString();
        EXPECT_EQ(readAll(path), resource) << "press " << press;
        ASSERT_EQ(opened_.size(), std::size_t(press));
        EXPECT_EQ(opened_.back(), QUrl::fromLocalFile(path));
        ASSERT_TRUE(writeAll(path, "x"));  // edited again before the next press
    }
}

TEST_F(ReferenceDocsTest, ConsoleCopy_HoldsTheSameBytesAsTheResource) {
    const std::span<const unsigned char> bytes = theory::pdfBytes();
    const QByteArray console(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    EXPECT_EQ(console, readAll(QStringLiteral(":/FILE1")));
}

TEST_F(ReferenceDocsTest, Help_FileCannotBeWritten_ShowsMessageNamingItAndOpensNothing) {
    // Root may write anywhere it has permission bits for, so the two cases
    // are ones no user can write: the name taken by a folder, and a working
    // directory in a file system that takes no files.
    ASSERT_TRUE(QDir(tmp_.path()).mkdir(kTheory));
    struct Case {
        const char* what;
        QString workingDir;
    };
    const Case cases[] = {{"a folder named ТЕОРИЯ.pdf", tmp_.path()},
                          {"a working directory that takes no files", QStringLiteral("/proc")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes_.clear();
        opened_.clear();
        ASSERT_TRUE(QDir::setCurrent(c.workingDir));
        ui::openTheoryDocument(nullptr);
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_TRUE(boxes_[0].text.contains(kTheory)) << boxes_[0].text.toStdString();
        EXPECT_TRUE(opened_.empty());
    }
    EXPECT_TRUE(QFileInfo(QDir(tmp_.path()).absoluteFilePath(kTheory)).isDir());
}

QTextBrowser* helpBrowser() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("HelpWindow") && w->isVisible())
            return w->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    return nullptr;
}

int visibleHelpWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("HelpWindow") && w->isVisible()) ++n;
    return n;
}

TEST_F(ReferenceDocsTest, F1_OpensTheHelpWindowAtTopic1_AndTopicsScrollToTheirPlace) {
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral(TERBA_DATA_STAGE)));
    ui::showHelp(nullptr, 1);
    QTextBrowser* browser = helpBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source().fragment(), QStringLiteral("topic1"));
    EXPECT_TRUE(browser->toPlainText().startsWith(
        QStringLiteral("Лабораторная работа «Исследование экономичности циклов ПТУ»")));
    const int topOfTopic1 = browser->verticalScrollBar()->value();
    EXPECT_LT(topOfTopic1, 20) << "topic 1 is the top of the help";
    EXPECT_TRUE(boxes_.empty());

    // Another topic scrolls the same window down to it.
    browser->resize(600, 400);
    ui::showHelp(nullptr, 8);
    EXPECT_EQ(visibleHelpWindows(), 1);
    EXPECT_EQ(helpBrowser(), browser);
    EXPECT_EQ(browser->source().fragment(), QStringLiteral("topic8"));
    EXPECT_GT(browser->verticalScrollBar()->value(), topOfTopic1 + 200);
    browser->window()->close();
}

TEST_F(ReferenceDocsTest, HelpFile_EveryInternalLinkHasItsAnchor_AndTheRangeMessagesAreQuotedExactly) {
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(readAll(QStringLiteral(TERBA_DATA_STAGE "/TERBA_KPD.html"))));
    std::set<QString> names, targets;
    for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            for (const QString& n : f.anchorNames()) names.insert(n);
            if (f.anchorHref().startsWith('#')) targets.insert(f.anchorHref().mid(1));
        }
    for (int topic = 1; topic <= 12; ++topic)
        EXPECT_TRUE(names.count(QStringLiteral("topic%1").arg(topic))) << "topic " << topic;
    EXPECT_GE(targets.size(), 11u);
    for (const QString& t : targets) EXPECT_TRUE(names.count(t)) << "broken link #" << t.toStdString();

    // The messages as the program shows them, leading blanks included.
    const QString html = QString::fromUtf8(readAll(QStringLiteral(TERBA_DATA_STAGE "/TERBA_KPD.html")));
    for (const char* message :
         {"> Перепутаны границы диапазона изменения аргумента<",
          "> Неверено задан диапазон изменения Po<", "> Неверено задан диапазон изменения To<",
          "> Неверено задан диапазон изменения Pразд<", "> Неверено задан диапазон изменения Pразд2<",
          "> Неверено задан диапазон изменения Pq<", ">  Ошибка в поле Nвар<",
          ">Поле не может быть пустым<",
          ">Ошибка в задании Pразд. Перед сепаратором перегретый пар <",
          ">Ошибка в задании Pразд1. Перед сепаратором 1 перегретый пар <",
          ">Ошибка в задании Pразд2. Перед сепаратором 2 перегретый пар <",
          ">Ошибка в задании Pразд1. Перед сепаратором перегретый пар <",
          ">Ошибка в задании Pразд2. Перед сепаратором перегретый пар <"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(message))) << message;
}

TEST(StagedData, NineSchemePicturesAreDistinctDiagrams_AndTheHelpFileIsBesideThem) {
    std::vector<QImage> pictures;
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        const QString path = QStringLiteral(TERBA_DATA_STAGE "/Ris_SXEM/Sx%1B.bmp").arg(n);
        ASSERT_TRUE(readAll(path).startsWith("BM")) << path.toStdString();
        QImage image(path);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(1100, 640));
        // A drawing: mostly white ground, a fair share of ink, and red steam
        // lines somewhere.
        int ink = 0, red = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) {
                const QColor c = image.pixelColor(x, y);
                if (c.lightness() < 200) ++ink;
                if (c.red() > 150 && c.green() < 90 && c.blue() < 90) ++red;
            }
        const int samples = (image.width() / 2) * (image.height() / 2);
        EXPECT_GT(ink, samples / 50);
        EXPECT_LT(ink, samples / 3);
        EXPECT_GT(red, 200);
        pictures.push_back(image);
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << "schemes " << i + 1 << " and " << j + 1;

    EXPECT_EQ(readAll(QStringLiteral(TERBA_DATA_STAGE "/TERBA_KPD.html")),
              readAll(QStringLiteral(TERBA_DATA_SOURCE "/TERBA_KPD.html")));
    const QDir dopSource(QStringLiteral(TERBA_DATA_SOURCE "/DopFile"));
    for (const QString& name : dopSource.entryList(QDir::Files))
        EXPECT_EQ(readAll(QStringLiteral(TERBA_DATA_STAGE "/DopFile/") + name),
                  readAll(dopSource.absoluteFilePath(name)))
            << name.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery at build time runs this program without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
