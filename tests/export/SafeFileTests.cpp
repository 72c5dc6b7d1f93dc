// The one safe writer under hostile conditions, each case in a child process
// (limits and identities are the child's own): the old file is left byte for
// byte on any failure, the new one is removed, and the user's line names the
// file with the reason.
#include "export/SafeFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the comparison exact. A file that cannot be opened reads as an empty string,
// so a missing target fails against the non-empty text the tests expect.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed by the
// end of the statement and the next step sees all the bytes.
void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// What the parent learned from the child: `ok` only for exit status 0, otherwise the text sent
// through the pipe, marked "child died: " when the child did not end in an orderly way.
struct Outcome {
    bool ok = false;
    std::string message;  // what() of the failure
};

// Runs `prepare` and then the safe write of `bytes` to `target` in a child.
Outcome writeInChild(const fs::path& target, const std::string& bytes,
                     const std::function<void()>& prepare = [] {}) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {false, "no pipe"};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        // Runs after the fork, so a umask, a resource limit, an ignored signal or a dropped
        // identity ends with the child and the next case starts clean.
        prepare();
        std::string message;
        int status = 0;
        try {
            exportx::writeFileSafely(target.string(), bytes);
        } catch (const exportx::FileWriteError& e) {
            // The refusal the tests look for: its text goes to the parent and status 1 marks it as
            // reported.
            message = e.what();
            status = 1;
        }
        // On success the message is empty and writing zero bytes returns 0, so the status stays 0.
        // Status 2 means the report itself was lost. The child leaves by _exit, so it runs none of
        // the exit handlers it inherited from the test program.
        if (::write(pipeFds[1], message.data(), message.size()) < 0) status = 2;
        ::_exit(status);
    }
    ::close(pipeFds[1]);
    // The parent has closed its own writing end, so the loop ends when the child's copy closes at
    // exit. Reading comes before waiting: a child blocked on a full pipe would never exit.
    std::string message;
    char buf[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) message.append(buf, std::size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Statuses 0 and 1 are the orderly ends. A signal, status 2, or 3 from becomeNobody is told
    // apart from a refused write, so it cannot pass for the expected message.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return {false, "child died: " + message};
    return {WEXITSTATUS(status) == 0, message};
}

// Root writes anywhere its permission bits allow; a child that must meet a
// refusal gives them up first.
void becomeNobody() {
    // A run that is not root is already subject to permission bits and keeps its own identity.
    if (::geteuid() != 0) return;
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    // The group goes first: once the user id is given up, the process may no longer change its
    // group. If either step fails the child stops with 3 rather than trying the write as root.
    if (::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
}

// The whole line expected from the writer, path included, so a test fails if either the file or
// the reason is wrong.
std::string message(const fs::path& target, const std::string& reason) {
    return "Не удалось записать файл \"" + target.string() + "\": " + reason;
}

class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep simultaneous runs and different cases in separate
        // folders.
        dir_ = fs::temp_directory_path() /
               ("safe_file_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        target_ = dir_ / "ТЕОРИЯ.pdf";
    }
    void TearDown() override {
        // A case may leave the folder at 0555, where an owner who is not root could not delete the
        // entries, so the owner's rights come back before the removal.
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
    }
    // Everything in the folder but `keep`: a leftover new file shows here.
    int entriesOtherThan(std::initializer_list<fs::path> keep) const {
        // Paths are compared as written, so the ones in `keep` must be built from dir_, as the
        // iterator's are. Folders and pipes count as well as files.
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir_)) {
            bool kept = false;
            for (const auto& k : keep) kept = kept || e.path() == k;
            if (!kept) ++n;
        }
        return n;
    }

    fs::path dir_, target_;
    // The old text is 200016 bytes and the new one 300016, both above the 100000-byte limit used
    // below. The different endings show that a file is whole, not merely begun.
    const std::string old_ = std::string(200000, 'o') + "the old document";
    const std::string new_ = std::string(300000, 'n') + "the new document";
};

TEST_F(SafeFileTest, GoodWrite_ReplacesTheOldFileWholeAndKeepsItsPermissions) {
    writeAll(target_, old_);
    // 0640 is not what a new file gets under the common umask 022 (0644), so finding it afterwards
    // shows it was carried over from the old file.
    fs::permissions(target_, fs::perms(0640));
    const Outcome o = writeInChild(target_, new_);
    ASSERT_TRUE(o.ok) << o.message;
    EXPECT_EQ(readAll(target_), new_);
    EXPECT_EQ(fs::status(target_).permissions(), fs::perms(0640));
    EXPECT_EQ(entriesOtherThan({target_}), 0);
}

TEST_F(SafeFileTest, NewFile_GetsTheUmasksPermissionsNotThoseOfATemporaryFile) {
    for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(0)}) {
        SCOPED_TRACE(mask);
        // Each mask needs a target that does not exist, since a replaced file keeps its earlier
        // permissions. The expected modes are 0644 for 022, 0640 for 027 and 0666 for 0.
        fs::remove(target_);
        const Outcome o = writeInChild(target_, new_, [mask] { ::umask(mask); });
        ASSERT_TRUE(o.ok) << o.message;
        EXPECT_EQ(fs::status(target_).permissions(), fs::perms(0666 & ~mask));
    }
}

TEST_F(SafeFileTest, LinkAtTheTarget_IsReplacedNeverWrittenThrough) {
    const fs::path victim = dir_ / "someone else's file";
    writeAll(victim, old_);
    fs::create_symlink(victim, target_);
    const Outcome o = writeInChild(target_, new_);
    ASSERT_TRUE(o.ok) << o.message;
    EXPECT_EQ(readAll(victim), old_);
    // is_symlink looks at the entry itself, while readAll would follow a link; both checks are
    // needed to show that a regular file took the link's place.
    EXPECT_FALSE(fs::is_symlink(target_));
    EXPECT_EQ(readAll(target_), new_);
}

TEST_F(SafeFileTest, FailedWrite_LeavesTheOldFileByteForByteAndNoNewFile) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& dir)> prepare;
        std::string reason;
    };
    const Case cases[] = {
        {"a file-size limit below the new file",
         [](const fs::path&) {
             // Passing the limit raises SIGXFSZ, which by default kills the process. With the
             // signal ignored the write fails with EFBIG instead, and the writer can report it.
             std::signal(SIGXFSZ, SIG_IGN);
             const rlimit limit{100000, 100000};
             ::setrlimit(RLIMIT_FSIZE, &limit);
         },
         "файл слишком велик"},
        {"a folder that cannot be written",
         [](const fs::path& dir) {
             // The mode changes while the child still owns the folder; after becomeNobody a child
             // started as root could not change it.
             fs::permissions(dir, fs::perms(0555));
             becomeNobody();
         },
         "нет доступа"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Folder and file start open to everyone, so in the second case the refusal comes from the
        // 0555 set in the child and not from the old file's own mode.
        fs::permissions(dir_, fs::perms(0777));
        writeAll(target_, old_);
        fs::permissions(target_, fs::perms(0666));
        const fs::path dir = dir_;
        const Outcome o = writeInChild(target_, new_, [&] { c.prepare(dir); });
        // Unlike the child's limits, a mode set on the folder outlives the child, so the parent
        // undoes it before looking inside and before the next case.
        fs::permissions(dir_, fs::perms::owner_all);
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.message, message(target_, c.reason));
        EXPECT_EQ(readAll(target_), old_);
        EXPECT_EQ(entriesOtherThan({target_}), 0);
    }
}

TEST_F(SafeFileTest, TargetThatIsNoRegularFile_IsRefusedAndLeftAlone) {
    const fs::path folder = dir_ / "folder.pdf";
    fs::create_directory(folder);
    // Shows that the folder was not emptied or swapped for another one of the same name.
    writeAll(folder / "inside", old_);
    const fs::path fifo = dir_ / "fifo.pdf";
    // Nothing reads from this pipe, so a plain blocking open for writing would hang the child, and
    // the parent with it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& target : {folder, fifo}) {
        SCOPED_TRACE(target.string());
        const Outcome o = writeInChild(target, new_);
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.message, message(target, "это не обычный файл"));
    }
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(readAll(folder / "inside"), old_);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(entriesOtherThan({folder, fifo}), 0);
}

TEST_F(SafeFileTest, MissingFolder_IsNamedAsSuch) {
    const fs::path target = dir_ / "нет такой папки" / "x.pdf";
    const Outcome o = writeInChild(target, new_);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.message, message(target, "папка не найдена"));
    // The missing folder would be counted too, so this also shows that the writer did not create
    // it.
    EXPECT_EQ(entriesOtherThan({}), 0);
}

// Where the file system cannot make unnamed files, the new file is a named
// draft of a short name: the same guarantees, and the draft goes with the
// failure, with the rename, or with the next write there.
TEST_F(SafeFileTest, WithoutUnnamedFiles_ANamedDraftKeepsTheSameGuarantees) {
    const auto namedDrafts = [] { exportx::writeAsWithoutUnnamedFiles(true); };
    writeAll(target_, old_);
    {
        // The switch is on only while the SafeFile is constructed. The object keeps its named
        // draft after the switch goes off, and the rest of this process writes in the default way.
        exportx::writeAsWithoutUnnamedFiles(true);
        exportx::SafeFile file(target_.string());
        exportx::writeAsWithoutUnnamedFiles(false);
        file.write(new_);
        const fs::path draft = file.newPath();
        EXPECT_EQ(draft.parent_path(), dir_);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the name begins with the prefix.
        EXPECT_EQ(draft.filename().string().rfind(exportx::kDraftPrefix, 0), 0u) << draft;
        EXPECT_LT(draft.filename().string().size(), 40u);
        EXPECT_EQ(entriesOtherThan({target_, draft}), 0);
        file.commit();
    }
    EXPECT_EQ(readAll(target_), new_);
    EXPECT_EQ(entriesOtherThan({target_}), 0);

    writeAll(target_, old_);
    // Here the switch is set inside the child, so it needs no turning back.
    const Outcome limited = writeInChild(target_, new_, [&] {
        namedDrafts();
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100000, 100000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_FALSE(limited.ok);
    EXPECT_EQ(limited.message, message(target_, "файл слишком велик"));
    EXPECT_EQ(readAll(target_), old_);
    EXPECT_EQ(entriesOtherThan({target_}), 0);

    // 255 bytes is the usual Linux limit for one name, so a draft named by adding to the target's
    // name could not be created.
    const fs::path longest = dir_ / std::string(255, 'x');
    for (const bool replacing : {false, true}) {
        // Puts the old text back, so the second pass cannot succeed merely on what the first one
        // left.
        if (replacing) writeAll(longest, old_);
        const Outcome o = writeInChild(longest, new_, namedDrafts);
        ASSERT_TRUE(o.ok) << o.message;
        EXPECT_EQ(readAll(longest), new_);
    }
    EXPECT_EQ(entriesOtherThan({target_, longest}), 0);
}

TEST(WriteFailureReason, CommonCasesInRussianOthersInTheSystemsWords) {
    // Several codes share one sentence. ECHRNG stands for the codes without a sentence of their
    // own, where the system's text is expected.
    const std::pair<int, std::string> cases[] = {
        {ENOSPC, "нет места на диске"}, {EDQUOT, "нет места на диске"},
        {EACCES, "нет доступа"},        {EPERM, "нет доступа"},
        {EROFS, "диск только для чтения"}, {EFBIG, "файл слишком велик"},
        {ENOENT, "папка не найдена"},   {ENOTDIR, "папка не найдена"},
        {EISDIR, "это не обычный файл"},
        {ENAMETOOLONG, "слишком длинное имя файла"},
        {EBADF, "файл закрыт или не открыт для записи"},
        {EIO, "ошибка ввода-вывода"},
        {ELOOP, "слишком много символических ссылок в пути"},
        {EMFILE, "открыто слишком много файлов"}, {ENFILE, "открыто слишком много файлов"},
        {ETXTBSY, "файл занят"},        {EXDEV, "файлы на разных дисках"},
        {ESTALE, "файл на сетевом диске больше недоступен"},
        {ECHRNG, std::strerror(ECHRNG)},
    };
    for (const auto& [err, reason] : cases) EXPECT_EQ(exportx::writeFailureReason(err), reason) << err;
}

// While the bytes go in, the folder shows nothing new: a process killed
// then leaves no trace, and the file appears whole or not at all.
TEST_F(SafeFileTest, WhileWriting_TheNewFileHasNoNameInTheFolder) {
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing a file" : "a new file");
        fs::remove(target_);
        if (replacing) writeAll(target_, old_);
        // Written in this process, not in a child, because the folder has to be examined between
        // write and commit.
        exportx::SafeFile file(target_.string());
        file.write(new_);
        // A writer that insists on a path of its own gets one that opens
        // the same unnamed file.
        std::ofstream(file.newPath(), std::ios::binary | std::ios::app) << "+";
        // The extra stream is already closed here, so both writes are done and the folder still
        // lists only the file that was there before, if any.
        EXPECT_EQ(entriesOtherThan({target_}), 0);
        if (replacing) EXPECT_EQ(readAll(target_), old_);
        else EXPECT_FALSE(fs::exists(target_));
        file.commit();
        // The "+" follows the 300016 bytes of new_, which shows that the path led to the same file
        // and that commit published both writes.
        EXPECT_EQ(readAll(target_), new_ + "+");
        EXPECT_EQ(entriesOtherThan({target_}), 0);
    }
}

// Any name the folder takes can be written, new or in place of a file:
// the draft's own name never adds to it.
TEST_F(SafeFileTest, LongestNamesTheFolderTakes_AreWritten) {
    std::string cyrillic;
    while (cyrillic.size() < 254) cyrillic += "Я";  // two bytes each
    // Lengths count bytes: the Cyrillic name is 127 letters of two bytes plus "d", 255 in all,
    // just as long as the third name.
    const std::string names[] = {std::string(248, 'a'), std::string(251, 'b'), std::string(255, 'c'),
                                 cyrillic + "d"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        const fs::path target = dir_ / name;
        for (const bool replacing : {false, true}) {
            if (replacing) writeAll(target, old_);
            const Outcome o = writeInChild(target, new_);
            ASSERT_TRUE(o.ok) << o.message;
            EXPECT_EQ(readAll(target), new_);
        }
        EXPECT_EQ(entriesOtherThan({target}), 0);
        fs::remove(target);
    }
}

// Drafts of this writer's naming that a killed process or one gone for a day
// left behind go with the next write in their folder; a live writer's draft
// and the user's own files stay.
TEST_F(SafeFileTest, LeftDrafts_AreRemovedByTheNextWriteThere) {
    // A child that has exited and been waited for leaves a process number that was real and is no
    // longer running. Without the wait it would linger as a zombie and still seem to exist.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // A process number means something only within one boot of one machine, so draft names carry
    // the first eight characters of the boot id before it.
    std::string boot;
    std::getline(std::ifstream("/proc/sys/kernel/random/boot_id"), boot);
    boot = boot.substr(0, 8);
    const std::string prefix = exportx::kDraftPrefix;
    const fs::path dead = dir_ / (prefix + boot + "-" + std::to_string(gone) + "-aaaaaa");
    const fs::path dayOld = dir_ / (prefix + "othermachine-1-bbbbbb");
    // Has the same form as `dead`, but names this test process, which is still running while the
    // child writes.
    const fs::path live = dir_ / (prefix + boot + "-" + std::to_string(::getpid()) + "-cccccc");
    const fs::path recentElsewhere = dir_ / (prefix + "othermachine-1-dddddd");
    const fs::path users = dir_ / ".terba-draftsman notes";
    for (const fs::path& p : {dead, dayOld, live, recentElsewhere, users}) writeAll(p, "draft");
    // Drafts from another boot cannot be judged by process number, so age decides: 25 hours is
    // past the day, while recentElsewhere keeps its fresh time and stays.
    fs::last_write_time(dayOld, fs::file_time_type::clock::now() - std::chrono::hours(25));
    // Made just as old, so that only its name can be what spares it.
    fs::last_write_time(users, fs::file_time_type::clock::now() - std::chrono::hours(25));
    writeAll(target_, old_);

    const Outcome o = writeInChild(target_, new_);
    ASSERT_TRUE(o.ok) << o.message;
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_FALSE(fs::exists(dayOld));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(recentElsewhere));
    EXPECT_TRUE(fs::exists(users));
    EXPECT_EQ(readAll(target_), new_);
}

}  // namespace
