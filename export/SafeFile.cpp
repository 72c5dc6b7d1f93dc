/*
 * Replaces a file in one step, so that whoever opens the target name finds the old content or the
 * complete new one. The constructor checks the target and creates a hidden temporary file beside
 * it, write() fills that file, and commit() syncs it and renames it over the target. A failure on
 * the way throws FileWriteError, and the destructor then removes the temporary file and leaves the
 * target as it was. commit() closes the descriptor, so it must come after the last write.
 */
#include "SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace exportx {

namespace {

// The umask without changing it: the window has threads that may create
// files while we look, so umask() is only the fallback.
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    // The line holds octal digits: "Umask:\t0022" gives 022, since stoul skips the tab.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    // umask() can only report the old mask by setting a new one, so the old one is put back at
    // once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// "a.csv" gives ".", "/a.csv" gives "/", and "/tmp/a.csv" gives "/tmp".
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* const kNotRegular = "это не обычный файл";

}  // namespace

std::string writeFailureReason(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT: return "нет места на диске";
    case EACCES:
    case EPERM: return "нет доступа";
    case EROFS: return "диск только для чтения";
    case EFBIG: return "файл слишком велик";
    case ENOENT:
    case ENOTDIR: return "папка не найдена";
    case EISDIR: return kNotRegular;
    default: return std::strerror(err);
    }
}

std::string writeFailureMessage(const std::string& name, const std::string& reason) {
    return "Не удалось записать файл \"" + name + "\": " + reason;
}

SafeFile::SafeFile(std::string target) : target_(std::move(target)) {
    if (target_.empty() || target_.back() == '/') fail(kNotRegular);
    struct stat old {};
    // lstat() does not follow a symbolic link. A link is let through without its mode being taken,
    // and the rename later replaces the link itself.
    if (::lstat(target_.c_str(), &old) == 0) {
        if (S_ISREG(old.st_mode))
            mode_ = old.st_mode & 07777;
        else if (!S_ISLNK(old.st_mode))
            fail(kNotRegular);
    } else if (errno != ENOENT) {
        fail(errno);
    }
    // With no mode taken from an old file, the new one gets what an ordinary create would give:
    // 0644 under a umask of 022.
    if (mode_ == 0) mode_ = 0666 & ~currentUmask();

    // The same folder keeps both names on one file system, which rename() needs. For "out/t.csv"
    // the pattern is "out/.t.csv.XXXXXX".
    std::string pattern = folderOf(target_) + "/." + baseOf(target_) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) fail(errno);
    newPath_ = name.data();
}

SafeFile::~SafeFile() {
    if (!committed_) discard();
}

void SafeFile::discard() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // Also runs after a commit() that failed once the descriptor was closed, so the temporary file
    // still goes.
    if (!newPath_.empty()) ::unlink(newPath_.c_str());
}

void SafeFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        // write() may take only part of the bytes; the loop goes on with the rest.
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        // Without this, a call that makes no progress would loop forever.
        if (n == 0) fail(EIO);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void SafeFile::commit() {
    // A writer that opened newPath() itself must have written into our file,
    // not into one put in its place.
    struct stat ours {}, there {};
    if (::fstat(fd_, &ours) != 0) fail(errno);
    if (::lstat(newPath_.c_str(), &there) != 0) fail(errno);
    if (ours.st_dev != there.st_dev || ours.st_ino != there.st_ino) fail(kNotRegular);

    // mkostemp() creates the file readable by its owner only, so the wanted mode is set before the
    // file gets its final name.
    if (::fchmod(fd_, static_cast<mode_t>(mode_)) != 0) fail(errno);
    // The content must be on disk before the rename, or a crash could leave the target name on an
    // incomplete file.
    if (::fsync(fd_) != 0) fail(errno);
    const int fd = fd_;
    // Cleared before close(), so that discard() cannot close the number again after another thread
    // has been given it.
    fd_ = -1;
    if (::close(fd) != 0) fail(errno);
    if (::rename(newPath_.c_str(), target_.c_str()) != 0) fail(errno);
    committed_ = true;
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Errors are ignored from here on: the new file is already in place, and reporting a failure
    // would be wrong.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

void SafeFile::fail(int err) const { fail(writeFailureReason(err)); }

void SafeFile::fail(const std::string& reason) const {
    throw FileWriteError(writeFailureMessage(target_, reason));
}

void writeFileSafely(const std::string& target, std::string_view bytes) {
    SafeFile file(target);
    file.write(bytes);
    file.commit();
}

}  // namespace exportx
