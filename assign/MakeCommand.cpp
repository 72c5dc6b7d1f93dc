/*
 * Turns a list of student names into a folder of individual assignments. The arguments are parsed
 * first, then one assignment is drawn per name, encoded and computed, and the results go into a
 * PDF of handouts, a key workbook and a JSON file. Drawing and computing come before the folder is
 * made, so a failure there writes nothing, while a later one can leave the earlier files behind.
 */
#include "AssignCommands.h"

#include "Draw.h"
#include "Handouts.h"
#include "KeyBook.h"
#include "StudentList.h"

#include "export/SafeFile.h"
#include "export/Workbook.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <optional>

namespace assign {

namespace {

// The key's date, fixed so that one seed always gives the same bytes.
constexpr std::time_t kKeyDate = 946684800;  // 2000-01-01

// Options not given keep the defaults of DrawOptions; an empty string here means not given.
struct MakeOptions {
    std::string students, group, outdir;
    DrawOptions draw;
};

MakeOptions parseMake(const std::vector<std::string>& args) {
    MakeOptions o;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a.rfind("--", 0) != 0) {
            if (!o.outdir.empty()) throw Usage("лишнее слово «" + a + "»");
            o.outdir = a;
            continue;
        }
        // Tested before the option's name, so an unknown option in last place is reported as
        // lacking a value.
        if (k + 1 >= args.size()) throw Usage(a + " требует значения");
        const std::string& v = args[++k];
        if (a == "--students") o.students = v;
        else if (a == "--group") o.group = v;
        else if (a == "--seed") {
            // stoull stops at the first character it can't use: "12x" gives used = 2 against a
            // size of 3 and is refused. It also accepts "-1" by wrapping it to a huge number,
            // hence the test for a minus. Text without digits and overflow both throw a
            // logic_error.
            std::size_t used = 0;
            try {
                o.draw.seed = std::stoull(v, &used);
            } catch (const std::logic_error&) {
                used = 0;
            }
            if (used != v.size() || v.empty() || v[0] == '-') throw Usage("--seed — целое число, не «" + v + "»");
        } else if (a == "--schemes" || a == "--arguments") {
            // A bad list is reported as a usage error, with the list reader's own message.
            try {
                (a == "--schemes" ? o.draw.schemes : o.draw.arguments) =
                    a == "--schemes" ? readCodeList(v, 1, 9, "схемы") : readCodeList(v, 1, 8, "аргументы");
            } catch (const terba::Failure& e) {
                throw Usage(e.what());
            }
        } else {
            throw Usage("неизвестный параметр " + a);
        }
    }
    if (o.students.empty()) throw Usage("нужен --students FILE");
    if (o.group.empty()) throw Usage("нужен --group NAME");
    if (o.outdir.empty()) throw Usage("нужна папка для заданий");
    return o;
}

std::string readWhole(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        throw terba::Failure("не удалось прочитать файл \"" + path + "\": " + f.errorString().toStdString());
    return f.readAll().toStdString();
}

}  // namespace

int makeCommand(const std::vector<std::string>& args) {
    const MakeOptions o = parseMake(args);
    const std::vector<std::string> names = readStudentNames(readWhole(o.students));
    if (names.empty()) throw terba::Failure("в файле \"" + o.students + "\" нет ни одного имени");
    const std::vector<study::Assignment> drawn =
        drawAssignments(static_cast<int>(names.size()), o.draw);

    std::vector<KeyEntry> entries;
    std::vector<Student> students;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Names and draws are paired by index. The entry copies s before the move below empties
        // it, so the two pushes must keep this order.
        Student s{names[i], study::encodeAssignment(drawn[i]), drawn[i]};
        entries.push_back({s, runAssignment(drawn[i])});
        students.push_back(std::move(s));
    }
    if (!QDir().mkpath(QString::fromStdString(o.outdir)))
        throw terba::Failure("не удалось создать папку \"" + o.outdir + "\"");
    const std::string dir = o.outdir + "/";
    const QByteArray pdf = handoutsPdf(students, QString::fromStdString(o.group));
    // Pointer and length are passed together because PDF data may hold zero bytes.
    exportx::writeFileSafely(dir + "Задания.pdf", {pdf.constData(), static_cast<std::size_t>(pdf.size())});
    try {
        exportx::writeSheet(keySheet(entries), dir + "Ключ.xlsx", kKeyDate);
    } catch (const exportx::WorkbookError& e) {
        throw terba::Failure(e.what());
    }
    exportx::writeFileSafely(dir + "assignments.json", assignmentsJson(entries, o.group, o.draw.seed));
    std::printf("%zu заданий группы %s: %sЗадания.pdf, %sКлюч.xlsx, %sassignments.json\n",
                names.size(), o.group.c_str(), dir.c_str(), dir.c_str(), dir.c_str());
    return 0;
}

}  // namespace assign
