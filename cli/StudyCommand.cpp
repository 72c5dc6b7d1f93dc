/*
 * Turns the words after `study` into one run and prints what was asked of it. parse collects the
 * options through two hooks given to readStudyOptions, and studyCommand passes the input to
 * runStudy. The run it gets back serves the later steps in turn: the check of the variant number,
 * the export and the second, watched calculation. The export must come before the answer is
 * chosen, because its failure is stored in the run. Text and csv then print one result or message,
 * while json puts the whole answer in one object.
 */
#include "StudyCommand.h"

#include "console/HelpTexts.h"

#include "LocaleSeparator.h"
#include "Output.h"
#include "PointsOutput.h"
#include "BalanceOutput.h"
#include "ExergyOutput.h"
#include "console/StudyAnswer.h"
#include "console/StudyOptions.h"

#include "cycles/Schemes.h"
#include "study/Study.h"

#include "WorkbookLoader.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace cli {

namespace {

enum class Format { Text, Csv, Json };

int schemeCount() { return static_cast<int>(tabl1::schemes().size()); }

// What parse made of the words. An optional stays empty when its option was not given, so
// --ambient=20 can still be told from no --ambient and be refused without --exergy.
struct Options {
    study::StudyInput input;
    Format format = Format::Text;
    std::optional<std::string> xlsx;  // workbook of a finished study
    std::optional<int> points;        // the variant whose state points are shown
    bool balance = false;             // its energy balance in place of the points
    bool exergy = false;              // its exergy analysis, after the balance if both
    std::optional<double> ambient;    // T0 of the analysis, °C
};

// The study options, then the outputs this command adds.
Options parse(const std::vector<std::string>& args) {
    Options o;
    ExtraOptions outputs;
    // Both hooks write into o by reference, so they may run only while parse does. Answering false
    // is how flag lets an option such as --format go on to take the next word as its value.
    outputs.flag = [&](const std::string& name) {
        if (name == "balance") o.balance = true;
        else if (name == "exergy") o.exergy = true;
        else return false;
        return true;
    };
    outputs.valued = [&](const std::string& option, const std::string& name,
                         const std::string& value) {
        if (name == "xlsx") {
            // The name is checked while parsing, so a refused one ends the command before anything
            // is calculated.
            checkFileName(value);
            o.xlsx = value;
        } else if (name == "points") {
            // kMaxVariants is only the outer limit; the study's own count is known after the run,
            // and studyCommand compares the number with it then.
            o.points = wholeIn(option, value, 1, study::kMaxVariants);
        } else if (name == "ambient") {
            // studyCommand catches nothing but UsageError around parse, so a conversion error must
            // become one here to give status 64.
            try {
                o.ambient = study::readReal(value, ".");
            } catch (const study::ConversionError&) {
                throw UsageError("--ambient принимает температуру в °C");
            }
        } else if (name == "format") {
            if (value == "text") o.format = Format::Text;
            else if (value == "csv") o.format = Format::Csv;
            else if (value == "json") o.format = Format::Json;
            else throw UsageError("--format принимает text, csv или json");
        } else {
            return false;
        }
        return true;
    };
    o.input = readStudyOptions(args, outputs);
    // These rules are tested after all words are read, so the options may come in any order:
    // --balance --points 3 is accepted. Since --ambient needs --exergy and --exergy needs
    // --points, --ambient without --points is refused too.
    if (o.balance && !o.points) throw UsageError("--balance задаётся только вместе с --points V");
    if (o.exergy && !o.points) throw UsageError("--exergy задаётся только вместе с --points V");
    if (o.ambient && !o.exergy) throw UsageError("--ambient задаётся только вместе с --exergy");
    return o;
}

// The table's cells: row 0 the headers, then one row per variant with its
// number in column 0; text and csv show only a finished run's.
std::vector<std::vector<std::string>> tableCells(const study::StudyResult& r, int nvar,
                                                 const std::string& sep) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header{study::kVariantHeader};
    for (int c = 1; c <= study::kResultColumns; ++c) header.push_back(study::columnFormat(c).header);
    rows.push_back(header);
    // Variants and result columns both count from 1. With nvar 3 the table has four rows, each of
    // kResultColumns + 1 cells.
    for (int v = 1; v <= nvar; ++v) {
        std::vector<std::string> row{std::to_string(v)};
        for (int c = 1; c <= study::kResultColumns; ++c) row.push_back(study::cellText(r, c, v, sep));
        rows.push_back(row);
    }
    return rows;
}

// Cells are written unquoted, so they must hold no semicolon or line break. The semicolon leaves
// room for a decimal comma: the cells 1 and 8,50 become 1;8,50.
void printCsv(const std::vector<std::vector<std::string>>& rows) {
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) line += ';';
            line += row[c];
        }
        std::printf("%s\n", line.c_str());
    }
}

// The balance, then the analysis of the watched variant, with the
// efficiencies the study kept for it.
void printAnalyses(const answer::Watched& w, const study::StudyResult& r, const answer::Asked& asked,
                   Format format, const std::string& sep) {
    const auto KPDt = r.KPDt[w.variant], KPDi = r.KPDi[w.variant];
    if (w.balance) {
        const VariantBalance b{*w.balance, KPDt, KPDi};
        if (format == Format::Csv)
            printBalanceCsv(b, sep);
        else
            printBalanceText(b, sep);
    }
    // Only two text blocks are parted by a blank line; in csv it would be an empty row.
    if (w.balance && w.exergy && format == Format::Text) std::printf("\n");
    if (w.exergy) {
        // asked.ambient holds a number in any case, as studyCommand fills in the default when
        // --ambient is absent.
        const VariantExergy e{*w.exergy, asked.ambient, KPDt, KPDi};
        if (format == Format::Csv)
            printExergyCsv(e, sep);
        else
            printExergyText(e, sep);
    }
}

}  // namespace

// main prints this text inside the full help, from which the manual page is made, so the layout
// rules noted there apply here as well. The limits of --scheme and --argument are filled in from
// the values parsing checks against.
void studyUsage(std::FILE* to) {
    std::fprintf(to, "usage: terba-cli study [--scheme 1-%d] [--argument 1-%d] [--fresh-steam 1|2]\n",
                 schemeCount(), study::kArguments);
    std::fputs(
        "                       [--pump-work on|off] [--wetness on|off]\n"
        "                       [--format text|csv|json] [--xlsx FILE] [--points V [--balance]\n"
        "                       [--exergy [--ambient=T]]]\n"
        "                       [--FIELD=TEXT]...\n"
        "       terba-cli study --assignment CODE [--format text|csv|json] [--xlsx FILE]\n"
        "                       [--points V [--balance]]\n"
        "       terba-cli study --help\n"
        "--xlsx FILE: the workbook of a finished study; FILE is never standard output,\n"
        "and '-' is refused (a file of that name is written as ./-).\n",
        to);
    std::fprintf(to, "Arguments: %s.\n", argumentList().c_str());
    std::fputs(
        "Fresh steam: 1 dry saturated, 2 superheated.\n"
        "Unless given: scheme 1, argument 1, dry saturated fresh steam, the pump work\n"
        "and the wetness loss counted (on).\n"
        "--format text: the results table in aligned columns, numbers with the\n"
        "locale's decimal separator (8,50 under ru_RU.UTF-8, 8.50 under C), as the\n"
        "window shows them.\n"
        "--format csv: the same cells parted by semicolons, one row a line.\n"
        "--format json: one object with the rejection or failure, the messages, the\n"
        "warnings and the series of the study, numbers always with a full stop.\n"
        "--xlsx FILE: also the workbook of the Excel button, written to FILE; only a\n"
        "finished study is written.\n"
        "--points V: the state points of variant V of a finished study instead of the\n"
        "table (in json beside it, as \"points\"; null when the study did not finish).\n"
        "--balance (with --points V): the energy balance of variant V instead of its\n"
        "points (in json beside them, as \"balance\").\n"
        "--exergy (with --points V): the exergy analysis of variant V, after its\n"
        "balance when both are asked for (in json as \"exergy\"); --ambient=T sets\n"
        "the environment's temperature T0 in °C (default 20).\n"
        "--assignment CODE: the study of an assignment's code (terba-assign), which\n"
        "fixes the scheme, the argument, the fresh steam, the switches and the fields;\n"
        "none of them is then taken beside it. A mistyped code is refused.\n"
        "--FIELD=TEXT: a field's text, with a decimal comma or a full stop; every field\n"
        "and its default (after =) follows.\n",
        to);
    fieldsUsage(to);
    std::fputs("Exit status: 0 finished, 1 error, 2 range rejected, 64 usage error, 70 internal\n"
               "error.\n",
               to);
}

int studyCommand(const std::vector<std::string>& args) {
    // --help wins wherever it stands, even beside wrong options: --scheme 99 --help prints the
    // usage and returns 0.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        studyUsage(stdout);
        return 0;
    }
    Options o;
    try {
        o = parse(args);
    } catch (const UsageError& e) {
        printUsageError("terba-cli study", oneLine(e.what()));
        return 64;
    }
    const std::string sep = localeDecimalSeparator();
    const bool json = o.format == Format::Json;

    // Text and csv show the notes on the error stream as they come.
    answer::Listener listener;
    // One function serves both hooks. With json they are left unset, and the notes reach the user
    // in the printed object instead.
    if (!json)
        listener.message = listener.warning = [](const std::string& text) {
            std::fprintf(stderr, "%s\n", oneLine(text).c_str());
        };
    answer::StudyRun run = answer::runStudy(o.input, sep, listener);
    // An error leaves no outcome; the run told the count when it had read it.
    const int nvar = run.nvar;

    // A variant the study does not have is known only now; the command is
    // refused before it leaves anything behind, such as a workbook.
    if (o.points && run.finished && *o.points > nvar) {
        // Only a finished run comes here; an unfinished one goes on to report its error or
        // rejection. With 10 variants, --points 12 can pass parse but is refused now.
        printUsageError("terba-cli study",
                        "--points принимает номер варианта расчёта от 1 до " + std::to_string(nvar));
        return 64;
    }

    // Like the Excel button: only a finished study is exported.
    if (o.xlsx && run.finished) {
        // Only terba::Failure is caught. The std::runtime_error that writeWorkbook throws for a
        // fault of the program passes on to main, which returns 70 with no answer printed.
        try {
            writeWorkbook(*o.xlsx, run.result, nvar, o.input.selection.Argument,
                          o.input.selection.Scheme);
        } catch (const terba::Failure& e) {
            // From here on a failed export counts as a failed run: text and csv print this message
            // in place of the table, and the status is 1.
            run.error = e.what();
        }
    }

    // The chosen variant once more, watched; its messages were shown by the run.
    const answer::Asked asked{.points = o.points,
                              .balance = o.balance,
                              .exergy = o.exergy,
                              .ambient = o.ambient.value_or(study::kDefaultAmbient)};
    const std::optional<answer::Watched> watched = answer::watchVariant(run, asked);
    const auto& error = run.error;
    const auto& rejection = run.outcome.rejection;

    // json comes first because its object is printed for a failure or rejection too. In the other
    // formats those two go to standard error and leave standard output empty; after them a watched
    // variant takes precedence over the table.
    if (json) {
        std::fputs(answer::answerText(answer::studyAnswer(run, asked, watched ? &*watched : nullptr))
                       .c_str(),
                   stdout);
    } else if (error) {
        std::fprintf(stderr, "%s\n", oneLine(*error).c_str());
    } else if (rejection) {
        std::fprintf(stderr, "%s\n", oneLine(rejection->message).c_str());
    } else if (watched && (watched->balance || watched->exergy)) {
        printAnalyses(*watched, run.result, asked, o.format, sep);
    } else if (watched) {
        if (o.format == Format::Csv)
            printPointsCsv(watched->log, sep);
        else
            printPointsText(watched->log, sep);
    } else {
        auto rows = tableCells(run.result, nvar, sep);
        if (o.format == Format::Csv)
            printCsv(rows);
        else
            printAligned(rows, FirstColumn::Numbers);
    }
    // Tested apart from the printing, so json returns the same status as text. An error outranks a
    // rejection.
    if (error) return 1;
    if (rejection) return 2;
    return 0;
}

}  // namespace cli
