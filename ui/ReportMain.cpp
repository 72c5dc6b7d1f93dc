// terba-report: the lab report without a window. It takes the study options
// of terba-cli study (one study), or several studies as repeated --study
// "OPTIONS", the names of the title page and the file to write; the report is
// painted by the toolkit, offscreen.
#include "LabReport.h"
#include "ToolkitMessages.h"

#include "base/Failure.h"
#include "console/HelpTexts.h"
#include "console/StudyOptions.h"
#include "export/SafeFile.h"
#include "console/StreamFailure.h"
#include "cycles/Schemes.h"
#include "properties/Errors.h"
#include "study/Study.h"

#include <QApplication>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <utility>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using cli::UsageError;

// The whole help, and the source of the manual page, made from it at build
// time in the form of terba-cli's.
void usage(std::FILE* to) {
    std::fputs("usage: terba-report [OPTION]... --student NAME --group G FILE.pdf\n"
               "       terba-report --study \"OPTIONS\"... --student NAME --group G FILE.pdf\n"
               "       terba-report --help\n"
               "       terba-report --version\n"
               "Writes the lab report as a PDF file, without a window. A study is the one\n"
               "terba-cli study would run with the same options; repeated --study options\n"
               "put several studies into one report, in their order. The report holds the\n"
               "title page, the aim and the method, for each study the scheme, the inputs,\n"
               "the results table, the charts of KPDt, KPDi and the exit wetness, the gain\n"
               "over the Rankine cycle and the variant of highest KPDt worked step by step\n"
               "with its T-s diagram, state points and energy balance, then the comparison\n"
               "of the studies, the conclusions and the signature lines. The lines of the\n"
               "institution come from /etc/terba/report.conf and ~/.config/TERBA/report.conf.\n\n"
               "Options:\n",
               to);
    // The upper limits and the list of arguments are taken from the program's own constants and
    // functions, so the help follows them when a scheme or an argument is added.
    std::fprintf(to,
                 "  --scheme 1-%d  the plant scheme, 1 unless given\n"
                 "  --argument 1-%d  the argument: %s\n",
                 tabl1::kSchemeCount, study::kArguments, cli::argumentList().c_str());
    std::fputs("  --fresh-steam 1|2  1 dry saturated, 2 superheated\n"
               "  --pump-work on|off  whether the pumps' work is counted\n"
               "  --wetness on|off  whether the wetness of the steam is counted\n"
               "  --FIELD=TEXT  a field's text (a decimal comma or a full stop), the fields listed below\n"
               "  --assignment CODE  the study of an assignment's code (terba-assign), its code printed on\n"
               "    the title page and its inputs carried by the document; no other option of that study\n"
               "    is then taken\n"
               "  --student NAME  the student's name on the title page\n"
               "  --group G  the student's group on the title page\n"
               "  --teacher NAME  the teacher on the title page, else the settings file's\n"
               "  --study \"OPTIONS\"  one study of the report, its options as above\n"
               "  --help  this help\n"
               "  --version  the program's version\n"
               "FILE.pdf is never standard output: '-' is refused (a file of that name is ./-).\n\n",
               to);
    cli::fieldsUsage(to);
    std::fputs("\nExit status:\n"
               "  0   the report is written\n"
               "  1   a property outside its range, a text that is not a number, the file not written\n"
               "  2   the range of the argument was rejected\n"
               "  64  a usage error: an unknown option, a missing or empty name, group or file\n"
               "  70  an internal error of the program, told as such and never as an input error\n"
               "\nEnvironment:\n"
               "  LANG, LC_ALL, LC_NUMERIC  the locale, whose decimal separator the report's numbers take\n"
               "\nExamples:\n"
               "  terba-report --scheme 4 --argument 4 --student Ivanov --group TE-1 report.pdf\n",
               to);
}

// What the command line asks for. `studies` and `codes` run in parallel: entry k of one belongs to
// entry k of the other, so both are appended together.
struct Options {
    std::vector<study::StudyInput> studies;
    std::vector<std::string> codes;  // of --assignment, one a study ("" for none)
    std::string student, group, teacher, file;
    // Tell an option that was not given from one given with an empty text; the two get different
    // messages.
    bool haveStudent = false, haveGroup = false;
};

// The words of one --study value: split at blanks, a quoted part kept whole.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    // Set by an opening quote too, so that "" yields an empty word instead of vanishing: --teacher
    // "" gives two words.
    bool inWord = false;
    char quote = 0;
    for (char c : text) {
        // Inside quotes blanks and the other kind of quote are plain characters, and a backslash
        // has no special meaning. Quoted and bare parts that touch form one word: a"b c"d becomes
        // ab cd.
        if (quote) {
            if (c == quote) quote = 0;
            else word += c;
        } else if (c == '"' || c == '\'') {
            quote = c, inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord) out.push_back(word);
            word.clear(), inWord = false;
        } else {
            word += c, inWord = true;
        }
    }
    // The text ended inside a quoted part, so where the last word ends is unknown.
    if (quote) throw UsageError("незакрытая кавычка в \"" + text + "\"");
    // The last word has no blank after it to push it out.
    if (inWord) out.push_back(word);
    return out;
}

// Compares the values with a freshly made selection and the default field texts, not the options
// that were typed. The form of std::equal with both ends also compares the lengths.
bool isDefault(const study::StudyInput& in) {
    const study::StudySelection d;
    const study::StudySelection& s = in.selection;
    const study::FieldTexts defaults = study::defaultFieldTexts();
    const bool fieldsAsGiven = std::equal(in.fields.begin(), in.fields.end(), defaults.begin(), defaults.end());
    return fieldsAsGiven && s.Scheme == d.Scheme && s.Argument == d.Argument &&
           s.FreshSteam == d.FreshSteam && s.PumpWork == d.PumpWork && s.WetnessCoef == d.WetnessCoef;
}

// The study options of terba-cli study (or the studies), then the title
// page and the file.
Options parse(const std::vector<std::string>& args) {
    Options o;
    std::vector<std::string> studies;
    cli::ExtraOptions report;
    // A bare word is the output file. A second one is refused rather than replacing the first.
    report.word = [&](const std::string& word) {
        if (!o.file.empty()) throw UsageError("нужен один файл, а не ещё и '" + word + "'");
        o.file = word;
        return true;
    };
    // Takes the report's own options and answers false for a name that is not one of them. A
    // repeated --student, --group or --teacher keeps the last value, while --study values pile up
    // in their order.
    report.valued = [&](const std::string&, const std::string& name, const std::string& value) {
        if (name == "student") o.student = value, o.haveStudent = true;
        else if (name == "group") o.group = value, o.haveGroup = true;
        else if (name == "teacher") o.teacher = value;
        else if (name == "study") studies.push_back(value);
        else return false;
        return true;
    };
    std::string code;
    const study::StudyInput single = cli::readStudyOptions(args, report, &code);
    // Without --study the options of the command line itself describe the single study.
    if (studies.empty()) {
        o.studies.push_back(single);
        o.codes.push_back(code);
    } else {
        // Study options beside --study would belong to none of the studies, so values that differ
        // from the defaults are refused instead of being dropped.
        if (!isDefault(single)) throw UsageError("с --study параметры каждого исследования пишутся внутри его --study");
        for (std::size_t k = 0; k < studies.size(); ++k) {
            try {
                // The value is split into words and read like a command line of its own, without
                // the handlers for the title page and the file.
                o.studies.push_back(cli::readStudyOptions(words(studies[k]), {}, &code));
                o.codes.push_back(code);
            } catch (const UsageError& e) {
                // Names the study at fault, counted from 1: an error in the second value starts
                // with "--study 2: ".
                throw UsageError("--study " + std::to_string(k + 1) + ": " + e.what());
            }
        }
    }
    // Only checks that both options were given. --student "" passes here and is refused by the
    // loop below, as is a text of blanks.
    if (!o.haveStudent || !o.haveGroup) throw UsageError("нужны --student и --group");
    // A title page without a name or a group is no report to hand in.
    for (const auto& [option, text] : {std::pair{"--student", &o.student}, {"--group", &o.group}})
        if (std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c); }))
            throw UsageError(std::string(option) + " не может быть пустым");
    cli::checkFileName(o.file);
    return o;
}

// Keeps a message on a single line of stderr, whatever line breaks its text holds. Works on its
// own copy.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// One study run as terba-cli runs it; 0, or the exit status of its failure.
int runOne(const study::StudyInput& input, const QLocale& locale, ui::ReportStudy& out) {
    study::StudyOutcome outcome;
    // The run's warnings and messages go to stderr, as terba-cli shows them.
    const mirtel::ScopedWarningSink warnings(
        [](const std::string& w) { std::fprintf(stderr, "%s\n", oneLine(w).c_str()); });
    // Prints the messages of the calculation while it runs. It lives on this stack frame, so it is
    // there for the whole of runStudy.
    struct Messages : study::StudyObserver {
        void calculatorMessage(const std::string& text) override {
            std::fprintf(stderr, "%s\n", oneLine(text).c_str());
        }
    } messages;
    // Only terba::Failure becomes status 1 here. Other exceptions pass through to main, which
    // reports them with 70.
    try {
        outcome = study::runStudy(input, locale.decimalPoint().toStdString(), out.result, messages);
    } catch (const terba::Failure& e) {
        std::fprintf(stderr, "%s\n", oneLine(e.what()).c_str());
        return 1;
    }
    // A rejected range comes back in the outcome, not as an exception, and has a status of its
    // own.
    if (outcome.rejection) {
        std::fprintf(stderr, "%s\n", oneLine(outcome.rejection->message).c_str());
        return 2;
    }
    // Reached only on success; after a failure the caller must not use `out`.
    out.request = outcome.request;
    return 0;
}

// Declared here because main calls it and its body stands below main. The unnamed namespaces of
// one source file are the same namespace, so both name one function.
int writeReport(const Options& o);

}  // namespace

int main(int argc, char** argv) {
    // Recognised only as the sole argument, and answered before the toolkit is started.
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::puts("terba-report " TERBA_VERSION);
        return 0;
    }
    exportx::ignoreFileSizeSignal();
    ui::quietToolkitMessages();
    // No display is needed: the report is painted offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication reads QT_QPA_PLATFORM while it is constructed, so the variable is set before
    // this line; a value from the user's environment is kept. It must exist before fonts are used
    // and pages are painted.
    QApplication app(argc, argv);
    // Copied after QApplication has removed the options that Qt itself recognises from argc and
    // argv.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Looked for anywhere and before parsing, so --help works beside missing or wrong options.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        usage(stdout);
        // Help that did not reach its reader (a full disk) is no success.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            // ferror can report an earlier failed write whose errno is gone; EIO then stands for
            // the reason.
            std::fprintf(stderr, "terba-report: не удалось записать стандартный вывод: %s\n",
                         cli::streamFailureReason(errno != 0 ? errno : EIO).c_str());
            return 1;
        }
        return 0;
    }
    Options o;
    try {
        // Parsing has its own try block so that a usage error gives 64 and the short usage
        // message, before a study is run.
        o = parse(args);
    } catch (const UsageError& e) {
        cli::printUsageError("terba-report", oneLine(e.what()));
        return 64;
    }

    // The whole run, the report's painting and writing with the studies: a
    // failure anywhere in it is told with status 1, a fault as one, with 70.
    try {
        return writeReport(o);
    } catch (const terba::Failure& e) {
        std::fprintf(stderr, "%s\n", oneLine(e.what()).c_str());
        return 1;
    } catch (...) {
        std::fprintf(stderr, "%s\n", oneLine(terba::currentFailureText()).c_str());
        return 70;
    }
}

namespace {

// The studies run, the report painted and written; 0, or the exit status.
int writeReport(const Options& o) {
    // One locale serves the studies, which take its decimal separator, and the numbers of the
    // report.
    const QLocale locale = QLocale::system();
    ui::LabReportInput report;
    report.student = QString::fromStdString(o.student);
    report.group = QString::fromStdString(o.group);
    report.teacher = QString::fromStdString(o.teacher);
    report.date = QDate::currentDate();
    report.institution = ui::report::readInstitution();
    for (std::size_t k = 0; k < o.studies.size(); ++k) {
        ui::ReportStudy one;
        // The first study that fails ends the program with its status, and nothing has been
        // written by then: a report holds the full set of studies or is not made.
        if (const int status = runOne(o.studies[k], locale, one)) return status;
        // runOne fills the request and the result; the input and the assignment's code are added
        // here from the parallel lists.
        one.input = o.studies[k];
        one.assignmentCode = QString::fromStdString(o.codes[k]);
        report.studies.push_back(one);
    }

    QString error;
    // The name goes through Qt's conversion for file names, while the texts of the title page are
    // read as UTF-8.
    const QString path = QFile::decodeName(o.file.c_str());
    // The whole PDF is made before writeLabReport is called, so a failure while painting does not
    // reach the file.
    if (!ui::writeLabReport(ui::labReportPdf(report, locale), path, &error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    return 0;
}

}  // namespace
