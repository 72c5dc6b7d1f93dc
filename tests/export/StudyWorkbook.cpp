// Runs one study and writes its workbook, beside the study's own cell texts
// for the checks that read the workbook back.
//
//   export_study_workbook OUT.xlsx OUT.tsv SCHEME ARGUMENT FRESH_STEAM [FIELD=TEXT ...]
//
// The .tsv holds "argument<TAB>scheme<TAB>nvar", then one line per variant
// with the 13 cell texts (full stop as separator; empty when not computed).
#include "study/Study.h"
#include "TestLocale.h"
#include "export/Workbook.h"

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    // The whole locale of the environment, numbers included, as a window
    // program's process has it before it sets the numbers back: the
    // workbook must come out the same under C and under Russian.
    std::setlocale(LC_ALL, "");
    if (testsupport::environmentAsksForRussian()) {
        const std::string problem = testsupport::russianLocaleProblem();
        if (!problem.empty()) {
            std::cerr << "not really in the Russian locale: " << problem << '\n';
            return 1;
        }
    }
    if (argc < 6) {
        std::cerr << "usage: " << argv[0]
                  << " OUT.xlsx OUT.tsv SCHEME ARGUMENT FRESH_STEAM [FIELD=TEXT ...]\n";
        return 64;
    }
    try {
        study::StudyInput input;
        input.selection.Scheme = std::stoi(argv[3]);
        input.selection.Argument = std::stoi(argv[4]);
        input.selection.FreshSteam = std::stod(argv[5]);
        for (int i = 6; i < argc; ++i) {
            const std::string field = argv[i];
            const auto eq = field.find('=');
            if (eq == std::string::npos) throw std::invalid_argument("not FIELD=TEXT: " + field);
            input.fields[field.substr(0, eq)] = field.substr(eq + 1);
        }

        study::StudyResult result;
        const study::StudyOutcome outcome = study::runStudy(input, ".", result);
        if (outcome.rejection) {
            std::cerr << "study rejected: " << outcome.rejection->message << '\n';
            return 2;
        }
        const int nvar = outcome.request.Nvar;
        exportx::writeWorkbook(argv[1], result, nvar, input.selection.Argument, input.selection.Scheme);

        std::ofstream tsv(argv[2]);
        tsv << input.selection.Argument << '\t' << input.selection.Scheme << '\t' << nvar << '\n';
        for (int v = 1; v <= nvar; ++v) {
            for (int column = 1; column <= study::kResultColumns; ++column)
                tsv << (column > 1 ? "\t" : "") << study::cellText(result, column, v, ".");
            tsv << '\n';
        }
        if (!tsv.flush()) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
