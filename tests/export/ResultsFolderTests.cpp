// Where the window's workbooks and reports go, each case in a child with a
// home of its own (and, where the home must refuse even root, as nobody):
// the usual Documents/TERBA, and every fallback when it cannot be used, with
// the sentence that names the place.
#include "ResultsFolder.h"
#include "export/SafeFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Written {
    std::string path, notice, failure, usual;
    bool ok = false;
};

std::string field(std::string& rest) {
    const auto end = rest.find('\n');
    std::string value = rest.substr(0, end);
    rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
    return value;
}

// One workbook-like file written in a child after `prepare`.
Written writeInChild(const std::function<void()>& prepare) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        prepare();
        QString failure;
        const QString path = ui::writeNewResultFile(
            QStringLiteral("Результаты расчета 2027-01-02 03-04-05"), QStringLiteral(".xlsx"),
            [](const std::string& draft) { exportx::writeFileSafely(draft, "workbook"); }, &failure);
        const std::string out = path.toStdString() + "\n" + ui::elsewhereNotice(path).toStdString() + "\n" +
                                failure.toStdString() + "\n" + ui::usualResultsFolder().toStdString() + "\n";
        const bool sent = ::write(fds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
        ::_exit(sent ? 0 : 2);
    }
    ::close(fds[1]);
    std::string out;
    char buf[1024];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Written w;
    w.path = field(out);
    w.notice = field(out);
    w.failure = field(out);
    w.usual = field(out);
    w.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return w;
}

void becomeNobody() {
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    if (::geteuid() == 0 && (::setgid(gid) != 0 || ::setuid(uid) != 0)) ::_exit(3);
}

std::string notice(const fs::path& file, const fs::path& usual) {
    return "Файл записан в \"" + file.string() + "\", потому что в папку \"" + usual.string() +
           "\" записать нельзя.";
}

class ResultsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() /
                ("results_folder_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base_);
        fs::create_directories(home());
        fs::create_directories(tmp());
        fs::create_directories(config());
        // Open to a child that gives up root.
        fs::permissions(base_, fs::perms(0755));
        fs::permissions(tmp(), fs::perms(0777));
    }
    void TearDown() override {
        fs::permissions(home(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(base_);
    }
    fs::path home() const { return base_ / "home"; }
    fs::path tmp() const { return base_ / "tmp"; }
    fs::path config() const { return base_ / "config"; }
    fs::path usual() const { return home() / "Documents" / "TERBA"; }
    // The child's environment: this case's home, settings and temporary folder.
    std::function<void()> environment(std::function<void()> more = [] {}) const {
        const fs::path h = home(), t = tmp(), c = config();
        return [h, t, c, more] {
            ::setenv("HOME", h.c_str(), 1);
            ::setenv("TMPDIR", t.c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", c.c_str(), 1);
            ::unsetenv("XDG_DATA_HOME");
            ::unsetenv("XDG_DOCUMENTS_DIR");
            more();
        };
    }
    static void plainFile(const fs::path& p) { std::ofstream(p) << "not a folder"; }

    fs::path base_;
};

TEST_F(ResultsFolder, UsualFolder_TakesTheFileWithoutAWord) {
    const Written w = writeInChild(environment());
    ASSERT_TRUE(w.ok) << w.failure;
    EXPECT_EQ(fs::path(w.path).parent_path(), usual());
    EXPECT_EQ(w.notice, "");
    std::string bytes;
    std::getline(std::ifstream(w.path), bytes);
    EXPECT_EQ(bytes, "workbook");
    EXPECT_EQ(fs::status(w.path).permissions() & fs::perms(0777), fs::perms(0644));
}

// Every way the usual folder is out of use, and where the file goes then:
// folders that outlive a restart first, the temporary folder last.
TEST_F(ResultsFolder, UnusableDocuments_FallBackAndSaySo) {
    const fs::path data = home() / ".local" / "share" / "terba";
    struct Case {
        const char* what;
        std::function<void(const fs::path& home, const fs::path& config)> prepare;
        std::function<void()> inChild;  // after the environment is set
        fs::path expected;
        fs::path usual;  // the folder the sentence names
    };
    const fs::path elsewhere = base_ / "data elsewhere";
    const Case cases[] = {
        {"Documents is a file", [](const fs::path& h, const fs::path&) { plainFile(h / "Documents"); }, [] {},
         data, usual()},
        {"TERBA is a file",
         [](const fs::path& h, const fs::path&) {
             fs::create_directories(h / "Documents");
             plainFile(h / "Documents" / "TERBA");
         },
         [] {}, data, usual()},
        {"the desktop's documents folder is a file",
         [](const fs::path& h, const fs::path& c) {
             plainFile(h / "papers");
             std::ofstream(c / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/papers\"\n";
         },
         [h = home()] { ::setenv("XDG_DOCUMENTS_DIR", (h / "papers").c_str(), 1); }, data,
         home() / "papers" / "TERBA"},
        {"XDG_DATA_HOME names the data folder",
         [](const fs::path& h, const fs::path&) { plainFile(h / "Documents"); },
         [elsewhere] { ::setenv("XDG_DATA_HOME", elsewhere.c_str(), 1); }, elsewhere / "terba", usual()},
        {"no data folder either: the home itself",
         [](const fs::path& h, const fs::path&) {
             plainFile(h / "Documents");
             plainFile(h / ".local");
         },
         [] {}, home(), usual()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home());
        fs::remove_all(config());
        fs::create_directories(home());
        fs::create_directories(config());
        c.prepare(home(), config());
        const Written w = writeInChild(environment(c.inChild));
        ASSERT_TRUE(w.ok) << w.failure;
        EXPECT_EQ(fs::path(w.path).parent_path(), c.expected);
        EXPECT_EQ(w.notice, notice(w.path, c.usual));
        EXPECT_EQ(QUrl::fromLocalFile(QString::fromStdString(w.path)).toLocalFile().toStdString(), w.path);
        fs::remove_all(elsewhere);
    }
}

// A home even root cannot write (the child gives up root): nothing there
// takes the file, so the temporary folder does, and the user is told.
TEST_F(ResultsFolder, ReadOnlyHome_LeavesTheTemporaryFolder) {
    fs::permissions(home(), fs::perms(0555));
    const Written w = writeInChild(environment(becomeNobody));
    ASSERT_TRUE(w.ok) << w.failure;
    EXPECT_EQ(fs::path(w.path).parent_path(), tmp());
    EXPECT_EQ(w.notice, notice(w.path, usual()));
    EXPECT_FALSE(fs::exists(home() / "Documents"));
}

// Without HOME the home is the one the system records for the user, never
// the root of the file system, and the file's address names no host.
TEST_F(ResultsFolder, NoHome_IsFoundInTheSystemsRecords) {
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const fs::path recorded = nobody->pw_dir;
    const Written w = writeInChild(environment([] {
        becomeNobody();
        ::unsetenv("HOME");
    }));
    ASSERT_TRUE(w.ok) << w.failure;
    EXPECT_EQ(w.usual, (recorded / "Documents" / "TERBA").string());
    if (fs::path(w.path).parent_path() == tmp()) {
        EXPECT_EQ(w.notice, notice(w.path, recorded / "Documents" / "TERBA"));
    } else {
        EXPECT_EQ(fs::path(w.path).parent_path(), recorded / "Documents" / "TERBA");
    }
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(w.path));
    EXPECT_TRUE(url.host().isEmpty()) << url.toString().toStdString();
    EXPECT_EQ(url.toLocalFile().toStdString(), w.path);
}

}  // namespace
