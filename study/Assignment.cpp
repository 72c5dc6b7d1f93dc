/*
 * Turns an assignment into a short typed code and back, and turns assignments and studies into
 * readable lines or name=value text. The code is a bit string: a fixed header, the variant count,
 * then the values in the order of assignmentFields(), packed five bits to a symbol and followed by
 * a check character. Encoder and decoder share that order and the grids of assignmentGrid(), so a
 * change to either, or to a field's default, changes what existing codes mean. Both also put the
 * selection through the window's own model before they rely on it.
 */
#include "Assignment.h"

#include "SelectionModel.h"
#include "cycles/Schemes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace study {

namespace {

using enum Field;

// A symbol's position is its value, so D stands for 13. I, L, O and U are left out; the decoder
// reads the first three as 1, 1 and 0.
constexpr std::string_view kDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// The check character takes one of 37 values: the 32 digits and five more.
constexpr std::string_view kCheckDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ*~$=U";
constexpr int kVersion = 0;
constexpr int kGroup = 4;

// The fixed fields each calculator takes beyond P0, T0 (superheated steam
// only), Pk, KPDoiW and KPDnas, by scheme 1..9.
const std::vector<Field>& schemeOwnFields(int scheme) {
    // The order inside a row has no effect, because assignmentFields() only tests membership and
    // takes its order from fieldOrder().
    static const std::array<std::vector<Field>, 9> own{{
        {},
        {Prasd, Tpp, KPDoiN, dPspp},
        {Prasd, Prasd2, Tpp, Tpp2, KPDoiS, KPDoiN, dPspp, dPspp2},
        {Prasd, KPDoiN, dPspp},
        {Prasd, Prasd2, KPDoiS, KPDoiN, dPspp, dPspp2},
        {Prasd, KPDoiN, dPspp, dTspp},
        {Prasd, Pq, KPDoiN, dPspp, dTspp, dTspp2},
        {Prasd, KPDoiN, dPspp, dTspp},
        {Prasd, Prasd2, Pq, KPDoiS, KPDoiN, dPspp, dPspp2, dTspp, dTspp2},
    }};
    // A scheme outside 1..9 makes at() throw std::out_of_range; 0 wraps to a huge index and is
    // refused too.
    return own.at(static_cast<std::size_t>(scheme - 1));
}

[[noreturn]] void unreadable() {
    throw AssignmentError("Код задания набран с ошибкой: он не сходится с контрольным знаком "
                          "(последним). Проверьте каждый знак кода");
}

// The bits of a code, most significant first.
class BitWriter {
public:
    // Bits of the value above the given width are dropped silently, so the caller must choose a
    // width that holds it. put(5, 4) appends 0101.
    void put(unsigned long long value, int bits) {
        for (int b = bits - 1; b >= 0; --b) bits_.push_back(((value >> b) & 1u) != 0);
    }
    std::string symbols() const {
        // The zero padding goes into a copy, so the writer's own bits stay unpadded.
        std::vector<bool> b = bits_;
        while (b.size() % 5 != 0) b.push_back(false);
        std::string out;
        for (std::size_t i = 0; i < b.size(); i += 5) {
            int v = 0;
            for (std::size_t k = 0; k < 5; ++k) v = v * 2 + (b[i + k] ? 1 : 0);
            out += kDigits[static_cast<std::size_t>(v)];
        }
        return out;
    }

private:
    std::vector<bool> bits_;
};

class BitReader {
public:
    // Each digit must be 0..31 and yields exactly five bits, the reverse of symbols().
    explicit BitReader(const std::vector<int>& digits) {
        for (int d : digits)
            for (int b = 4; b >= 0; --b) bits_.push_back(((d >> b) & 1) != 0);
    }
    unsigned long long take(int bits) {
        // Checked before any bit is consumed, so pos_ never passes the end and the subtraction in
        // finished() cannot wrap.
        if (pos_ + static_cast<std::size_t>(bits) > bits_.size())
            throw AssignmentError("Код задания неполон: в нём недостаёт знаков");
        unsigned long long v = 0;
        for (int b = 0; b < bits; ++b) v = v * 2 + (bits_[pos_++] ? 1 : 0);
        return v;
    }
    // What is left is the padding to a whole character: fewer than five
    // bits, all zero.
    bool finished() const {
        if (bits_.size() - pos_ >= 5) return false;
        return std::none_of(bits_.begin() + static_cast<std::ptrdiff_t>(pos_), bits_.end(),
                            [](bool b) { return b; });
    }

private:
    std::vector<bool> bits_;
    std::size_t pos_ = 0;
};

int bitsFor(unsigned long long maxValue) {
    // A maximum of 3000 needs 12 bits, since 2048 <= 3000 < 4096, and 100 needs 7. A maximum of 0
    // would give no bits and is raised to one.
    int bits = 0;
    while ((maxValue >> bits) != 0) ++bits;
    return std::max(bits, 1);
}

int checkValue(std::string_view symbols) {
    // The symbols are read as one base-32 number and reduced modulo 37 at each step, so long codes
    // cannot overflow. For "1A" r is 1, then (32 + 10) % 37 = 5. As 37 is prime, one mistyped
    // symbol or two swapped neighbours always change the result. Every symbol must be in kDigits,
    // or find() yields no usable value.
    int r = 0;
    for (char c : symbols) r = (r * 32 + static_cast<int>(kDigits.find(c))) % 37;
    return r;
}

// A value's units on its grid, or an AssignmentError.
long long gridUnits(Field f, const std::string& text) {
    // The text is converted digit by digit without floating point, so no rounding can shift a
    // value on the grid. On the four-decimal grid of Pk, "0,05" gives 5 after two decimals, and
    // the padding loop then multiplies by 100 to reach 500 units.
    const FieldGrid g = assignmentGrid(f);
    const auto offGrid = [&] {
        // The upper limit is written as the user would type it: 2000 units with four decimals
        // become 02000, then 0,2000, then 0,2.
        std::string most = std::to_string(g.maxUnits);
        if (g.decimals > 0) {
            while (most.size() <= static_cast<std::size_t>(g.decimals)) most.insert(0, "0");
            most.insert(most.size() - static_cast<std::size_t>(g.decimals), ",");
            while (most.back() == '0') most.pop_back();
            if (most.back() == ',') most.pop_back();
        }
        return AssignmentError("Значение «" + text + "» поля " + fieldCaption(f) +
                               " не записывается в задание: нужно число от 0 до " + most +
                               (g.decimals == 0 ? " без дробной части"
                                                : " не более чем с " + std::to_string(g.decimals) +
                                                      (g.decimals == 1 ? " знаком" : " знаками") +
                                                      " после запятой"));
    };
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t end = text.size();
    while (end > i && text[end - 1] == ' ') --end;
    long long units = 0;
    int decimals = -1;  // -1: before the separator
    bool digits = false;
    for (; i < end; ++i) {
        const char c = text[i];
        // Comma and point are both accepted, but only once; a second separator falls through to
        // the digit test and is refused, as is a sign.
        if ((c == ',' || c == '.') && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) throw offGrid();
        digits = true;
        if (decimals >= 0) {
            // Zeros beyond the grid change nothing and are skipped: with two decimals "0,500" is
            // 50 units, while "0,505" is refused.
            if (decimals == g.decimals) {
                if (c != '0') throw offGrid();  // a digit beyond the grid
                continue;
            }
            ++decimals;
        }
        units = units * 10 + (c - '0');
        // Stops a long run of digits before units can overflow. Later steps never make the number
        // smaller, so nothing refused here could have ended within the range.
        if (units > g.maxUnits * 1000) throw offGrid();
    }
    // Catches empty text, blanks and a lone separator, which pass through the loop without a
    // digit.
    if (!digits) throw offGrid();
    for (int d = std::max(decimals, 0); d < g.decimals; ++d) units *= 10;
    if (units > g.maxUnits) throw offGrid();
    return units;
}

// The reverse of gridUnits(), in its shortest form: 500 units with four decimals are padded to
// 00500, split into 0 and 0500, and returned as "0,05". Whole numbers lose the comma as well.
std::string unitsText(Field f, long long units) {
    const int d = assignmentGrid(f).decimals;
    std::string s = std::to_string(units);
    if (d == 0) return s;
    while (s.size() <= static_cast<std::size_t>(d)) s.insert(0, "0");
    std::string whole = s.substr(0, s.size() - static_cast<std::size_t>(d));
    std::string frac = s.substr(s.size() - static_cast<std::size_t>(d));
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    return frac.empty() ? whole : whole + "," + frac;
}

// The window must be able to select what the assignment names, in the order
// a student picks it: fresh steam, scheme, argument.
bool selectable(int scheme, int argument, int freshSteam) {
    // The plain range tests come first, so only known scheme and argument numbers reach the model.
    if (!tabl1::findScheme(scheme) || argument < 1 || argument > kArguments) return false;
    if (freshSteam != 1 && freshSteam != 2) return false;
    SelectionModel m;
    m.initialSelection();
    m.choose(freshSteam == 1 ? Choice::RB_X01 : Choice::RB_X02);
    // The scheme must be chosen before the argument, and && keeps that order; a refusal at either
    // step makes the whole selection invalid.
    return m.choose(schemeChoice(scheme)) && m.choose(argumentChoice(argument));
}

std::string valueOf(const Assignment& a, Field f) {
    const auto it = a.values.find(f);
    return it != a.values.end() ? it->second : fieldInfo(f).defaultText;
}

}  // namespace

std::vector<Field> assignmentFields(int scheme, int argument, int freshSteam) {
    // This list only says which fields belong; T0 joins it for superheated steam alone.
    std::vector<Field> wanted{P0, Pk, KPDoiW, KPDnas};
    if (freshSteam == 2) wanted.push_back(T0);
    const auto& own = schemeOwnFields(scheme);
    wanted.insert(wanted.end(), own.begin(), own.end());
    // The argument's limits lead, and its fixed field is skipped below because the range takes its
    // place. The resulting order is the order of the values in the code.
    std::vector<Field> out{minField(argument), maxField(argument)};
    for (Field f : fieldOrder())
        if (f != fixedField(argument) && std::find(wanted.begin(), wanted.end(), f) != wanted.end())
            out.push_back(f);
    return out;
}

FieldGrid assignmentGrid(Field f) {
    switch (f) {
    // The first number is the count of decimals, the second the largest value in grid units: two
    // decimals and 3000 units mean 30,00. The second also sets the field's width in the code
    // through bitsFor(), so raising it past a power of two shifts all the bits that follow.
    case P0: case P0min: case P0max: return {2, 3000};            // MPa, to 30
    case T0: case T0min: case T0max: return {0, 1000};            // °C
    case Pk: case Pkmin: case Pkmax: return {4, 2000};            // MPa, to 0,2
    case Prasd: case PrasdMin: case PrasdMax: return {2, 3000};   // MPa, to 30
    case Prasd2: case Prasd2min: case Prasd2max: return {3, 8000};  // MPa, to 8
    case Tpp: case TppMin: case TppMax:
    case Tpp2: case Tpp2min: case Tpp2max: return {0, 1000};      // °C
    case Pq: case PqMin: case PqMax: return {3, 30000};           // MPa, to 30
    case KPDoiW: case KPDoiS: case KPDoiN: case KPDnas: return {2, 100};
    case dPspp: case dPspp2: return {1, 500};                     // %, to 50
    case dTspp: case dTspp2: return {0, 100};                     // K
    case Nvar: return {0, 25};
    }
    return {0, 0};
}

// Different spellings of one value come out the same: " 0.0500 " and "0,05" both become "0,05" for
// Pk.
std::string gridText(Field f, const std::string& text) { return unitsText(f, gridUnits(f, text)); }

std::string encodeAssignment(const Assignment& a) {
    // Must come first, as assignmentFields() below works only for schemes 1..9.
    if (!selectable(a.Scheme, a.Argument, a.FreshSteam))
        throw AssignmentError("Такое задание не выбирается в окне программы: схема " +
                              std::to_string(a.Scheme) + ", аргумент " +
                              std::to_string(a.Argument) + ", свежий пар " +
                              std::to_string(a.FreshSteam));
    if (a.Nvar < 2 || a.Nvar > kMaxVariants)
        throw AssignmentError("Число вариантов задания — от 2 до 25, а не " + std::to_string(a.Nvar));
    // A value for a field outside the assignment is refused instead of being dropped silently. A
    // field without a value is allowed and takes its default.
    for (const auto& [f, text] : a.values) {
        const auto fields = assignmentFields(a.Scheme, a.Argument, a.FreshSteam);
        if (std::find(fields.begin(), fields.end(), f) == fields.end())
            throw AssignmentError("Поле " + fieldCaption(f) + " не входит в такое задание");
        // Called only for the exception it throws on a value off the grid.
        gridUnits(f, text);
    }
    BitWriter w;
    // The header takes 2 + 4 + 1 + 3 + 1 + 1 = 12 bits. Numbers that count from 1 are stored less
    // one, so argument 8 still fits in three bits. decodeAssignment() must read the same widths in
    // the same order.
    w.put(kVersion, 2);
    w.put(static_cast<unsigned>(a.Scheme - 1), 4);
    w.put(static_cast<unsigned>(a.FreshSteam - 1), 1);
    w.put(static_cast<unsigned>(a.Argument - 1), 3);
    w.put(a.PumpWork ? 1 : 0, 1);
    w.put(a.Wetness ? 1 : 0, 1);
    // A value at its default takes one bit; any other one bit and its units.
    const auto putValue = [&](bool isDefault, unsigned long long units, int bits) {
        w.put(isDefault ? 0 : 1, 1);
        if (!isDefault) w.put(units, bits);
    };
    // Fifteen variants take a single 0 bit. Other counts are stored less 2, so 25 is written as 1
    // followed by 10111.
    putValue(a.Nvar == 15, static_cast<unsigned>(a.Nvar - 2), 5);
    for (Field f : assignmentFields(a.Scheme, a.Argument, a.FreshSteam)) {
        const long long units = gridUnits(f, valueOf(a, f));
        // Units are compared, not texts, so a default typed with extra zeros still takes one bit.
        // The default text itself must lie on the grid, or this throws.
        const long long defaultUnits = gridUnits(f, fieldInfo(f).defaultText);
        putValue(units == defaultUnits, static_cast<unsigned long long>(units),
                 bitsFor(static_cast<unsigned long long>(assignmentGrid(f).maxUnits)));
    }
    const std::string data = w.symbols();
    // The check character covers the data symbols only; the hyphens are added afterwards and
    // ignored when decoding.
    const std::string code = data + kCheckDigits[static_cast<std::size_t>(checkValue(data))];
    std::string grouped;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (i > 0 && i % kGroup == 0) grouped += '-';
        grouped += code[i];
    }
    return grouped;
}

Assignment decodeAssignment(std::string_view code) {
    std::string symbols;
    for (char c : code) {
        if (c == '-' || c == ' ') continue;
        char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Look-alike letters are replaced in the check character too. U is kept, because it is a
        // valid check character.
        if (u == 'O') u = '0';
        if (u == 'I' || u == 'L') u = '1';
        symbols += u;
    }
    if (symbols.empty()) throw AssignmentError("Код задания пуст");
    const char check = symbols.back();
    symbols.pop_back();
    // Has to precede checkValue(), which needs every symbol to be a known digit.
    for (char c : symbols)
        if (kDigits.find(c) == std::string_view::npos)
            throw AssignmentError(std::string("В коде задания недопустимый знак «") + c +
                                  "»: код состоит из цифр и латинских букв без I, L, O, U");
    const auto checkIndex = kCheckDigits.find(check);
    if (checkIndex == std::string_view::npos)
        throw AssignmentError(std::string("В коде задания недопустимый контрольный знак «") +
                              check + "»");
    // Tested before any bit is interpreted, so a typing slip is reported as such and not as an odd
    // version or an incomplete code.
    if (static_cast<int>(checkIndex) != checkValue(symbols)) unreadable();

    std::vector<int> digits;
    for (char c : symbols) digits.push_back(static_cast<int>(kDigits.find(c)));
    BitReader r(digits);
    // The version is read first because the layout of the remaining bits depends on it.
    if (r.take(2) != kVersion)
        throw AssignmentError("Код задания сделан другой версией программы");
    Assignment a;
    a.Scheme = static_cast<int>(r.take(4)) + 1;
    a.FreshSteam = static_cast<int>(r.take(1)) + 1;
    a.Argument = static_cast<int>(r.take(3)) + 1;
    a.PumpWork = r.take(1) != 0;
    a.Wetness = r.take(1) != 0;
    // Four bits can name schemes up to 16, so the selection is checked before assignmentFields()
    // uses it.
    if (!selectable(a.Scheme, a.Argument, a.FreshSteam)) unreadable();
    if (r.take(1) != 0) {
        a.Nvar = static_cast<int>(r.take(5)) + 2;
        // Five bits reach 33, above the limit. An explicit 15 is refused because the encoder
        // writes it as the single 0 bit, which keeps one code per assignment.
        if (a.Nvar > kMaxVariants || a.Nvar == 15) unreadable();
    }
    for (Field f : assignmentFields(a.Scheme, a.Argument, a.FreshSteam)) {
        const FieldGrid g = assignmentGrid(f);
        const long long defaultUnits = gridUnits(f, fieldInfo(f).defaultText);
        long long units = defaultUnits;
        if (r.take(1) != 0) {
            units = static_cast<long long>(r.take(bitsFor(static_cast<unsigned long long>(g.maxUnits))));
            // The same rule as for Nvar: a stored value must fit the grid and differ from the
            // default.
            if (units > g.maxUnits || units == defaultUnits) unreadable();
        }
        // Defaults are stored as well, so a decoded assignment holds a text for each of its
        // fields.
        a.values[f] = unitsText(f, units);
    }
    // Leftover symbols or nonzero padding would give one assignment several codes.
    if (!r.finished()) unreadable();
    return a;
}

StudyInput assignmentStudy(const Assignment& a) {
    StudyInput in;
    in.selection.Scheme = a.Scheme;
    in.selection.Argument = a.Argument;
    in.selection.FreshSteam = a.FreshSteam == 2 ? 2.0 : 1.0;
    in.selection.PumpWork = a.PumpWork ? 1.0 : 0.0;
    in.selection.WetnessCoef = a.Wetness ? 1.2 : 0.0;
    // The variant count is a number in the assignment but an ordinary text field in the study.
    // Fields that the assignment does not name keep what a new StudyInput holds.
    in.fields[Field::Nvar] = std::to_string(a.Nvar);
    for (const auto& [f, text] : a.values) in.fields[f] = text;
    return in;
}

std::vector<std::string> assignmentLines(const Assignment& a) {
    // The scheme must be a known one, since the result of findScheme() is dereferenced at once.
    const tabl1::SchemeInfo& scheme = *tabl1::findScheme(a.Scheme);
    const ArgumentInfo& arg = argumentInfo(a.Argument);
    const auto withUnit = [&](Field f) {
        const std::string unit = fieldInfo(f).unit;
        return valueOf(a, f) + (unit.empty() ? "" : " " + unit);
    };
    std::vector<std::string> lines{
        "Схема " + std::to_string(a.Scheme) + ": " + std::string(tabl1::trimmedCaption(scheme)),
        std::string("Свежий пар: ") + (a.FreshSteam == 2 ? "перегретый" : "сухой насыщенный"),
        std::string("Аргумент: ") + arg.name + " от " + valueOf(a, arg.min) + " до " +
            withUnit(arg.max),
    };
    std::string fixed;
    for (Field f : assignmentFields(a.Scheme, a.Argument, a.FreshSteam)) {
        // The limits already stand on the argument's line above.
        if (f == arg.min || f == arg.max) continue;
        fixed += (fixed.empty() ? "" : "; ") + fieldCaption(f) + " = " + withUnit(f);
    }
    lines.push_back("Постоянные величины: " + fixed);
    lines.push_back(std::string("Потери от влажности ") +
                    (a.Wetness ? "учитываются" : "не учитываются") + ", работа сжатия " +
                    (a.PumpWork ? "учитывается" : "не учитывается"));
    lines.push_back("Число вариантов: " + std::to_string(a.Nvar));
    return lines;
}

std::string assignmentData(const Assignment& a) {
    std::string out = "scheme=" + std::to_string(a.Scheme) + "\nargument=" +
                      std::to_string(a.Argument) + "\nfresh-steam=" + std::to_string(a.FreshSteam) +
                      "\npump-work=" + (a.PumpWork ? "on" : "off") + "\nwetness=" +
                      (a.Wetness ? "on" : "off") + "\nNvar=" + std::to_string(a.Nvar) + "\n";
    for (Field f : assignmentFields(a.Scheme, a.Argument, a.FreshSteam))
        out += std::string(shortName(f)) + "=" + valueOf(a, f) + "\n";
    return out;
}

std::string studyData(const StudyInput& input) {
    const StudySelection& sel = input.selection;
    // The switches are doubles here, so 1.5 separates 1.0 from 2.0 and any nonzero value counts as
    // on. The coefficient itself is not written: studyFromData() restores 1.2 for "on".
    std::string out = "scheme=" + std::to_string(sel.Scheme) + "\nargument=" +
                      std::to_string(sel.Argument) + "\nfresh-steam=" +
                      std::string(sel.FreshSteam > 1.5 ? "2" : "1") + "\npump-work=" +
                      (sel.PumpWork != 0.0 ? "on" : "off") + "\nwetness=" +
                      (sel.WetnessCoef != 0.0 ? "on" : "off") + "\n";
    for (Field f : fieldOrder()) out += std::string(shortName(f)) + "=" + input.fields.text(f) + "\n";
    return out;
}

StudyInput studyFromData(std::string_view data) {
    StudyInput in;
    while (!data.empty()) {
        const std::size_t end = std::min(data.find('\n'), data.size());
        const std::string_view line = data.substr(0, end);
        // The last line may lack its newline; the minimum then removes just what is left.
        data.remove_prefix(std::min(end + 1, data.size()));
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        // Only the first '=' divides the line, so a value may contain others. Lines without one
        // and unknown names are skipped, and a repeated name overwrites the earlier value.
        const std::string_view name = line.substr(0, eq);
        const std::string value(line.substr(eq + 1));
        if (name == "scheme") in.selection.Scheme = std::atoi(value.c_str());
        else if (name == "argument") in.selection.Argument = std::atoi(value.c_str());
        else if (name == "fresh-steam") in.selection.FreshSteam = value == "2" ? 2.0 : 1.0;
        else if (name == "pump-work") in.selection.PumpWork = value == "on" ? 1.0 : 0.0;
        else if (name == "wetness") in.selection.WetnessCoef = value == "on" ? 1.2 : 0.0;
        else if (const auto f = fieldByShortName(name)) in.fields[*f] = value;
    }
    return in;
}

std::string reportInputsData(const std::vector<ReportedStudy>& studies) {
    std::string out;
    // The study= line must open each block, because readReportInputs() starts a new study there.
    for (const ReportedStudy& s : studies)
        out += "study=" + std::to_string(s.number) + "\nassignment=" + s.assignment + "\n" + studyData(s.input);
    return out;
}

std::vector<ReportedStudy> readReportInputs(std::string_view data) {
    std::vector<ReportedStudy> out;
    // Runs parallel to out: blocks[k] gathers the lines of study k, without its study= and
    // assignment= lines.
    std::vector<std::string> blocks;
    while (!data.empty()) {
        const std::size_t end = std::min(data.find('\n'), data.size());
        const std::string_view line = data.substr(0, end);
        data.remove_prefix(std::min(end + 1, data.size()));
        if (line.starts_with("study=")) {
            out.push_back({std::atoi(std::string(line.substr(6)).c_str()), {}, {}});
            blocks.emplace_back();
        } else if (!out.empty() && line.starts_with("assignment=")) {
            out.back().assignment = std::string(line.substr(11));
        } else if (!out.empty()) {
            blocks.back() += std::string(line) + "\n";
        }
    }
    // Parsed only now, since a block is complete only when the next study= line or the end of the
    // data is reached.
    for (std::size_t k = 0; k < out.size(); ++k) out[k].input = studyFromData(blocks[k]);
    return out;
}

}  // namespace study
