#include "Draw.h"

#include "AssignmentRun.h"

#include "base/Failure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string>

namespace assign {

namespace {

using study::Field;
using enum study::Field;

// A small generator of our own, so that a seed draws the same on every
// machine and library (the standard distributions are not specified bit
// for bit).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    template <class T>
    const T& pick(const std::vector<T>& v) { return v[static_cast<std::size_t>(below(static_cast<int>(v.size())))]; }

private:
    std::uint64_t state_;
};

// One row of the table of ranges: the scheme, fresh steam and argument, the
// fields it sets away from the start-up values, and the argument's range.
struct Template {
    int scheme, fresh, argument;
    std::map<Field, double> fields;
    double lo, hi;
};

const std::vector<Template>& templates() {
    static const std::vector<Template> t = {
        {1, 1, 1, {}, 1, 21},
        {1, 2, 1, {{T0, 450}}, 1, 21},
        {1, 2, 2, {}, 300, 600},
        {1, 1, 3, {}, 0.003, 0.09},
        {2, 2, 4, {{P0, 13}, {T0, 540}, {Tpp, 540}}, 0.5, 8},
        {2, 2, 6, {{P0, 13}, {T0, 540}, {Prasd, 2.5}}, 350, 600},
        {3, 2, 5, {{P0, 24}, {T0, 560}, {Pk, 0.0035}, {Prasd, 5}, {Tpp, 560}, {Tpp2, 560}}, 0.5, 3},
        {3, 2, 7, {{P0, 24}, {T0, 560}, {Pk, 0.0035}, {Prasd, 5}, {Prasd2, 1.5}, {Tpp, 560}}, 400, 600},
        {4, 1, 4, {}, 0.2, 3},
        {6, 1, 4, {}, 0.2, 3},
        {8, 1, 4, {}, 0.2, 3},
        {5, 1, 4, {}, 0.5, 3},
        {5, 1, 5, {{Prasd, 1.5}}, 0.05, 1},
        {7, 1, 4, {}, 0.5, 3},
        {7, 1, 8, {{Prasd, 1}}, 1.5, 5.5},
        {9, 1, 8, {{Prasd, 1}}, 1.5, 5.5},
        {9, 1, 4, {{Prasd2, 0.05}}, 0.5, 3},
    };
    return t;
}

// The step a teacher writes a value of this field on.
double teacherStep(Field f, double value) {
    switch (f) {
    case T0: case T0min: case T0max: case Tpp: case TppMin: case TppMax:
    case Tpp2: case Tpp2min: case Tpp2max: return 10;
    case Pk: case Pkmin: case Pkmax: return value < 0.01 ? 0.0005 : 0.01;
    case KPDoiW: case KPDoiS: case KPDoiN: return 0.01;
    case KPDnas: return 0.05;
    case dPspp: case dPspp2: return 1;
    case dTspp: case dTspp2: return 5;
    default: return value < 0.1 ? 0.01 : value < 1 ? 0.05 : value < 5 ? 0.1 : 0.5;
    }
}

// A value's text on the teacher's step and the field's grid.
std::string written(Field f, double value) {
    const double step = teacherStep(f, value);
    const double rounded = std::round(value / step) * step;
    const int d = study::assignmentGrid(f).decimals;
    // Written and read in the C library's own form, whatever the locale.
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, d).ptr;
    return study::gridText(f, std::string(buf, end));
}

double defaultValue(Field f) {
    std::string t = study::fieldInfo(f).defaultText;
    std::replace(t.begin(), t.end(), ',', '.');
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

// A fixed value drawn near the table's: the pressures and temperatures a
// few steps away, the condenser pressure from the values a course uses. The
// cylinders share one efficiency (drawn once per assignment), and the pump
// and the losses mostly keep their start-up values, which keeps the code
// short.
std::string drawFixed(Random& rnd, const Template& t, Field f, const std::string& cylinders) {
    const auto it = t.fields.find(f);
    const double base = it != t.fields.end() ? it->second : defaultValue(f);
    switch (f) {
    case KPDoiW: case KPDoiS: case KPDoiN: return cylinders;
    case KPDnas: case dTspp: case dTspp2: return written(f, base);
    case dPspp: case dPspp2: return written(f, rnd.below(3) == 0 ? 5.0 : 0.0);
    case Pk: return written(f, std::vector<double>{0.003, 0.0035, 0.004, 0.005, 0.006, 0.008, 0.01}
                                   [static_cast<std::size_t>(rnd.below(7))]);
    default: break;
    }
    const double step = teacherStep(f, base);
    const double spread = f == P0 ? std::max(step, std::round(base * 0.1 / step) * step) : step;
    return written(f, base + spread * (rnd.below(5) - 2));
}

study::Assignment drawOne(Random& rnd, const Template& t) {
    study::Assignment a;
    a.Scheme = t.scheme;
    a.Argument = t.argument;
    a.FreshSteam = t.fresh;
    const study::ArgumentInfo& arg = study::argumentInfo(t.argument);
    // The range: each end up to two steps inside the table's.
    const double stepLo = teacherStep(arg.min, t.lo), stepHi = teacherStep(arg.max, t.hi);
    a.values[arg.min] = written(arg.min, t.lo + stepLo * rnd.below(3));
    a.values[arg.max] = written(arg.max, t.hi - stepHi * rnd.below(3));
    const std::string cylinders = written(KPDoiW, std::vector<double>{0.8, 0.85, 0.85, 0.9}
                                                      [static_cast<std::size_t>(rnd.below(4))]);
    for (Field f : study::assignmentFields(t.scheme, t.argument, t.fresh))
        if (f != arg.min && f != arg.max) a.values[f] = drawFixed(rnd, t, f, cylinders);
    return a;
}

// What tells two assignments apart for the group: all but the range.
std::string identity(const study::Assignment& a) {
    std::string id = std::to_string(a.Scheme) + "/" + std::to_string(a.Argument) + "/" +
                     std::to_string(a.FreshSteam);
    const study::ArgumentInfo& arg = study::argumentInfo(a.Argument);
    for (const auto& [f, text] : a.values)
        if (f != arg.min && f != arg.max) id += "/" + text;
    return id;
}

}  // namespace

std::vector<study::Assignment> drawAssignments(int count, const DrawOptions& options) {
    std::vector<const Template*> allowed;
    for (const Template& t : templates())
        if (options.schemes.count(t.scheme) && options.arguments.count(t.argument))
            allowed.push_back(&t);
    if (allowed.empty())
        throw terba::Failure("ни одного задания с такими схемами и аргументами: в таблице "
                             "рабочих диапазонов нет их сочетания");
    Random rnd(options.seed);
    // The rows in a drawn order, taken in turn, so the schemes spread evenly.
    for (std::size_t i = allowed.size(); i > 1; --i)
        std::swap(allowed[i - 1], allowed[static_cast<std::size_t>(rnd.below(static_cast<int>(i)))]);
    std::vector<study::Assignment> out;
    std::set<std::string> taken;
    for (int k = 0; k < count; ++k) {
        const Template& t = *allowed[static_cast<std::size_t>(k) % allowed.size()];
        bool found = false;
        for (int attempt = 0; attempt < 400 && !found; ++attempt) {
            study::Assignment a = drawOne(rnd, t);
            if (taken.count(identity(a)) || !runAssignment(a).clean()) continue;
            taken.insert(identity(a));
            out.push_back(std::move(a));
            found = true;
        }
        if (!found)
            throw terba::Failure("не удалось составить " + std::to_string(count) +
                                 " разных заданий: возьмите больше схем или аргументов");
    }
    return out;
}

std::set<int> readCodeList(const std::string& text, int lo, int hi, const std::string& what) {
    std::set<int> codes;
    std::size_t pos = 0;
    const auto bad = [&] {
        return terba::Failure(what + " задаются номерами от " + std::to_string(lo) + " до " +
                              std::to_string(hi) + " через запятую или дефис, не «" + text + "»");
    };
    while (pos <= text.size()) {
        const std::size_t comma = std::min(text.find(',', pos), text.size());
        const std::string part = text.substr(pos, comma - pos);
        const std::size_t dash = part.find('-');
        try {
            std::size_t used = 0;
            const int a = std::stoi(part.substr(0, dash), &used);
            if (used != part.substr(0, dash).size()) throw bad();
            int b = a;
            if (dash != std::string::npos) {
                const std::string tail = part.substr(dash + 1);
                b = std::stoi(tail, &used);
                if (used != tail.size()) throw bad();
            }
            if (a < lo || b > hi || a > b) throw bad();
            for (int c = a; c <= b; ++c) codes.insert(c);
        } catch (const std::logic_error&) {
            throw bad();
        }
        pos = comma + 1;
    }
    return codes;
}

}  // namespace assign
