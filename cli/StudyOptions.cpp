/*
 * Reads the words of a study into a StudyInput in one pass, giving each option to the first taker:
 * a field, the caller's flag hook, --assignment, the common selection options, then the caller's
 * valued hook. Whatever is left over is a UsageError. The first word that sets part of the study
 * is remembered on the way, because an assignment's code replaces the whole input and is decoded
 * only after the pass, when a clash shows in either order.
 */
#include "StudyOptions.h"

#include "cycles/Schemes.h"
#include "study/Assignment.h"

#include <optional>

namespace cli {

namespace {

bool onOff(const std::string& option, const std::string& text) {
    if (text == "on") return true;
    if (text == "off") return false;
    throw UsageError(option + " принимает on или off");
}

// One of the options every study takes; false when `name` is none of them.
bool readSelection(study::StudyInput& input, const std::string& option, const std::string& name,
                   const std::string& value) {
    auto& sel = input.selection;
    if (name == "scheme")
        sel.Scheme = wholeIn(option, value, 1, static_cast<int>(tabl1::schemes().size()));
    else if (name == "argument")
        sel.Argument = wholeIn(option, value, 1, study::kArguments);
    else if (name == "fresh-steam")
        sel.FreshSteam = wholeIn(option, value, 1, 2);
    else if (name == "pump-work")
        sel.PumpWork = onOff(option, value) ? 1.0 : 0.0;
    else if (name == "wetness")
        sel.WetnessCoef = onOff(option, value) ? 1.2 : 0.0;
    else
        return false;
    return true;
}

}  // namespace

int wholeIn(const std::string& option, const std::string& text, int lo, int hi) {
    int v = 0;
    try {
        v = study::readInteger(text);
    } catch (const study::ConversionError&) {
        throw UsageError(option + " принимает целое число, а не '" + text + "'");
    }
    if (v < lo || v > hi)
        throw UsageError(option + " принимает значения от " + std::to_string(lo) + " до " +
                         std::to_string(hi));
    return v;
}

study::StudyInput readStudyOptions(const std::vector<std::string>& args, const ExtraOptions& extra,
                                   std::string* assignment) {
    study::StudyInput input;
    if (assignment) assignment->clear();
    std::optional<std::string> code;  // --assignment
    std::string fixedByCode;          // the first study option beside it
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a.rfind("--", 0) != 0) {
            if (extra.word && extra.word(a)) continue;
            throw UsageError("лишнее слово '" + a + "'");
        }
        std::string name = a.substr(2), value;
        const auto eq = name.find('=');
        const bool inlineValue = eq != std::string::npos;
        // Split at the first '=', so --xlsx=a=b has the value a=b.
        if (inlineValue) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (const auto field = study::fieldByShortName(name)) {
            if (!inlineValue) throw UsageError("поле задаётся как --" + name + "=ТЕКСТ");
            input.fields[*field] = value;
            // Only the first such word is kept, to be named in the message if a code is given too.
            if (fixedByCode.empty()) fixedByCode = a;
            continue;
        }
        if (!inlineValue && extra.flag && extra.flag(name)) continue;
        if (!inlineValue) {
            if (k + 1 >= args.size()) throw UsageError("для --" + name + " нужно значение");
            // Taken whatever it looks like: in --xlsx --balance the second word is the file name.
            // Moving k keeps the loop from reading it as an option.
            value = args[++k];
        }
        if (name == "assignment") {
            code = value;
            continue;
        }
        if (readSelection(input, a, name, value)) {
            if (fixedByCode.empty()) fixedByCode = a;
            continue;
        }
        // Options of the caller do not touch fixedByCode, so --format may stand beside
        // --assignment.
        if (extra.valued && extra.valued(a, name, value)) continue;
        throw UsageError("неизвестный параметр --" + name);
    }
    if (!code) return input;
    // The assignment fixes the whole study: nothing of it is taken beside.
    if (!fixedByCode.empty())
        throw UsageError("задание (--assignment) задаёт всё исследование; " + fixedByCode +
                         " рядом с ним не принимается");
    // A code that cannot be decoded becomes a UsageError, the type callers are told to expect.
    try {
        const study::Assignment a = study::decodeAssignment(*code);
        // Encoded anew from the decoded assignment rather than copied from the typed word.
        if (assignment) *assignment = study::encodeAssignment(a);
        return study::assignmentStudy(a);
    } catch (const study::AssignmentError& e) {
        throw UsageError(e.what());
    }
}

}  // namespace cli
