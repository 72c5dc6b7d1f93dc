/*
 * Turns the command line into a list of report files, checks them one by one and gathers a row for
 * each under a header row. The same rows go first to the terminal and then to the workbook. With a
 * key folder given, the map from student to code is read before the first report and handed to
 * each check. A report that fails to read becomes a row with its reason and does not stop the
 * others.
 */
#include "AssignCommands.h"

#include "KeyBook.h"
#include "ReportCheck.h"
#include "ReportReader.h"

#include "export/Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <regex>

namespace assign {

namespace {

struct CheckOptions {
    // Empty without --key; checkReport then gets no map of names and codes.
    std::optional<std::string> key;
    std::vector<std::string> reports;
};

CheckOptions parseCheck(const std::vector<std::string>& args) {
    CheckOptions o;
    std::vector<std::string> named;
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (args[k] == "--key") {
            // Tested before ++k steps onto the folder, so a closing --key is a usage error and not
            // a read past the end.
            if (k + 1 >= args.size()) throw Usage("для --key нужна папка заданий");
            o.key = args[++k];
        } else if (args[k].rfind("--", 0) == 0) {
            throw Usage("неизвестный параметр " + args[k]);
        } else {
            named.push_back(args[k]);
        }
    }
    if (named.empty()) throw Usage("нужен отчёт или папка отчётов");
    // A folder stands for its .pdf files, in the order of their names.
    for (const std::string& n : named) {
        const QFileInfo info(QString::fromStdString(n));
        // Whatever is not a folder is kept as typed, whether it exists or not, and is opened later
        // by the check.
        if (!info.isDir()) {
            o.reports.push_back(n);
            continue;
        }
        const QStringList files = QDir(info.filePath()).entryList({QStringLiteral("*.pdf"), QStringLiteral("*.PDF")},
                                                                  QDir::Files, QDir::Name);
        for (const QString& f : files) o.reports.push_back(QDir(info.filePath()).filePath(f).toStdString());
    }
    // Reached when the arguments are all folders and none holds a .pdf file.
    if (o.reports.empty()) throw Usage("в указанных папках нет отчётов (.pdf)");
    return o;
}

std::string unescaped(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
            out += s[i] == 'n' ? '\n' : s[i];
        } else {
            out += s[i];
        }
    }
    return out;
}

// Student → code, from the assignments.json that make wrote.
std::map<std::string, std::string> readKey(const std::string& folder) {
    const std::string path = folder + "/assignments.json";
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        throw terba::Failure("не удалось прочитать ключ \"" + path + "\": " + f.errorString().toStdString());
    const std::string text = f.readAll().toStdString();
    // Matches the exact spacing and the order of name and code that assignmentsJson writes, so the
    // two must change together. The name group steps over escaped pairs, so a quote inside a name
    // does not end it.
    static const std::regex entry(R"re(\{"name": "((?:[^"\\]|\\.)*)", "code": "([^"]*)")re");
    std::map<std::string, std::string> key;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it)
        key[unescaped((*it)[1].str())] = (*it)[2].str();
    if (key.empty()) throw terba::Failure("в \"" + path + "\" нет ни одного задания");
    return key;
}

std::size_t width(const std::string& s) {
    std::size_t n = 0;
    // Counts the bytes that do not continue a UTF-8 character, which gives characters: «Отчёт» is
    // 10 bytes and 5 characters.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The differences of one report in one cell. A spreadsheet's cell holds at
// most 32767 characters, and a report far from its assignment differs in
// thousands of numbers: the list stops short of that and counts the rest.
std::string differencesText(const std::vector<std::string>& differences) {
    constexpr std::size_t kCellCharacters = 32767, kRoomForTheRest = 64;
    std::string what;
    std::size_t characters = 0, k = 0;
    for (; k < differences.size(); ++k) {
        // Two more for the "; " between entries. The first entry has none, so the count errs on
        // the high side.
        const std::size_t more = width(differences[k]) + 2;
        if (characters + more > kCellCharacters - kRoomForTheRest) break;
        what += (what.empty() ? "" : "; ") + differences[k];
        characters += more;
    }
    // The closing words take 27 characters and the number at most 20, which fits the 64 kept free.
    if (k < differences.size()) what += "; не показано расхождений: " + std::to_string(differences.size() - k);
    return what;
}

void printTable(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows)
        for (std::size_t c = 0; c + 1 < row.size(); ++c) {
            if (widths.size() <= c) widths.push_back(0);
            widths[c] = std::max(widths[c], width(row[c]));
        }
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            // Padded by hand, since printf pads by bytes and would misalign Cyrillic. The
            // difference cannot go below zero: widths holds the maximum over the same cells. A
            // 7-character cell in a column of 11 gets 4 + 2 blanks.
            if (c + 1 < row.size()) line += std::string(widths[c] - width(row[c]) + 2, ' ');
        }
        std::printf("%s\n", line.c_str());
    }
}

}  // namespace

int checkCommand(const std::vector<std::string>& args) {
    const CheckOptions o = parseCheck(args);
    std::optional<std::map<std::string, std::string>> key;
    if (o.key) key = readKey(*o.key);
    std::vector<std::vector<std::string>> rows{
        {"Отчёт", "Студент", "Код задания", "Входные данные", "Числа", "Что отличается"}};
    int failed = 0;
    for (const std::string& file : o.reports) {
        // Made outside the try, so that a report that throws still has an outcome to put its
        // reason into.
        CheckOutcome c;
        try {
            c = checkReport(readReport(file), key);
        } catch (const terba::Failure& e) {
            c.differences.push_back(e.what());
        }
        const std::string what = differencesText(c.differences);
        rows.push_back({QFileInfo(QString::fromStdString(file)).fileName().toStdString(), c.student,
                        c.code.empty() ? "—" : c.code, c.inputsRight ? "задания" : "не задания",
                        c.numbersRight ? "верны" : "не верны", what.empty() ? "—" : what});
        failed += c.passed() ? 0 : 1;
    }
    // Printed before the workbook is written, so the result is on the terminal even if the file
    // cannot be saved.
    printTable(rows);
    try {
        exportx::writeSheet(textSheet(rows), "Проверка.xlsx");
    } catch (const exportx::WorkbookError& e) {
        // Passed on as a Failure, which main answers with status 1.
        throw terba::Failure(e.what());
    }
    std::printf("Проверено отчётов: %zu, верных: %zu, с расхождениями: %d. Таблица: Проверка.xlsx\n",
                o.reports.size(), o.reports.size() - static_cast<std::size_t>(failed), failed);
    return failed == 0 ? 0 : 1;
}

}  // namespace assign
