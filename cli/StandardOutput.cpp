/*
 * Replaces stdout with a stream whose write callback loops until the whole buffer is out and keeps
 * the errno of the first failure; standardOutputFailure flushes and reports it.
 * watchStandardOutput has to run before anything is printed.
 */
#include "StandardOutput.h"

#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace cli {

namespace {

int firstFailure = 0;

ssize_t writeOut(void*, const char* buf, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(STDOUT_FILENO, buf + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (firstFailure == 0) firstFailure = n < 0 ? errno : EIO;
            return 0;  // the stream's error
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

}  // namespace

void watchStandardOutput() {
    cookie_io_functions_t io{};
    io.write = writeOut;
    std::FILE* out = ::fopencookie(nullptr, "w", io);
    if (out == nullptr) return;  // the C library's own stdout stays
    std::setvbuf(out, nullptr, ::isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, BUFSIZ);
    stdout = out;
}

int standardOutputFailure() {
    // Cleared so that an errno left by an earlier, unrelated call is not reported as the reason.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (firstFailure != 0) return firstFailure;
    if (!flushed || std::ferror(stdout)) return errno != 0 ? errno : EIO;
    return 0;
}

}  // namespace cli
