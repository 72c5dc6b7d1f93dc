// A call that cannot be made as written.
#pragma once

#include "base/Failure.h"

#include <cstdio>
#include <string>

namespace cli {

// A call that cannot be made as written (an unknown name or option, wrong
// arguments): the console tells it in one line and exits 64.
class UsageError : public terba::Failure {
public:
    using terba::Failure::Failure;
};

// The one line of a usage error on standard error, with where to read more:
// "terba-cli study: <reason>. Подробнее: terba-cli study --help". The whole
// help is not repeated: it would bury the reason.
inline void printUsageError(const std::string& program, const std::string& reason) {
    std::string line = reason;
    if (!line.empty() && line.back() != '.') line += '.';
    std::fprintf(stderr, "%s: %s Подробнее: %s --help\n", program.c_str(), line.c_str(),
                 program.c_str());
}

// A file name given on the command line. An empty name is none, and "-" is
// not taken as standard output or as a file of that name (a file called so
// is written as ./-).
inline void checkFileName(const std::string& name) {
    if (name.empty()) throw UsageError("не указано имя файла");
    if (name == "-")
        throw UsageError("'-' не принимается как имя файла (файл с таким именем указывается как ./-)");
}

}  // namespace cli
