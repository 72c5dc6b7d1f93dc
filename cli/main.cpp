// terba-cli: the steam tables and the cycle study from the console.
#include "PropCommand.h"
#include "StudyCommand.h"
#include "TheoryCommand.h"

#include "Output.h"
#include "console/StreamFailure.h"
#include "StandardOutput.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

// The whole help, and the source of the manual page, which is made from it
// at build time: a block per command after a blank line, headings end with a
// colon, entries are indented by two blanks, a description two blanks after.
void usage(std::FILE* to) {
    std::fputs("usage: terba-cli prop NAME ARG...\n"
               "       terba-cli prop\n"
               "       terba-cli study [OPTION]...\n"
               "       terba-cli theory FILE\n"
               "       terba-cli --help\n"
               "       terba-cli --version\n"
               "       terba-cli COMMAND --help\n"
               "Water and steam properties after IAPWS-IF97 and whole studies of the nine\n"
               "plant schemes, without the window.\n\n",
               to);
    cli::propUsage(to);
    std::fputc('\n', to);
    cli::studyUsage(to);
    std::fputc('\n', to);
    cli::theoryUsage(to);
    std::fputs("\nExit status:\n"
               "  0   done; a stream of prop calls read to its end gives 0 whatever its answers\n"
               "  1   a property out of range, a text that is not a number, a file or stream not written or read\n"
               "  2   study: the range of the argument was rejected\n"
               "  64  a usage error: an unknown command, function or option, wrong arguments\n"
               "  70  an internal error of the program, told as such and never as an input error\n"
               "\nEnvironment:\n"
               "  LANG, LC_ALL, LC_NUMERIC  the locale: the decimal separator of the text and csv tables\n"
               "\nExamples:\n"
               "  terba-cli prop h_pt 10 500  the enthalpy of steam at 10 MPa and 500 C, kJ/kg\n"
               "  printf 'TS_P 1\\nHSP_P 1\\n' | terba-cli prop  two calls from standard input\n"
               "  terba-cli study --scheme 4 --argument 4 --format csv  scheme 4 against Prasd\n"
               "  terba-cli study --scheme 1 --points 15  the state points of variant 15\n"
               "  terba-cli theory theory.pdf  the theory document into theory.pdf\n",
               to);
}

int run(std::vector<std::string> args);

// Whatever a command answered, output that did not reach standard output (a
// full disk, a closed descriptor) is a failure of the whole call.
int finish(int status) {
    const int err = cli::standardOutputFailure();
    if (err == 0) return status;
    std::fprintf(stderr, "terba-cli: не удалось записать стандартный вывод: %s\n",
                 cli::streamFailureReason(err).c_str());
    return 1;
}

}  // namespace

// A fault of the program itself is told as such, never as an input error.
int main(int argc, char** argv) {
    exportx::ignoreFileSizeSignal();
    cli::watchStandardOutput();
    try {
        return finish(run({argv + 1, argv + argc}));
    } catch (const terba::Failure& e) {
        std::fprintf(stderr, "terba-cli: %s\n", cli::oneLine(e.what()).c_str());
        return finish(1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "terba-cli: %s\n", cli::oneLine(terba::failureText(e)).c_str());
        return 70;
    }
}

namespace {

int run(std::vector<std::string> args) {
    if (args.empty()) {
        cli::printUsageError("terba-cli", "не указана команда");
        return 64;
    }
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "prop") return args.empty() ? cli::propStream() : cli::propCall(args);
    if (command == "study") return cli::studyCommand(args);
    if (command == "theory") return cli::theoryCommand(args);
    if (command == "--version" && args.empty()) {
        std::puts("terba-cli " TERBA_VERSION);
        return 0;
    }
    if (command == "--help" || command == "help") {
        usage(stdout);
        return 0;
    }
    cli::printUsageError("terba-cli", "неизвестная команда '" + cli::oneLine(command) + "'");
    return 64;
}

}  // namespace
