// The windows on a real X display (Xvfb, the X11 platform) at laptop screen
// sizes: the main window fits the screen with its button bar in view and
// every control in reach; and Help and Excel tell the student where the file
// is when the desktop has no program for it, and say nothing when it has.
#include "StudentWindow.h"

#include "Desktop.h"
#include "ReferenceDocs.h"
#include "SpreadsheetExport.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <map>

namespace {

// --- small screens -------------------------------------------------------------

TEST_F(StudentWindow, SmallScreen_WindowFitsWithTheBarInViewAndEveryControlInReach) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    openShown();
    const QRect screen = w->screen()->availableGeometry();
    // The window fits itself when shown, and again once it is framed.
    (void)QTest::qWaitFor([&] { return screen.contains(w->frameGeometry()); }, 5000);
    ASSERT_TRUE(screen.width() < TfmTERBA::kClientWidth || screen.height() < TfmTERBA::kClientHeight)
        << "run under a screen smaller than the window";
    EXPECT_TRUE(screen.contains(w->frameGeometry())) << "window " << w->frameGeometry().width() << "x"
                                                     << w->frameGeometry().height();

    // The bar and every button on it lie inside the window and the screen.
    const QWidget* bar = child<QWidget>(QStringLiteral("ButtonBar"));
    const QRect window(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (const QPushButton* b : bar->findChildren<QPushButton*>()) {
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
        EXPECT_TRUE(window.contains(r)) << b->objectName().toStdString();
        EXPECT_TRUE(screen.contains(r)) << b->objectName().toStdString();
    }
    for (const char* name : {"BB_Ok", "Bt_Clear", "BtLine", "BtSxem", "BtExcel", "BitHELP", "Bt_Control", "BitBtn3"})
        EXPECT_NE(bar->findChild<QPushButton*>(QString::fromLatin1(name)), nullptr) << name;

    // The surface above the bar scrolls over all of itself, and a control
    // scrolled to comes into view.
    auto* scroll = child<QScrollArea>(QStringLiteral("ClientScroll"));
    const QWidget* client = scroll->widget();
    const QSize view = scroll->viewport()->size();
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), std::max(0, client->width() - view.width()));
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), std::max(0, client->height() - view.height()));
    for (const char* name : {"StrG_ID", "LbEd_Pk", "LbEd_KPDnas", "Image1"}) {
        QWidget* c = child<QWidget>(QString::fromLatin1(name));
        scroll->ensureWidgetVisible(c, 0, 0);
        const QRect inView(c->mapTo(scroll->viewport(), QPoint(0, 0)), c->size());
        EXPECT_TRUE(scroll->viewport()->rect().intersects(inView)) << name;
    }
    // Enter still runs from a field of the scrolled surface.
    edit("LbEd_Pk")->setFocus();
    QTest::keyClick(edit("LbEd_Pk"), Qt::Key_Return);
    EXPECT_FALSE(button("BB_Ok")->isEnabled());
}

// --- when no program can open a file -----------------------------------------------

// A desktop registry of our own: with `handler`, one program that opens PDF
// documents and workbooks and writes down what it was given.
class NoProgram : public StudentWindow {
protected:
    void SetUp() override {
        StudentWindow::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // Each variable changed below is saved first. qgetenv returns a null array for an unset
        // variable, which TearDown tells apart from an empty value.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS", "HOME",
                                 "XDG_CURRENT_DESKTOP", "DE", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID", "BROWSER"})
            saved_[name] = qgetenv(name);
        // Openers such as xdg-open choose a desktop's own tool from these variables, which could
        // bypass the registry built here.
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DE", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID", "BROWSER"})
            qunsetenv(name);
        QDir root(registry_.path());
        for (const char* sub : {"config", "data/applications", "none", "home"}) ASSERT_TRUE(root.mkpath(QString::fromLatin1(sub)));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("data"))));
        // The system-wide directories point at an empty folder rather than being unset, because
        // unset ones fall back to standard paths where installed programs would be found.
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root.filePath(QStringLiteral("none"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(root.filePath(QStringLiteral("none"))));
        // Moving HOME also puts the exported workbook into the temporary folder, where the Excel
        // tests look for it.
        qputenv("HOME", QFile::encodeName(root.filePath(QStringLiteral("home"))));
        marker_ = root.filePath(QStringLiteral("opened.txt"));
    }
    // Variables that did not exist before are removed again instead of being left empty, so later
    // tests in the same process see the original environment.
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            if (value.isNull()) qunsetenv(name.c_str());
            else qputenv(name.c_str(), value);
        StudentWindow::TearDown();
    }

    // Call this before opening a file. The chain is mimeapps.list, which names the desktop entry
    // for a type, then the entry's Exec line, then the script, which gets the path in place of %f.
    void installHandler() {
        QDir root(registry_.path());
        const QString script = root.filePath(QStringLiteral("viewer.sh"));
        // The script appends its first argument to the marker file, one line per call, so repeated
        // openings would show up as extra lines.
        write(script, QByteArray("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '") + QFile::encodeName(marker_) + "'\n");
        // A file created by QFile has no execute permission, and the desktop entry starts the
        // script directly.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray types = "application/pdf;application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;";
        write(root.filePath(QStringLiteral("data/applications/terba-test-viewer.desktop")),
              "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + QFile::encodeName(script) +
                  " %f\nMimeType=" + types + "\n");
        write(root.filePath(QStringLiteral("config/mimeapps.list")),
              "[Default Applications]\napplication/pdf=terba-test-viewer.desktop\n"
              "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet=terba-test-viewer.desktop\n");
    }
    // The file is closed when f goes out of scope, so its bytes are written out before another
    // process can be asked to read it.
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }
    // What the viewer was given, once it has run.
    QStringList opened(int expected) const {
        QStringList lines;
        // The viewer is a separate process, so its record is polled every 100 ms for up to 10
        // seconds. On a timeout the lines found so far are returned and the caller's comparison
        // fails.
        for (int waited = 0; waited < 10000 && lines.size() < expected; waited += 100) {
            QTest::qWait(100);
            QFile f(marker_);
            // The marker does not exist until the viewer first runs, so a failed open only means
            // another round.
            if (f.open(QIODevice::ReadOnly))
                lines = QFile::decodeName(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        }
        return lines;
    }

    // Holds the whole registry, and is deleted with its contents when the fixture is destroyed,
    // after TearDown.
    QTemporaryDir registry_;
    QString marker_;
    std::map<std::string, QByteArray> saved_;
};

// Fills entries 1 to 15, matching the count of 15 the tests pass to the export; index 0 keeps its
// default. P0 runs from about 6.143 at 1 through exactly 7 at 7.
study::StudyResult someResults() {
    study::StudyResult r;
    for (int v = 1; v <= 15; ++v) {
        r.P0[v] = 6 + v / 7.0;
        r.KPDt[v] = 0.35;
    }
    return r;
}

TEST_F(NoProgram, Help_NoViewer_NamesTheWrittenDocument) {
    ui::openTheoryDocument(nullptr);
    const QString path = QDir(qEnvironmentVariable("HOME")).filePath(QStringLiteral("Documents/TERBA/ТЕОРИЯ.pdf"));
    ASSERT_TRUE(QFileInfo::exists(path));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, ui::MessageKind::Information);
    EXPECT_TRUE(messages[0].text.contains(QDir::toNativeSeparators(path))) << messages[0].text.toStdString();
}

TEST_F(NoProgram, Help_WithViewer_OpensSilently) {
    installHandler();
    ui::openTheoryDocument(nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(opened(1),
              QStringList{QDir(qEnvironmentVariable("HOME")).filePath(QStringLiteral("Documents/TERBA/ТЕОРИЯ.pdf"))});
}

TEST_F(NoProgram, Excel_NoProgram_NamesTheWorkbook) {
    ui::exportResultsToSpreadsheet(nullptr, someResults(), 15, 1, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, ui::MessageKind::Information);
    const QString folder = QDir(qEnvironmentVariable("HOME")).filePath(QStringLiteral("Documents/TERBA"));
    // The test does not assume the workbook's name, so it lists the folder. The fresh HOME ensures
    // that a single match is the one just exported.
    const QStringList books = QDir(folder).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    ASSERT_EQ(books.size(), 1);
    EXPECT_TRUE(messages[0].text.contains(QDir::toNativeSeparators(QDir(folder).filePath(books[0]))))
        << messages[0].text.toStdString();
}

TEST_F(NoProgram, Excel_WithProgram_OpensSilently) {
    installHandler();
    ui::exportResultsToSpreadsheet(nullptr, someResults(), 15, 1, 1);
    EXPECT_TRUE(messages.empty());
    const QStringList got = opened(1);
    // Stops before got[0] is read when the viewer recorded nothing in time.
    ASSERT_EQ(got.size(), 1);
    EXPECT_TRUE(got[0].endsWith(QStringLiteral(".xlsx"))) << got[0].toStdString();
    EXPECT_TRUE(QFileInfo::exists(got[0]));
}

}  // namespace
