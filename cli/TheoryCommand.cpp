/*
 * Writes the built-in PDF to the one file named, with status 64 for a wrong call and 1 for a file
 * not written.
 */
#include "TheoryCommand.h"

#include "data/theory/TheoryDocument.h"
#include "console/UsageError.h"

#include "export/SafeFile.h"

namespace cli {

void theoryUsage(std::FILE* to) {
    std::fputs("usage: terba-cli theory FILE   write the theory document (PDF) to FILE\n"
               "       terba-cli theory --help\n"
               "FILE is never standard output: '-' is refused (a file of that name is ./-).\n",
               to);
}

int theoryCommand(const std::vector<std::string>& args) {
    if (args.size() == 1 && args.front() == "--help") {
        theoryUsage(stdout);
        return 0;
    }
    try {
        // Thrown inside the try so that a wrong count and a refused name end alike; --help beside
        // another word lands here too.
        if (args.size() != 1) throw UsageError("нужно одно имя файла");
        checkFileName(args.front());
    } catch (const UsageError& e) {
        printUsageError("terba-cli theory", e.what());
        return 64;
    }
    const auto bytes = theory::pdfBytes();
    try {
        // bytes stays in scope while the writer reads it by pointer and length.
        exportx::writeFileSafely(args.front(),
                                 {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    } catch (const exportx::FileWriteError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace cli
