// A probe loaded into the installed window as one of the toolkit's generic
// plugins (QT_QPA_GENERIC_PLUGINS=terbaprobe, QT_PLUGIN_PATH naming the
// folder above generic/): the program is the one installed, unchanged, and
// the probe asks it, from inside, for each file it reads. It waits for the
// main window, then checks the scheme picture shown at start, opens the help
// with F1, starts a test in the test window (the first line of its first
// question is the finding), and reads the theory document
// from the program's resources. Every finding goes to standard output as
// "NAME: ok DETAIL" or "NAME: failed DETAIL"; the program then quits with
// status 0 when all were found, 1 otherwise. A message box that turns up on
// the way (the window's report of a missing file) fails the probe with its
// text.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGenericPlugin>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <cstdio>

namespace {

bool failed = false;

void report(const char* what, bool ok, const QString& detail) {
    std::printf("%s: %s %s\n", what, ok ? "ok" : "failed", qPrintable(detail));
    std::fflush(stdout);
    failed = failed || !ok;
}

template <class T>
T* findWidget(const QString& name) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name)
            if (auto* t = qobject_cast<T*>(w)) return t;
    return nullptr;
}

// A message box shown by the window ends the probe: it would block the
// step that raised it, so it is watched for all the time.
void failOnMessageBox() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box && box->isVisible()) {
            report("message box", false, box->text());
            std::fflush(stdout);
            std::_Exit(1);
        }
    }
}

void checkPicture(QWidget* main) {
    auto* image = main->findChild<QLabel*>(QStringLiteral("Image1"));
    const bool ok = image && !image->pixmap().isNull();
    // The size and the colour of the middle tell which file was read.
    QString detail;
    if (ok) {
        const QImage shown = image->pixmap().toImage();
        detail = QStringLiteral("%1x%2 %3")
                     .arg(shown.width())
                     .arg(shown.height())
                     .arg(shown.pixelColor(shown.width() / 2, shown.height() / 2).name());
    }
    report("picture", ok, detail);
}

void checkHelp(QWidget* main) {
    // A shortcut of the window reaches it only while it is active.
    main->activateWindow();
    if (!QTest::qWaitForWindowActive(main)) {
        report("help", false, QStringLiteral("the main window does not become active"));
        return;
    }
    QTest::keyClick(main, Qt::Key_F1);
    auto* browser = findWidget<QTextBrowser>(QStringLiteral("HelpBrowser"));
    const bool ok = browser && !browser->toPlainText().trimmed().isEmpty();
    report("help", ok, browser ? browser->source().toLocalFile() : QString());
    if (browser) browser->window()->close();
}

void checkQuestionFile(QWidget* main) {
    auto* test = main->findChild<QAbstractButton*>(QStringLiteral("Bt_Control"));
    if (!test) {
        report("question file", false, QStringLiteral("no Test button"));
        return;
    }
    // The test window runs modally: the check runs inside its event loop.
    QTimer::singleShot(100, [] {
            auto* control = findWidget<QDialog>(QStringLiteral("fmControl"));
        auto* start = findWidget<QAbstractButton>(QStringLiteral("ButPusk"));
        auto* question = findWidget<QPlainTextEdit>(QStringLiteral("Memo1"));
        if (!control || !start || !question) {
            report("question file", false, QStringLiteral("no test window"));
            if (control) control->reject();
            return;
        }
        start->click();
        const QString text = question->toPlainText().trimmed();
        report("question file", !text.isEmpty(), text.section('\n', 0, 0));
        control->reject();
    });
    test->click();
}

void checkTheory() {
    QFile pdf(QStringLiteral(":/FILE1"));
    const bool open = pdf.open(QIODevice::ReadOnly);
    const bool ok = open && pdf.read(5) == "%PDF-";
    report("theory", ok, QString::number(pdf.size()));
}

void probe() {
    QWidget* main = findWidget<QWidget>(QStringLiteral("fmTERBA"));
    if (!main || !main->isVisible()) {
        QTimer::singleShot(20, probe);
        return;
    }
    checkPicture(main);
    checkHelp(main);
    checkQuestionFile(main);
    checkTheory();
    QCoreApplication::exit(failed ? 1 : 0);
}

}  // namespace

class WindowProbe : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "WindowProbe.json")

public:
    QObject* create(const QString&, const QString&) override {
        auto* owner = new QObject;
        auto* watch = new QTimer(owner);
        QObject::connect(watch, &QTimer::timeout, failOnMessageBox);
        watch->start(20);
        QTimer::singleShot(0, probe);
        QTimer::singleShot(10000, owner, [] {
            report("probe", false, QStringLiteral("not finished within 10 s"));
            std::_Exit(1);
        });
        return owner;
    }
};

#include "WindowProbe.moc"
