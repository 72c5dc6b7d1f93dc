// terba-cli: the steam tables and the cycle study from the console.
#include "PropCommand.h"
#include "StudyCommand.h"
#include "TheoryCommand.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

void usage(std::FILE* to) {
    std::fputs("usage: terba-cli prop NAME ARG...  |  terba-cli prop  |  terba-cli study [OPTION]...  |  "
               "terba-cli theory FILE\n",
               to);
    cli::propUsage(to);
    cli::studyUsage(to);
    cli::theoryUsage(to);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        usage(stderr);
        return 64;
    }
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "prop") return args.empty() ? cli::propStream() : cli::propCall(args);
    if (command == "study") return cli::studyCommand(args);
    if (command == "theory") return cli::theoryCommand(args);
    if (command == "--help" || command == "help") {
        usage(stdout);
        return 0;
    }
    std::fprintf(stderr, "terba-cli: unknown command '%s'\n", command.c_str());
    usage(stderr);
    return 64;
}
