// "Задание…": a code typed into the dialog sets the window's selection,
// switches and fields exactly, and OK then computes the same cells as
// terba-cli study --assignment of the same code.
#include "AssignmentDialog.h"
#include "MainWindowFixture.h"

#include "study/Assignment.h"

#include <QProcess>
#include <QScreen>

namespace mainwindow_test {
namespace {

// Drives the assignment dialog through real clicks and holds the outcome against two references:
// the study decoded from the assignment itself, and the table a separate console process prints.
// Sample assignments are encoded to a code, typed in, checked against the window's state, then
// computed and compared cell by cell as text. One main window serves all the samples in turn, so
// each dialog must be gone before the next is opened. Two further cases cover a damaged code and
// the dialog's size on the screen.
class MainAssignment : public MainWindow {
protected:
    AssignmentDialog* openDialog() {
        click(QStringLiteral("BtAssignment"));
        auto* dialog = w->findChild<AssignmentDialog*>(QStringLiteral("AssignmentDialog"));
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    void typeCode(AssignmentDialog* dialog, const std::string& code) {
        dialog->codeField()->setText(QString::fromStdString(code));
        QTest::mouseClick(dialog->openButton(), Qt::LeftButton);
    }
};

// Assignments of schemes with one, two and three cylinders, with and
// without superheat and the switches off.
std::vector<study::Assignment> assignments() {
    study::Assignment nine;
    nine.Scheme = 9;
    nine.Argument = 8;
    nine.values = {{Field::PqMin, "1,5"}, {Field::PqMax, "5,5"}, {Field::Prasd, "1"},
                   {Field::Pk, "0,005"},  {Field::KPDoiN, "0,82"}, {Field::dTspp2, "15"}};
    // Pump work is off only here and wetness only in the last sample, so each switch is seen in
    // both positions and the two cannot be mistaken for one another.
    study::Assignment three;
    three.Scheme = 3;
    three.Argument = 7;
    three.FreshSteam = 2;
    three.PumpWork = false;
    three.values = {{Field::Tpp2min, "400"}, {Field::Tpp2max, "600"}, {Field::P0, "24"},
                    {Field::T0, "560"},      {Field::Pk, "0,0035"},   {Field::Prasd, "5"},
                    {Field::Prasd2, "1,5"},  {Field::Tpp, "560"},     {Field::dPspp, "5"}};
    study::Assignment rankine;
    rankine.Argument = 3;
    rankine.Wetness = false;
    rankine.values = {{Field::Pkmin, "0,003"}, {Field::Pkmax, "0,09"}, {Field::P0, "7,5"}};
    return {nine, three, rankine};
}

// The console's table of the code, written as the window writes under Russian.
std::vector<std::vector<QString>> consoleCells(const std::string& code) {
    // LC_ALL=C applies to the child process alone and makes it print decimal points; this process
    // keeps its own locale.
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(TERBA_CLI), {QStringLiteral("study"), QStringLiteral("--assignment"),
                                          QString::fromStdString(code), QStringLiteral("--format"),
                                          QStringLiteral("csv")});
    EXPECT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    std::vector<std::vector<QString>> rows;
    const QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype k = 1; k < lines.size(); ++k) {
        std::vector<QString> row;
        for (const QString& c : lines[k].split(QLatin1Char(';'))) row.push_back(QString(c).replace(QLatin1Char('.'), QLatin1Char(',')));
        rows.push_back(row);
    }
    return rows;
}

TEST_F(MainAssignment, TheCodeSetsTheWindowAndComputesTheConsolesCells) {
    open();
    for (const study::Assignment& a : assignments()) {
        const std::string code = study::encodeAssignment(a);
        typeCode(openDialog(), code);
        ASSERT_TRUE(messages.empty()) << texts().front().toStdString();
        // The selection and the switches as the assignment says.
        EXPECT_EQ(w->selection().schemeKind(), a.Scheme) << code;
        EXPECT_EQ(w->selection().argumentKind(), a.Argument) << code;
        EXPECT_EQ(w->selection().freshSteamKind(), a.FreshSteam) << code;
        EXPECT_EQ(w->pumpWork(), a.PumpWork ? 1.0 : 0.0) << code;
        EXPECT_EQ(w->wetnessCoef(), a.Wetness ? 1.2 : 0.0) << code;
        // Every field: the assignment's text, the start-up text elsewhere.
        for (const auto& [f, text] : study::assignmentStudy(a).fields)
            EXPECT_EQ(edit(QString::fromUtf8(study::fieldName(f).data()))->text().toStdString(), text)
                << code << " " << study::shortName(f);
        // The dialog stays open after a code is accepted, so it can be found again by its name and
        // its description read.
        auto* dialog = w->findChild<AssignmentDialog*>(QStringLiteral("AssignmentDialog"));
        EXPECT_TRUE(dialog->assignmentText()->text().contains(
            QStringLiteral("Схема %1:").arg(a.Scheme)));
        dialog->close();
        // Deferred deletions normally wait for the event loop. Delivering them here removes a
        // dialog that deletes itself on closing, so the next search by name cannot return the old
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        click(QStringLiteral("BB_Ok"));
        ASSERT_TRUE(messages.empty()) << texts().front().toStdString();
        const auto console = consoleCells(code);
        // Must stop the test on a mismatch, because the loops below index these rows without a
        // check.
        ASSERT_EQ(console.size(), 15u);
        // Table rows count from 1 and console rows from 0, while columns share their index:
        // cell(3, 2) is compared with console[2][2]. The console's column 0 is not compared.
        for (int r = 1; r <= 15; ++r)
            for (int c = 1; c <= study::kResultColumns; ++c)
                EXPECT_EQ(cell(r, c), console[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)])
                    << code << " row " << r << " column " << c;
        // The next assignment starts from a cleared table, as after Clear.
    }
}

TEST_F(MainAssignment, AMistypedCodeIsRefusedAndChangesNothing) {
    open();
    std::string code = study::encodeAssignment(assignments().front());
    // The second character becomes 7, or 8 if it already was 7, so the code is sure to differ from
    // the valid one.
    code[1] = code[1] == '7' ? '8' : '7';
    AssignmentDialog* dialog = openDialog();
    typeCode(dialog, code);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.front().text.contains(QStringLiteral("Код задания набран с ошибкой")));
    // The damaged code came from an assignment of scheme 9, so a selection still at scheme 1 shows
    // that nothing of it was applied.
    EXPECT_EQ(w->selection().schemeKind(), 1);
    EXPECT_EQ(edit(QStringLiteral("LbEd_P0"))->text(), QStringLiteral("6"));
    EXPECT_TRUE(dialog->assignmentText()->text().isEmpty());
}

TEST_F(MainAssignment, TheDialogFitsTheScreen) {
    openShown();
    AssignmentDialog* dialog = openDialog();
    // Lets pending show and layout events run first, so the size measured is the one the dialog
    // settles at.
    QTest::qWait(0);
    const QRect screen = w->screen()->availableGeometry();
    EXPECT_LE(dialog->width(), screen.width());
    EXPECT_LE(dialog->height(), screen.height());
}

}  // namespace
}  // namespace mainwindow_test
