/*
 * Writes the built-in PDF bytes to the one file named; a missing, extra or empty argument gives
 * the usage and 64.
 */
#include "TheoryCommand.h"

#include "data/theory/TheoryDocument.h"
#include "export/SafeFile.h"

namespace cli {

void theoryUsage(std::FILE* to) {
    std::fputs("usage: terba-cli theory FILE   write the theory document (PDF) to FILE\n", to);
}

int theoryCommand(const std::vector<std::string>& args) {
    if (args.size() != 1 || args.front().empty()) {
        theoryUsage(stderr);
        return 64;
    }
    const auto bytes = theory::pdfBytes();
    try {
        exportx::writeFileSafely(args.front(),
                                 {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    } catch (const exportx::FileWriteError& e) {
        // Only a FileWriteError becomes status 1 here; other exceptions pass to the caller.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace cli
