#include "SafeFile.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <ctime>
#include <fstream>
#include <random>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/sendfile.h>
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

const char* const kNotRegular = "это не обычный файл";

// This boot of this machine, so that a draft's writer is looked for only
// where it ran.
const std::string& bootTag() {
    static const std::string tag = [] {
        std::ifstream in("/proc/sys/kernel/random/boot_id");
        std::string id;
        std::getline(in, id);
        std::string hex;
        for (char c : id)
            if (std::isxdigit(static_cast<unsigned char>(c)) && hex.size() < 8) hex += c;
        return hex.empty() ? std::string("0") : hex;
    }();
    return tag;
}

// ".terba-draft-<boot>-<pid>-": the drafts this process names.
std::string ownDraftPrefix() {
    return std::string(kDraftPrefix) + bootTag() + "-" + std::to_string(::getpid()) + "-";
}

// Whether the draft `name` was left behind: a day old, or its writer (of
// this boot) is gone.
bool staleDraft(const std::string& name, const struct stat& st) {
    if (st.st_mtime < std::time(nullptr) - 24 * 60 * 60) return true;
    const std::string rest = name.substr(std::strlen(kDraftPrefix));
    const auto dash = rest.find('-');
    if (dash == std::string::npos || rest.substr(0, dash) != bootTag()) return false;
    const auto pidEnd = rest.find('-', dash + 1);
    if (pidEnd == std::string::npos) return false;
    long pid = 0;
    try {
        pid = std::stol(rest.substr(dash + 1, pidEnd - dash - 1));
    } catch (const std::exception&) {
        return false;
    }
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Whether open(O_TMPFILE) failed only because the file system (or the
// kernel) cannot make unnamed files.
bool unnamedFilesUnsupported(int err) { return err == EOPNOTSUPP || err == EISDIR || err == EINVAL; }

std::atomic<bool> namedDraftsOnly{false};

}  // namespace

std::string writeFailureReason(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT: return "нет места на диске";
    case EACCES:
    case EPERM: return "нет доступа";
    case EROFS: return "диск только для чтения";
    case EFBIG:
    case EOVERFLOW: return "файл слишком велик";
    case ENOENT:
    case ENOTDIR: return "папка не найдена";
    case EISDIR: return kNotRegular;
    case ENAMETOOLONG: return "слишком длинное имя файла";
    case ELOOP: return "слишком много символических ссылок в пути";
    case EBADF: return "файл закрыт или не открыт для записи";
    case EIO: return "ошибка ввода-вывода";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    case ENOMEM: return "недостаточно памяти";
    case EBUSY:
    case ETXTBSY: return "файл занят";
    case EEXIST: return "файл уже существует";
    case EMLINK: return "слишком много ссылок на файл";
    case EXDEV: return "файлы на разных дисках";
    case EINVAL: return "недопустимое имя файла или действие";
    case ENXIO:
    case ENODEV: return "устройство не найдено";
    case EOPNOTSUPP: return "файловая система не поддерживает это действие";
    case ESTALE: return "файл на сетевом диске больше недоступен";
    case EAGAIN: return "ресурс временно недоступен";
    case EINTR: return "запись прервана";
    case ETIMEDOUT: return "истекло время ожидания";
    case ENOTCONN:
    case ECONNRESET:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH: return "нет связи с сетевым диском";
    default: return std::strerror(err);
    }
}

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void writeAsWithoutUnnamedFiles(bool on) { namedDraftsOnly = on; }

std::string draftPath(const std::string& folder) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = folder + "/" + ownDraftPrefix();
    for (int i = 0; i < 8; ++i) name += kLetters[pick(random)];
    return name;
}

void removeLeftDrafts(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const int fd = ::dirfd(dir);
    const std::size_t prefix = std::strlen(kDraftPrefix);
    while (const dirent* e = ::readdir(dir)) {
        if (std::strncmp(e->d_name, kDraftPrefix, prefix) != 0) continue;
        struct stat st {};
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            staleDraft(e->d_name, st))
            ::unlinkat(fd, e->d_name, 0);
    }
    ::closedir(dir);
}

std::string writeFailureMessage(const std::string& name, const std::string& reason) {
    return "Не удалось записать файл \"" + name + "\": " + reason;
}

SafeFile::SafeFile(std::string target) : target_(std::move(target)) {
    if (target_.empty() || target_.back() == '/') fail(kNotRegular);
    struct stat old {};
    if (::lstat(target_.c_str(), &old) == 0) {
        if (S_ISREG(old.st_mode))
            mode_ = old.st_mode & 07777;
        else if (!S_ISLNK(old.st_mode))
            fail(kNotRegular);
    } else if (errno != ENOENT) {
        fail(errno);
    }
    if (mode_ == 0) mode_ = 0666 & ~currentUmask();

    folder_ = folderOf(target_);
    removeLeftDrafts(folder_);
    // Readable too: the copy of the last resort in commit() reads it back.
    fd_ = namedDraftsOnly ? -1 : ::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    const int err = namedDraftsOnly ? EOPNOTSUPP : errno;
    if (fd_ >= 0) {
        unnamed_ = true;
        newPath_ = "/proc/self/fd/" + std::to_string(fd_);
        return;
    }
    if (!unnamedFilesUnsupported(err)) fail(err);
    openNamedDraft();
}

void SafeFile::openNamedDraft() {
    std::string pattern = folder_ + "/" + ownDraftPrefix() + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) fail(errno);
    newPath_ = name.data();
    unnamed_ = false;
}

SafeFile::~SafeFile() {
    if (!committed_) discard();
}

void SafeFile::discard() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!unnamed_ && !newPath_.empty()) ::unlink(newPath_.c_str());
}

namespace {

// Gives the unnamed file open at `fd` the name `name`: 0, or the errno.
// The direct form needs a privilege, the one through /proc does not but is
// refused on some systems; either will do.
int linkUnnamed(int fd, const std::string& procPath, const std::string& name) {
    if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (errno == EEXIST) return EEXIST;
    if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    return errno;
}

// The whole content of `from` into `to`, from the start: 0, or the errno.
int copyAll(int from, int to) {
    off_t offset = 0;
    struct stat st {};
    if (::fstat(from, &st) != 0) return errno;
    while (offset < st.st_size) {
        const ssize_t n = ::sendfile(to, from, &offset, static_cast<std::size_t>(st.st_size - offset));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
    }
    return ::fsync(to) == 0 ? 0 : errno;
}

}  // namespace

// The unnamed file gets its name: straight the target's when there is none
// yet; otherwise a draft name of its own, which the rename then moves over
// the target (the file is whole by now, so only the rename's instant sees a
// named draft). When the system lets no unnamed file be named, its bytes go
// into a named draft, the way of the file systems without unnamed files.
std::string SafeFile::nameUnnamedFile() {
    int err = linkUnnamed(fd_, newPath_, target_);
    if (err == 0) return target_;
    std::string draft;
    while (err == EEXIST) {
        draft = draftPath(folder_);
        err = linkUnnamed(fd_, newPath_, draft);
    }
    if (err == 0) return draft;
    if (err != EXDEV && err != ENOENT && err != EPERM && err != EOPNOTSUPP && err != EINVAL) fail(err);

    const int unnamed = fd_;
    fd_ = -1;
    try {
        openNamedDraft();
    } catch (...) {
        ::close(unnamed);
        throw;
    }
    err = copyAll(unnamed, fd_);
    ::close(unnamed);
    if (err == 0 && ::fchmod(fd_, static_cast<mode_t>(mode_)) != 0) err = errno;
    if (err != 0) fail(err);  // the destructor removes the draft
    return newPath_;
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
    // A writer that opened a named draft itself must have written into our
    // file, not into one put in its place (an unnamed file has no name to
    // put anything in the place of).
    if (!unnamed_) {
        struct stat ours {}, there {};
        if (::fstat(fd_, &ours) != 0) fail(errno);
        if (::lstat(newPath_.c_str(), &there) != 0) fail(errno);
        if (ours.st_dev != there.st_dev || ours.st_ino != there.st_ino) fail(kNotRegular);
    }

    if (::fchmod(fd_, static_cast<mode_t>(mode_)) != 0) fail(errno);
    if (::fsync(fd_) != 0) fail(errno);
    if (unnamed_) {
        // Named straight as the target, or as a draft of ours that is
        // renamed over it at once, so that it is named for an instant only
        // (a failed rename removes it).
        newPath_ = nameUnnamedFile();
        unnamed_ = false;
        if (newPath_ != target_ && ::rename(newPath_.c_str(), target_.c_str()) != 0) fail(errno);
        committed_ = true;
        ::close(std::exchange(fd_, -1));  // whole and on the disk already
        syncFolder();
        return;
    }
    if (::close(std::exchange(fd_, -1)) != 0) fail(errno);
    if (::rename(newPath_.c_str(), target_.c_str()) != 0) fail(errno);
    committed_ = true;
    syncFolder();
}

// The new name itself reaches the disk with the folder.
void SafeFile::syncFolder() const {
    const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
