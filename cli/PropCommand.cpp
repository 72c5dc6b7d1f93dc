#include "PropCommand.h"

#include "console/HelpTexts.h"
#include "Output.h"

#include "console/StreamFailure.h"

#include "properties/Errors.h"
#include "properties/Mirtel.h"
#include "study/Study.h"
#include "cycles/Tabl1.h"

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace cli {

namespace {

using namespace mirtel;

// Both arrays are indexed by the argument's place, so an argument fills its slot in just one of
// them: POWI 3 2.5 sets i[0] = 3 and d[1] = 2.5. The six slots bound the length of
// Function::kinds.
struct Args {
    double d[6] = {};
    int i[6] = {};
};

using Call = std::string (*)(const Args&, const tabl1::MessageSink&);

struct Function {
    const char* name;
    // The length of this string is also the number of arguments evaluate demands, so it must agree
    // with the slots the lambda reads.
    const char* kinds;   // one letter per argument: d real, i whole number
    const char* params;  // the arguments' names, for the usage text
    Call call;
};

std::string n(double x) { return number17(x); }

std::string region(void (*f)(double, double, RegionCode&, std::string&), double a, double b) {
    RegionCode code = 0;
    std::string title;  // handed in empty: codes 31 and 32 leave it so
    f(a, b, code, title);
    return std::to_string(code) + "\t" + title;
}

// #F makes the C++ identifier the name typed by the user, letter case included. PT has its usage
// text built in; P1 and PH are told theirs.
#define PT(F) {#F, "dd", "p t", [](const Args& a, const tabl1::MessageSink&) { return n(F(a.d[0], a.d[1])); }}
#define P1(F, ARG) {#F, "d", ARG, [](const Args& a, const tabl1::MessageSink&) { return n(F(a.d[0])); }}
#define PH(F, ARGS) {#F, "dd", ARGS, [](const Args& a, const tabl1::MessageSink&) { return n(F(a.d[0], a.d[1])); }}

const Function kFunctions[] = {
    {"POWI", "id", "n x", [](const Args& a, const tabl1::MessageSink&) { return n(POWI(a.i[0], a.d[1])); }},
    P1(TS_P, "p"), P1(PS_T, "t"),
    {"REGION_PT", "dd", "p t", [](const Args& a, const tabl1::MessageSink&) { return region(REGION_PT, a.d[0], a.d[1]); }},
    PT(HW_PT), PT(SW_PT), PT(VW_PT), PT(V1_PT), PT(H2_PT), PT(S2_PT), PT(V2_PT),
    P1(VSW1_P, "p"),
    P1(HSW_P, "p"), P1(SSW_P, "p"), P1(VSW_P, "p"), P1(HSP_P, "p"), P1(SSP_P, "p"),
    P1(HSW_T, "t"), P1(SSW_T, "t"), P1(HSP_T, "t"), P1(SSP_T, "t"),
    PH(Z3_VT, "v t"),
    {"VKR_PT", "dd", "p t", [](const Args& a, const tabl1::MessageSink&) {
         // The function answers through two reference parameters; both values go on one answer
         // line, parted by a blank.
         double v1 = 0, v2 = 0;
         VKR_PT(a.d[0], a.d[1], v1, v2);
         return n(v1) + " " + n(v2);
     }},
    {"H3_PT", "ddi", "p t branch", [](const Args& a, const tabl1::MessageSink&) { return n(H3_PT(a.d[0], a.d[1], a.i[2])); }},
    {"S3_PT", "ddi", "p t branch", [](const Args& a, const tabl1::MessageSink&) { return n(S3_PT(a.d[0], a.d[1], a.i[2])); }},
    PT(H5_PT), PT(S5_PT), PT(h_pt), PT(S_PT),
    PH(H_PX, "p x"), PH(S_PX, "p x"),
    {"REGION_PH", "dd", "p h", [](const Args& a, const tabl1::MessageSink&) { return region(REGION_PH, a.d[0], a.d[1]); }},
    {"REGION_PS", "dd", "p s", [](const Args& a, const tabl1::MessageSink&) { return region(REGION_PS, a.d[0], a.d[1]); }},
    PH(T_PH1, "p h"), PH(T_PH2a, "p h"), PH(T_PH2b, "p h"), PH(T_PH2c, "p h"), PH(T_PH3, "p h"),
    PH(T_PH, "p h"), PH(S_PH, "p h"),
    PH(T_PS1, "p s"), PH(T_PS2a, "p s"), PH(T_PS2b, "p s"), PH(T_PS2c, "p s"), PH(T_PS3, "p s"),
    PH(T_PS, "p s"), PH(H_PS, "p s"),
    {"PSP_S", "d", "s", [](const Args& a, const tabl1::MessageSink& show) { return n(tabl1::PSP_S(a.d[0], show)); }},
    {"OTSEK", "ddddd", "WetnessCoef P1 h1 KPDoi P2", [](const Args& a, const tabl1::MessageSink& show) {
         auto e = tabl1::OTSEK(a.d[0], a.d[1], a.d[2], a.d[3], a.d[4], show);
         return n(e.h2s) + " " + n(e.h2);
     }},
};

#undef PT
#undef P1
#undef PH

// The match is exact and case-sensitive; null means the name is not in the table.
const Function* find(const std::string& name) {
    for (const Function& f : kFunctions)
        if (name == f.name) return &f;
    return nullptr;
}

// What one call produced: the notes (warnings and messages, in order) and
// the answer line; `failed` when the answer is a failure message.
struct Answer {
    std::vector<std::string> notes;
    std::string line;
    bool failed = false;
};

Answer evaluate(const std::vector<std::string>& words) {
    const Function* f = find(words.at(0));
    if (!f) throw UsageError("неизвестная функция " + words[0]);
    const std::size_t count = std::string(f->kinds).size();
    if (words.size() != count + 1)
        throw UsageError(std::string("функция ") + f->name + " принимает аргументы " + f->params);
    Args args;
    try {
        for (std::size_t k = 0; k < count; ++k) {
            if (f->kinds[k] == 'i')
                args.i[k] = study::readInteger(words[k + 1]);
            else
                args.d[k] = study::readReal(words[k + 1], ".");
        }
    } catch (const study::ConversionError& e) {
        throw UsageError(e.what());
    }

    Answer answer;
    // Notes are kept until the call is over: nothing is written while the
    // floating-point flags are watched.
    ScopedWarningSink warnings([&](const std::string& w) { answer.notes.push_back(w); });
    const tabl1::MessageSink show = [&](const std::string& m) { answer.notes.push_back(m); };
    try {
        answer.line = guarded([&] { return f->call(args, show); });
    } catch (const terba::Failure& e) {  // a property failure or an arithmetic fault
        answer.line = e.what();
        answer.failed = true;
    }
    return answer;
}

// Any run of white space parts two words, so the carriage return of a CRLF line falls away and a
// blank line gives an empty list.
std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

void propUsage(std::FILE* to) {
    std::fputs("usage: terba-cli prop NAME ARG...   evaluate one function\n"
               "       terba-cli prop               calls from standard input, one a line\n"
               "       terba-cli prop --help\n"
               "A line of standard input longer than 64 KiB is answered with one error line.\n"
               "Arguments take a full stop or a comma; n and branch are whole numbers.\n"
               "Functions:\n",
               to);
    for (const Function& f : kFunctions)
        std::fprintf(to, "  %s %s  %s\n", f.name, f.params, std::string(propMeaning(f.name)).c_str());
}

int propCall(const std::vector<std::string>& words) {
    if (words.size() == 1 && words.front() == "--help") {
        propUsage(stdout);
        return 0;
    }
    Answer answer;
    try {
        answer = evaluate(words);
    } catch (const UsageError& e) {
        printUsageError("terba-cli prop", oneLine(e.what()));
        return 64;
    }
    for (const auto& note : answer.notes) std::printf("%s\n", oneLine(note).c_str());
    std::printf("%s\n", oneLine(answer.line).c_str());
    return answer.failed ? 1 : 0;
}

namespace {

// The longest line of a stream taken as a call; no call comes near it.
constexpr std::size_t kMaxPropLine = 64 * 1024;
constexpr const char* kTooLongLine = "строка длиннее 64 КиБ пропущена";

void answerLine(const std::string& line) {
    auto words = splitWords(line);
    // A blank line gets no answer at all, so answers pair with the non-blank input lines.
    if (words.empty()) return;
    std::string out;
    try {
        Answer answer = evaluate(words);
        for (const auto& note : answer.notes) std::fprintf(stderr, "%s\n", oneLine(note).c_str());
        out = answer.line;
    } catch (const UsageError& e) {
        out = e.what();
    }
    std::printf("%s\n", oneLine(out).c_str());
}

}  // namespace

int propStream() {
    // A person at a terminal sees each answer at once; a piped stream is
    // answered a block of input at a time, one flush per block, since the
    // writes would otherwise cost more than the answers. Only the line being
    // read is kept, and no more of it than a call can be: a longer one is
    // dropped as it comes, and only the new bytes are searched for its end.
    const bool interactive = ::isatty(STDIN_FILENO) != 0;
    std::string pending;
    bool tooLong = false;  // the line being read has passed kMaxPropLine
    const auto endLine = [&] {
        if (tooLong)
            std::printf("%s\n", kTooLongLine);
        else
            answerLine(pending);
        pending.clear();
        tooLong = false;
        if (interactive) std::fflush(stdout);
    };
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            std::fprintf(stderr, "terba-cli prop: не удалось прочитать стандартный ввод: %s\n",
                         streamFailureReason(err).c_str());
            return 1;
        }
        if (n == 0) break;
        const char* at = block;
        const char* const end = block + n;
        while (at < end) {
            const char* newline = static_cast<const char*>(std::memchr(at, '\n', end - at));
            const char* const stop = newline ? newline : end;
            const auto length = static_cast<std::size_t>(stop - at);
            if (!tooLong && pending.size() + length > kMaxPropLine) {
                tooLong = true;
                std::string().swap(pending);  // give its memory back
            }
            if (!tooLong) pending.append(at, length);
            if (!newline) break;
            endLine();
            at = newline + 1;
        }
        std::fflush(stdout);
    }
    if (tooLong || !pending.empty()) endLine();
    return 0;
}

}  // namespace cli
