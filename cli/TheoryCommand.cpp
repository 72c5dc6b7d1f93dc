#include "TheoryCommand.h"

#ifdef TERBA_HAVE_THEORY
#include "TheoryDocument.h"
#endif

#include <cerrno>
#include <cstring>

namespace cli {

void theoryUsage(std::FILE* to) {
    std::fputs("usage: terba-cli theory FILE   write the theory document (PDF) to FILE\n", to);
}

int theoryCommand(const std::vector<std::string>& args) {
    if (args.size() != 1 || args.front().empty()) {
        theoryUsage(stderr);
        return 64;
    }
#ifdef TERBA_HAVE_THEORY
    const std::string& path = args.front();
    const auto bytes = theory::pdfBytes();
    // Written whole and closed before success is claimed: a full disk shows
    // up at fclose as often as at fwrite.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    bool ok = out != nullptr;
    if (ok) ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    const int writeErrno = errno;
    if (out != nullptr && std::fclose(out) != 0) ok = false;
    if (!ok) {
        std::fprintf(stdout, "Не удается записать файл \"%s\": %s\n", path.c_str(),
                     std::strerror(writeErrno != 0 ? writeErrno : errno));
        return 1;
    }
    return 0;
#else
    std::fputs("Теоретический документ не собран в этой сборке программы\n", stdout);
    return 1;
#endif
}

}  // namespace cli
