// The one way the program writes a file. The bytes go to a new file in the
// target's folder; only when every write succeeded and the file is on the
// disk is it renamed over the target. A failure leaves the old file byte for
// byte, and the rename replaces a symbolic link at the target instead of
// writing into the file it names. No Qt: the console tool uses it too.
//
// The new file has no name until it is whole (an unnamed file of the
// folder, O_TMPFILE), so a process killed while it writes leaves nothing
// behind. Where the file system cannot make one, and for the instant between
// naming a whole file and renaming it over an old one, the file is a hidden
// draft ".terba-draft-<boot>-<pid>-XXXXXX": short, so that any name the
// folder takes can be written, and telling its writer, so that a draft whose
// writer is gone (or a day old) is removed by the next writer there.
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

// Makes a file-size limit an ordinary failed write (EFBIG) instead of a
// signal that ends the program. Every program calls it first.
void ignoreFileSizeSignal();

// For the tests of the writer's other way: from now on it writes as on a
// file system that cannot make unnamed files.
void writeAsWithoutUnnamedFiles(bool on);

// The prefix of the drafts the writer names.
inline constexpr const char* kDraftPrefix = ".terba-draft-";
// A fresh draft name of this process in `folder`, not made yet.
std::string draftPath(const std::string& folder);
// Removes the drafts in `folder` whose writer is gone or that are a day old.
void removeLeftDrafts(const std::string& folder);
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
    // itself (/proc/self/fd/N of the unnamed file, which opens for writing
    // as the file itself); commit() then checks that it is still this file.
    const std::string& newPath() const { return newPath_; }
    // The folder the new file lies in.
    const std::string& folder() const { return folder_; }

    void write(std::string_view bytes);
    // Gives the new file the old one's permissions (or 0666 less the
    // umask), flushes it to disk, closes it and renames it over the target.
    void commit();

    // Throws the user's line for this target with the reason for `err`.
    [[noreturn]] void fail(int err) const;
    [[noreturn]] void fail(const std::string& reason) const;

private:
    void discard() noexcept;
    void openNamedDraft();
    std::string nameUnnamedFile();
    void syncFolder() const;

    std::string target_;
    std::string folder_;
    std::string newPath_;
    bool unnamed_ = false;  // O_TMPFILE: newPath_ is /proc/self/fd/N
    int fd_ = -1;
    unsigned mode_ = 0;
    bool committed_ = false;
};

// The whole of `bytes` as the new content of `target`. Throws FileWriteError.
void writeFileSafely(const std::string& target, std::string_view bytes);

}  // namespace exportx
