// terba-assign: the teacher's side of the lab work. `make` draws an
// individual assignment for every student of a group and writes the
// handouts, the answer key and the assignments as data; `check` reads
// handed-in reports, recomputes their assignments and tells what differs.
#include "AssignCommands.h"

#include "ToolkitMessages.h"
#include "base/Failure.h"

#include <QGuiApplication>
#include <QHashFunctions>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The help, and the source of the manual page: a block per command after a
// blank line, headings end with a colon, entries indented by two blanks.
void usage(std::FILE* to) {
    // fputs adds no newline of its own, so the text ends with one. The synopsis of make stands
    // twice, in the opening summary and at the head of its own block: a changed option has to be
    // changed in both.
    std::fputs(
        "usage: terba-assign make --students FILE --group NAME [--seed N] [--schemes LIST]\n"
        "                         [--arguments LIST] OUTDIR\n"
        "       terba-assign check [--key OUTDIR] REPORT.pdf... | FOLDER\n"
        "       terba-assign --help\n"
        "       terba-assign --version\n"
        "Individual assignments of the lab work for a group of students, and the check\n"
        "of the reports they hand in. Each assignment is a short code that holds all its\n"
        "inputs; terba, terba-cli study and terba-report open it with --assignment CODE.\n"
        "\n"
        "usage: terba-assign make --students FILE --group NAME [--seed N] [--schemes LIST]\n"
        "                         [--arguments LIST] OUTDIR\n"
        "Draws an assignment for every student and writes into OUTDIR: Задания.pdf (one\n"
        "A4 page a student: name, group, code, the scheme with its picture, the fresh\n"
        "steam, the argument and its range, every fixed field, what to investigate and\n"
        "hand in), Ключ.xlsx (the answer key: per student the code, the inputs, the\n"
        "variants' efficiencies and wetness, the best variant and its gain over the\n"
        "Rankine cycle) and assignments.json (the same as data). No two students of the\n"
        "group get the same scheme, argument and fixed values; the values come from the\n"
        "working ranges of the theory document, and every assignment is computed before\n"
        "it is handed out, so that none meets a message.\n"
        "  --students FILE  the names, one a line, in UTF-8 or Windows-1251\n"
        "  --group NAME  the group, printed on every handout\n"
        "  --seed N  the draw, a whole number (1 unless given); the same seed and names give the same files byte for byte\n"
        "  --schemes LIST  the schemes drawn from, as 1-9 (all, unless given) or 4,6,8\n"
        "  --arguments LIST  the arguments drawn from: 1 Po, 2 To, 3 Pk, 4 Prasd, 5 Prasd2, 6 Tpp, 7 Tpp2, 8 Pq (all, unless given)\n"
        "\n"
        "usage: terba-assign check [--key OUTDIR] REPORT.pdf... | FOLDER\n"
        "Checks handed-in reports: finds the code on each report's title page and the\n"
        "inputs in the copy the report carries, computes the study of the code again and\n"
        "compares every number printed in the report's results with it. The table goes\n"
        "to the terminal and to Проверка.xlsx in the current folder: student, code,\n"
        "whether the inputs are the assignment's, whether the numbers are right, what\n"
        "differs.\n"
        "  --key OUTDIR  the folder make wrote: each code must then be that of the student whose name the report carries\n"
        "  FOLDER  stands for every .pdf file in it\n"
        "\n"
        "Exit status:\n"
        "  0   done; check: every report is right\n"
        "  1   a file not read or written; check: a report that differs\n"
        "  64  a usage error\n"
        "  70  an internal error of the program\n"
        "\n"
        "Environment:\n"
        "  QT_QPA_PLATFORM  the toolkit's platform; the handouts are painted offscreen unless it is set\n"
        "  LANG, LC_ALL  the locale, which changes nothing of what is drawn, written or compared\n"
        "\n"
        "Examples:\n"
        "  terba-assign make --students names.txt --group TE-41 --seed 2027 tasks  a group's assignments into the folder tasks\n"
        "  terba-assign check --key tasks reports  every report of the folder reports\n",
        to);
}

}  // namespace

// Answers the version and the help before the toolkit is set up, so neither needs a platform.
// After that the command's return value becomes the exit status, and exceptions are turned into
// 64, 1 or 70 by their type.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Counts only as the sole argument. TERBA_VERSION is joined on by literal concatenation, so
    // the build has to define it as a quoted string.
    if (args.size() == 1 && args[0] == "--version") {
        std::puts("terba-assign " TERBA_VERSION);
        return 0;
    }
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "help")) {
        usage(stdout);
        return 0;
    }
    // The empty test must stay first, since otherwise args[0] does not exist. A help request with
    // a further word, such as --help make, also ends here with 64, because the branches above want
    // exactly one argument.
    if (args.empty() || (args[0] != "make" && args[0] != "check")) {
        std::fprintf(stderr, "terba-assign: нужна команда make или check. Подробнее: terba-assign --help\n");
        return 64;
    }
    ui::quietToolkitMessages();
    // The toolkit picks its platform while QGuiApplication is being built, so the variable has to
    // be set before that. A value given by the user stays; unset or empty becomes offscreen, which
    // needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The documents list their fonts in the order of the toolkit's hash
    // tables, which must not change from run to run.
    QHashSeed::setDeterministicGlobalSeed();
    // Painting text needs this object, so it outlives both commands. It may take its own options
    // out of argv; args was copied earlier and keeps the words as typed.
    QGuiApplication app(argc, argv);
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    try {
        return args[0] == "make" ? assign::makeCommand(rest) : assign::checkCommand(rest);
    } catch (const assign::Usage& e) {
        // Usage derives from Failure, so its handler has to stand first; the other way round a bad
        // call would end with 1 instead of 64.
        std::string reason = e.what();
        // Another sentence follows the reason, so it gets a full stop unless it has one: «нужен
        // отчёт или папка отчётов» is printed as «нужен отчёт или папка отчётов. Подробнее: …».
        if (!reason.empty() && reason.back() != '.') reason += '.';
        std::fprintf(stderr, "terba-assign %s: %s Подробнее: terba-assign --help\n", args[0].c_str(),
                     reason.c_str());
        return 64;
    } catch (const terba::Failure& e) {
        std::fprintf(stderr, "terba-assign: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        // An exception that is no Failure counts as an internal error, with a status apart from
        // the 1 of files and differing reports.
        std::fprintf(stderr, "terba-assign: %s\n", terba::failureText(e).c_str());
        return 70;
    }
}
