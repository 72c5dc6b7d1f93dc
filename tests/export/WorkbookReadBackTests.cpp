// The finished workbook read back before it is kept: the XML check, the
// archive check on real and on broken archives, and the whole writer with a
// full disk under its scratch files and under the target.
#include "export/SafeFile.h"
#include "export/Workbook.h"
#include "export/WorkbookReadBack.h"

#include <gtest/gtest.h>

#include <unzip.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <dlfcn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace exportx;

namespace {

const std::string kSheetPart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<sheetData><row r=\"1\"><c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c><c r=\"B1\" s='2'/></row>"
    "<!-- a note --><row r=\"2\"><c r=\"A2\"><v>6.125</v></c></row></sheetData>"
    "<pageMargins left=\"0.7\" right=\"0.7\"/></worksheet>\n";

TEST(WellFormedXml, AWholePartPasses_EveryCutOfItFails) {
    EXPECT_TRUE(wellFormedXml(kSheetPart));
    // The last byte is a line end, which may go without harm.
    for (std::size_t n = 0; n + 1 < kSheetPart.size(); ++n)
        EXPECT_FALSE(wellFormedXml(std::string_view(kSheetPart).substr(0, n))) << "cut at " << n;
}

TEST(WellFormedXml, BrokenStructure_Fails) {
    const char* broken[] = {
        "<a><b></a></b>",           // crossed
        "<a></a><b></b>",           // two roots
        "<a></a>text",              // text after the root
        "<a x=1></a>",              // unquoted attribute
        "<a x=\"1></a>",            // unclosed quote
        "<a><![CDATA[x</a>",        // unclosed section
        "<a><!-- x </a>",           // unclosed comment
        "",                         // nothing
        "<?xml version=\"1.0\"?>",  // a prolog only
    };
    for (const char* xml : broken) EXPECT_FALSE(wellFormedXml(xml)) << xml;
    EXPECT_TRUE(wellFormedXml("<a x='1' y=\"2\"><![CDATA[<b>]]>t<c/></a>"));
}

TEST(SheetCells, CountsCellElementsOnly) {
    EXPECT_EQ(sheetCells(kSheetPart), 3);
    EXPECT_EQ(sheetCells("<cols><col min=\"1\"/></cols>"), 0);
}

std::map<std::string, std::string> entriesOf(const fs::path& book) {
    std::map<std::string, std::string> entries;
    unzFile zip = unzOpen64(book.c_str());
    if (!zip) return entries;
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info{};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        unzOpenCurrentFile(zip);
        std::string bytes;
        char buf[4096];
        for (int n; (n = unzReadCurrentFile(zip, buf, sizeof buf)) > 0;) bytes.append(buf, std::size_t(n));
        unzCloseCurrentFile(zip);
        entries[name] = bytes;
    }
    unzClose(zip);
    return entries;
}

// An archive of `entries` whose checksums all agree with what they hold.
void zipUp(const fs::path& book, const std::map<std::string, std::string>& entries) {
    zipFile zip = zipOpen(book.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, bytes] : entries) {
        ASSERT_EQ(zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

study::StudyResult someResults() {
    study::StudyResult r;
    for (int v = 1; v <= 15; ++v) {
        r.P0[v] = 6 + v / 7.0;
        r.T0[v] = 400;
        r.KPDt[v] = 0.35 + v / 1000.0;
    }
    return r;
}

class WorkbookFault : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("readback_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        good_ = dir_ / "good.xlsx";
        writeWorkbook(good_.string(), someResults(), 15, 1, 1);
        cells_ = sheetCells(entriesOf(good_).at("xl/worksheets/sheet1.xml"));
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_, good_;
    int cells_ = 0;
};

TEST_F(WorkbookFault, AWrittenWorkbook_ReadsBackWhole) {
    // The values: 14 headers, the title, two labels and 15 rows of the
    // variant number and its 13 values; the formatted empty cells of the
    // block come on top.
    const std::string sheet = entriesOf(good_).at("xl/worksheets/sheet1.xml");
    int values = 0;
    for (auto at = sheet.find("<v>"); at != std::string::npos; at = sheet.find("<v>", at + 1)) ++values;
    EXPECT_EQ(values, 14 + 1 + 2 + 15 * (1 + 13));
    EXPECT_GT(cells_, values);
    EXPECT_EQ(workbookFault(good_.string(), cells_), std::nullopt);
    EXPECT_EQ(workbookFault(good_.string(), cells_ + 1), "книга записана не полностью");
}

// A sheet part cut short before it was packed: every checksum agrees, only
// the part itself shows it. Likewise a part missing, and an archive cut.
TEST_F(WorkbookFault, BrokenArchives_AreFound) {
    const auto entries = entriesOf(good_);
    auto cutSheet = entries;
    std::string& sheet = cutSheet.at("xl/worksheets/sheet1.xml");
    sheet.resize(sheet.size() / 2);
    auto noWorkbookPart = entries;
    noWorkbookPart.erase("xl/workbook.xml");
    auto cutStyles = entries;
    cutStyles.at("xl/styles.xml").resize(100);

    const std::pair<const char*, std::map<std::string, std::string>> cases[] = {
        {"sheet cut before packing", cutSheet},
        {"workbook part missing", noWorkbookPart},
        {"styles cut", cutStyles},
    };
    const fs::path book = dir_ / "broken.xlsx";
    zipUp(book, entries);
    ASSERT_EQ(workbookFault(book.string(), cells_), std::nullopt) << "the repacked archive itself is whole";
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        fs::remove(book);
        zipUp(book, content);
        EXPECT_EQ(workbookFault(book.string(), cells_), "книга записана не полностью");
    }
    const std::string bytes = readAll(good_);
    for (const std::size_t keep : {std::size_t{0}, std::size_t{100}, bytes.size() / 2, bytes.size() - 10}) {
        SCOPED_TRACE(keep);
        std::ofstream(book, std::ios::binary | std::ios::trunc) << bytes.substr(0, keep);
        EXPECT_NE(workbookFault(book.string(), cells_), std::nullopt);
    }
}

}  // namespace

// The library's maker of scratch files, which the program defines anew.
extern "C" FILE* lxw_tmpfile(char* tmpdir);

namespace {

// The library reaches the program's own maker of scratch files (through the
// dynamic linker, as the library calls it), and a scratch file made there
// has no name in its folder.
TEST_F(WorkbookFault, ScratchFiles_AreUnnamedFilesOfTheTargetsFolder) {
    EXPECT_EQ(::dlsym(RTLD_DEFAULT, "lxw_tmpfile"), reinterpret_cast<void*>(&lxw_tmpfile));
    const fs::path folder = dir_ / "scratch";
    fs::create_directory(folder);
    std::string name = folder.string();
    FILE* scratch = lxw_tmpfile(name.data());
    ASSERT_NE(scratch, nullptr);
    EXPECT_EQ(std::fputs("part", scratch) >= 0, true);
    EXPECT_TRUE(fs::is_empty(folder));
    std::rewind(scratch);
    char back[8] = {};
    EXPECT_EQ(std::fread(back, 1, 4, scratch), 4u);
    EXPECT_STREQ(back, "part");
    std::fclose(scratch);
    EXPECT_TRUE(fs::is_empty(folder));
}

// A tmpfs of `kilobytes` mounted on `dir` for the life of the object; it
// may not be possible (no privilege), which the test then reports as skipped.
class TinyDisk {
public:
    TinyDisk(const fs::path& dir, int kilobytes) : dir_(dir) {
        fs::create_directories(dir_);
        const std::string size = "size=" + std::to_string(kilobytes) + "k";
        mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) == 0;
    }
    ~TinyDisk() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;
    bool mounted() const { return mounted_; }

private:
    fs::path dir_;
    bool mounted_ = false;
};

struct Outcome {
    bool ok = false;
    std::string message;  // what() of the failure
    std::string standardError;
};

// The workbook written to `target` in a child whose TMPDIR is `tmpdir`,
// with its standard error caught.
Outcome writeInChild(const fs::path& target, const fs::path& tmpdir) {
    int message[2], standardError[2];
    if (::pipe(message) != 0 || ::pipe(standardError) != 0) return {false, "no pipe", {}};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(message[0]);
        ::close(standardError[0]);
        ::dup2(standardError[1], STDERR_FILENO);
        ::setenv("TMPDIR", tmpdir.c_str(), 1);
        std::string what;
        int status = 0;
        try {
            writeWorkbook(target.string(), someResults(), 15, 1, 1);
        } catch (const WorkbookError& e) {
            what = e.what();
            status = 1;
        }
        if (::write(message[1], what.data(), what.size()) < 0) status = 2;
        ::_exit(status);
    }
    ::close(message[1]);
    ::close(standardError[1]);
    auto drain = [](int fd) {
        std::string text;
        char buf[512];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
        ::close(fd);
        return text;
    };
    Outcome o;
    o.message = drain(message[0]);
    o.standardError = drain(standardError[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return {false, "child died: " + o.message, o.standardError};
    o.ok = WEXITSTATUS(status) == 0;
    return o;
}

// A full temporary folder is no concern of the workbook: its scratch files
// lie beside it, and what is kept reads back whole.
TEST_F(WorkbookFault, FullTemporaryFolder_StillGivesAWholeWorkbook) {
    const TinyDisk full(dir_ / "tmp", 4);
    if (!full.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    std::ofstream(dir_ / "tmp" / "filler") << std::string(8192, 'x');  // whatever fits
    const fs::path target = dir_ / "book.xlsx";
    fs::copy_file(good_, target);
    const Outcome o = writeInChild(target, dir_ / "tmp");
    ASSERT_TRUE(o.ok) << o.message;
    EXPECT_EQ(workbookFault(target.string(), cells_), std::nullopt);
    EXPECT_EQ(o.standardError, "");
}

// The target's own disk nearly full, at every size from nothing to enough:
// either the usual line with the old workbook kept byte for byte and nothing
// else left, or a workbook that reads back whole. Never a word of the
// library's on standard error.
TEST_F(WorkbookFault, FullDiskUnderTheTarget_FailsWithTheUsualLineOrWritesItWhole) {
    const std::string old = readAll(good_);
    int failures = 0, successes = 0;
    // The old workbook takes two pages of the disk; the rest is free.
    for (int kilobytes = 12; kilobytes <= 56; kilobytes += 4) {
        SCOPED_TRACE(kilobytes);
        const fs::path folder = dir_ / ("disk" + std::to_string(kilobytes));
        const TinyDisk disk(folder, kilobytes);
        if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
        const fs::path target = folder / "Книга.xlsx";
        std::ofstream(target, std::ios::binary) << old;
        ASSERT_TRUE(readAll(target) == old) << "the old workbook does not fit";
        const Outcome o = writeInChild(target, dir_);
        EXPECT_EQ(o.standardError, "");
        if (o.ok) {
            ++successes;
            EXPECT_EQ(workbookFault(target.string(), cells_), std::nullopt);
        } else {
            ++failures;
            EXPECT_EQ(o.message.rfind("Не удалось записать файл \"" + target.string() + "\": ", 0), 0u)
                << o.message;
            EXPECT_TRUE(readAll(target) == old) << "the old workbook was touched";
        }
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path() != target) left.push_back(e.path().filename().string());
        EXPECT_TRUE(left.empty()) << left.front();
    }
    // The sizes reach from too little to enough.
    EXPECT_GT(failures, 0);
    EXPECT_GT(successes, 0);
}

}  // namespace
