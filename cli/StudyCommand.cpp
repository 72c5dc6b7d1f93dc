#include "StudyCommand.h"

#include "HelpTexts.h"

#include "LocaleSeparator.h"
#include "Output.h"
#include "PointsOutput.h"
#include "BalanceOutput.h"
#include "ExergyOutput.h"
#include "StudyOptions.h"

#include "properties/Errors.h"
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
    outputs.flag = [&](const std::string& name) {
        if (name == "balance") o.balance = true;
        else if (name == "exergy") o.exergy = true;
        else return false;
        return true;
    };
    outputs.valued = [&](const std::string& option, const std::string& name,
                         const std::string& value) {
        if (name == "xlsx") {
            checkFileName(value);
            o.xlsx = value;
        } else if (name == "points") {
            o.points = wholeIn(option, value, 1, study::kMaxVariants);
        } else if (name == "ambient") {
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
    if (o.balance && !o.points) throw UsageError("--balance задаётся только вместе с --points V");
    if (o.exergy && !o.points) throw UsageError("--exergy задаётся только вместе с --points V");
    if (o.ambient && !o.exergy) throw UsageError("--ambient задаётся только вместе с --exergy");
    return o;
}

// What the console learns of a run: the messages and warnings in order,
// and whether the input series were written.
struct Collector : study::StudyObserver {
    bool echo = false;  // text and csv: show notes on stderr as they come
    bool inputsWritten = false;
    bool finished = false;
    int nvar = 0;
    std::vector<std::string> messages;
    void selectEfficiencyColumns(int n) override { nvar = n; }
    void inputsReady(const study::StudyResult&, int) override { inputsWritten = true; }
    void calculatorMessage(const std::string& text) override {
        messages.push_back(text);
        if (echo) std::fprintf(stderr, "%s\n", oneLine(text).c_str());
    }
    void resultsReady(const study::StudyResult&, int) override { finished = true; }
};

// The table's cells: row 0 the headers, then one row per variant with its
// number in column 0. A run stopped by an error shows only its inputs.
std::vector<std::vector<std::string>> tableCells(const study::StudyResult& r, int nvar,
                                                 bool withResults, const std::string& sep) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header{study::kVariantHeader};
    for (int c = 1; c <= study::kResultColumns; ++c) header.push_back(study::columnFormat(c).header);
    rows.push_back(header);
    for (int v = 1; v <= nvar; ++v) {
        std::vector<std::string> row{std::to_string(v)};
        for (int c = 1; c <= study::kResultColumns; ++c)
            row.push_back(c <= 8 || withResults ? study::cellText(r, c, v, sep) : std::string());
        rows.push_back(row);
    }
    return rows;
}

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

std::string jsonList(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (std::size_t k = 0; k < texts.size(); ++k) out += (k ? ", " : "") + jsonString(texts[k]);
    return out + "]";
}

template <class S>
std::string jsonSeries(const S& series, int nvar) {
    std::string out = "[";
    for (int v = 1; v <= nvar; ++v) {
        if (v > 1) out += ", ";
        if constexpr (std::is_same_v<S, study::StudyResult::OptSeries>)
            out += series[v] ? number17(*series[v]) : "null";
        else
            out += number17(series[v]);
    }
    return out + "]";
}

void printJson(const std::optional<study::StudyRejection>& rejection,
               const std::optional<std::string>& error, const Collector& run,
               const std::vector<std::string>& warnings, const study::StudyResult& r, int nvar,
               const std::string& sep, bool withPoints, const tabl1::StatePointLog* points,
               bool withBalance, const VariantBalance* balance, bool withExergy,
               const VariantExergy* exergy) {
    std::string out = "{\n  \"rejection\": ";
    if (rejection) {
        std::vector<std::string> emptied;
        for (const auto& f : {rejection->emptyMax, rejection->emptyMin})
            if (f) emptied.emplace_back(study::shortName(*f));
        out += "{\"message\": " + jsonString(rejection->message) +
               ", \"emptied\": " + jsonList(emptied) + ", \"focus\": " +
               (rejection->focus ? jsonString(std::string(study::shortName(*rejection->focus)))
                                 : "null") +
               "}";
    } else {
        out += "null";
    }
    out += ",\n  \"error\": " + (error ? jsonString(*error) : std::string("null"));
    out += ",\n  \"messages\": " + jsonList(run.messages);
    out += ",\n  \"warnings\": " + jsonList(warnings);
    out += ",\n  \"series\": ";
    if (run.inputsWritten) {
        // The sweep, then each argument's series under its fixed field's name.
        std::vector<std::pair<std::string, const study::StudyResult::Series*>> inputs{{"X", &r.X}};
        for (int k = 1; k <= study::kArguments; ++k)
            inputs.emplace_back(study::shortName(study::argumentInfo(k).fixed), &r.input(k));
        const std::pair<const char*, const study::StudyResult::OptSeries*> outputs[] = {
            {"KPDt", &r.KPDt}, {"KPDi", &r.KPDi}, {"YkVD", &r.YkVD},
            {"YkSD", &r.YkSD}, {"YkND", &r.YkND}, {"KPDtR", &r.KPDtR}};
        out += "{";
        bool first = true;
        for (const auto& [name, s] : inputs)
            out += std::string(first ? (first = false, "\n") : ",\n") + "    " +
                   jsonString(name) + ": " + jsonSeries(*s, nvar);
        for (const auto& [name, s] : outputs)
            out += ",\n    " + jsonString(name) + ": " + jsonSeries(*s, nvar);
        out += "\n  }";
    } else {
        out += "null";
    }
    out += ",\n  \"cells\": [";
    if (run.inputsWritten) {
        auto rows = tableCells(r, nvar, run.finished, sep);
        for (std::size_t k = 1; k < rows.size(); ++k) {
            rows[k].erase(rows[k].begin());  // the variant number is the row's place
            out += std::string(k > 1 ? "," : "") + "\n    " + jsonList(rows[k]);
        }
        if (rows.size() > 1) out += "\n  ";
    }
    out += "]";
    if (withPoints) out += ",\n  \"points\": " + (points ? pointsJson(*points, "  ") : "null");
    if (withBalance) out += ",\n  \"balance\": " + (balance ? balanceJson(*balance, "  ") : "null");
    if (withExergy) out += ",\n  \"exergy\": " + (exergy ? exergyJson(*exergy, "  ") : "null");
    out += "\n}\n";
    std::fputs(out.c_str(), stdout);
}

}  // namespace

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
        "and '-' is refused (a file of that name is written as ./-).\n"
        "Arguments: 1 Po, 2 To, 3 Pk, 4 Prasd, 5 Prasd2, 6 Tpp, 7 Tpp2, 8 Pq.\n"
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

    // Outputs start as "not computed", so that variants an error kept from
    // being reached show as such.
    study::StudyResult result;
    for (auto* s : {&result.KPDt, &result.KPDi, &result.YkVD, &result.YkSD, &result.YkND,
                    &result.KPDtR})
        s->fill(std::nullopt);

    Collector run;
    run.echo = !json;
    std::vector<std::string> warnings;
    std::optional<std::string> error;
    study::StudyOutcome outcome;
    {
        mirtel::ScopedWarningSink sink([&](const std::string& w) {
            warnings.push_back(w);
            if (!json) std::fprintf(stderr, "%s\n", oneLine(w).c_str());
        });
        try {
            outcome = study::runStudy(o.input, sep, result, run);
        } catch (const terba::Failure& e) {  // a text that is not a number, a property failure
            error = e.what();
        }
    }
    // An error leaves no outcome; the run told the count when it had read it.
    const int nvar = run.nvar;

    // A variant the study does not have is known only now; the command is
    // refused before it leaves anything behind, such as a workbook.
    if (o.points && run.finished && *o.points > nvar) {
        printUsageError("terba-cli study",
                        "--points принимает номер варианта расчёта от 1 до " + std::to_string(nvar));
        return 64;
    }

    // Like the Excel button: only a finished study is exported.
    if (o.xlsx && run.finished) {
        try {
            writeWorkbook(*o.xlsx, result, nvar, o.input.selection.Argument,
                          o.input.selection.Scheme);
        } catch (const terba::Failure& e) {
            error = e.what();
        }
    }

    // The chosen variant once more, watched; its messages were shown by the run.
    std::optional<tabl1::StatePointLog> points;
    if (o.points && run.finished && !error) {
        points.emplace();
        // The run's warnings are listed already; the same calls warn the same.
        const mirtel::ScopedWarningSink quiet([](const std::string&) {});
        try {
            study::observeVariant(outcome.request, result, *o.points, *points);
        } catch (const terba::Failure& e) {
            error = e.what();
        }
        if (error) points.reset();
    }

    std::optional<VariantBalance> balance;
    if (points && o.balance)
        balance = VariantBalance{study::energyBalance(o.input.selection.Scheme, *points),
                                 result.KPDt[*o.points], result.KPDi[*o.points]};

    std::optional<VariantExergy> exergy;
    if (points && o.exergy) {
        const double ambient = o.ambient.value_or(study::kDefaultAmbient);
        try {
            exergy = VariantExergy{study::exergyAnalysis(o.input.selection.Scheme, *points, ambient),
                                   ambient, result.KPDt[*o.points], result.KPDi[*o.points]};
        } catch (const terba::Failure& e) {
            error = e.what();
        }
    }

    if (json) {
        printJson(outcome.rejection, error, run, warnings, result, nvar, sep, o.points.has_value(),
                  points ? &*points : nullptr, o.balance, balance ? &*balance : nullptr,
                  o.exergy, exergy ? &*exergy : nullptr);
    } else if (error) {
        std::fprintf(stderr, "%s\n", oneLine(*error).c_str());
    } else if (outcome.rejection) {
        std::fprintf(stderr, "%s\n", oneLine(outcome.rejection->message).c_str());
    } else if (balance || exergy) {
        if (balance) {
            if (o.format == Format::Csv)
                printBalanceCsv(*balance, sep);
            else
                printBalanceText(*balance, sep);
        }
        if (balance && exergy && o.format == Format::Text) std::printf("\n");
        if (exergy) {
            if (o.format == Format::Csv)
                printExergyCsv(*exergy, sep);
            else
                printExergyText(*exergy, sep);
        }
    } else if (points) {
        if (o.format == Format::Csv)
            printPointsCsv(*points, sep);
        else
            printPointsText(*points, sep);
    } else {
        auto rows = tableCells(result, nvar, true, sep);
        if (o.format == Format::Csv)
            printCsv(rows);
        else
            printAligned(rows, FirstColumn::Numbers);
    }
    if (error) return 1;
    if (outcome.rejection) return 2;
    return 0;
}

}  // namespace cli
