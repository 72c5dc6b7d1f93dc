// The one way the program writes a file. The bytes go to a new file in the
// target's folder; only when every write succeeded and the file is on the
// disk is it renamed over the target. A failure leaves the old file byte for
// byte, and the rename replaces a symbolic link at the target instead of
// writing into the file it names. No Qt: the console tool uses it too.
#pragma once

#include "base/Failure.h"

#include <string>
#include <string_view>

namespace exportx {

// A file that could not be written. what() is the one line the user gets:
// Не удалось записать файл "<имя>": <причина>
class FileWriteError : public terba::Failure {
public:
    using terba::Failure::Failure;
};

// The reason for an errno value, in Russian for the common cases and the
// system's own text otherwise.
std::string writeFailureReason(int err);
// The user's line for a failed write of `name`.
std::string writeFailureMessage(const std::string& name, const std::string& reason);

class SafeFile {
public:
    // Refuses a target that exists and is not a regular file (a link is
    // fine: it is replaced), then creates the new file. Throws FileWriteError.
    explicit SafeFile(std::string target);
    // Removes the new file unless it was committed.
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // The new file's path, for a writer that insists on opening a path
    // itself; commit() then checks that it is still this file.
    const std::string& newPath() const { return newPath_; }

    void write(std::string_view bytes);
    // Gives the new file the old one's permissions (or 0666 less the
    // umask), flushes it to disk, closes it and renames it over the target.
    void commit();

    // Throws the user's line for this target with the reason for `err`.
    [[noreturn]] void fail(int err) const;
    [[noreturn]] void fail(const std::string& reason) const;

private:
    void discard() noexcept;

    std::string target_;
    std::string newPath_;
    int fd_ = -1;
    unsigned mode_ = 0;
    bool committed_ = false;
};

// The whole of `bytes` as the new content of `target`. Throws FileWriteError.
void writeFileSafely(const std::string& target, std::string_view bytes);

}  // namespace exportx
