// The texts of the results table: fixed notation with D decimals and at most
// P significant digits, rounded on the exact binary value of the double.
#include "Study.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace study {

namespace {



// The decimal digits of |x| > 0: x = 0.d1d2d3… × 10^(exponent+1), that is the
// first digit stands before the point when exponent = 0.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits decimalDigits(double a, int precision) {
    // Scientific to_chars rounds correctly to precision+1 significant
    // digits; 767 digits hold the exact expansion of any double.
    static thread_local std::string buffer;
    buffer.resize(static_cast<std::size_t>(precision) + 16);
    auto res = std::to_chars(buffer.data(), buffer.data() + buffer.size(), a,
                             std::chars_format::scientific, precision);
    const char* end = res.ptr;
    Digits d;
    d.digits.reserve(static_cast<std::size_t>(precision) + 1);
    const char* p = buffer.data();
    for (; p < end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    std::from_chars(p + 1 + (p[1] == '+'), end, d.exponent);
    return d;
}

// Whether the digits from position k on are at least one half of a unit in
// position k-1; an exact half counts (away from zero). `exact` says whether
// `d` holds the whole expansion.
enum class Half { Below, AtOrAbove, Unsure };
Half compareHalf(const Digits& d, std::size_t k, bool exact) {
    if (k >= d.digits.size()) return Half::Below;
    char first = d.digits[k];
    if (first != '5') return first > '5' ? Half::AtOrAbove : Half::Below;
    for (std::size_t i = k + 1; i < d.digits.size(); ++i)
        if (d.digits[i] != '0') return Half::AtOrAbove;
    // "5000…" as printed: an exact half, or a value within rounding of it.
    return exact ? Half::AtOrAbove : Half::Unsure;
}

// Rounds to `k` leading digits (k may be 0: nothing kept, only the carry).
// Returns the kept digits as a number.
std::uint64_t roundedLead(double a, int k, Digits& d) {
    if (k < 0) return 0;
    Half half = compareHalf(d, static_cast<std::size_t>(k), false);
    if (half == Half::Unsure) {
        d = decimalDigits(a, 780);
        half = compareHalf(d, static_cast<std::size_t>(k), true);
    }
    std::uint64_t q = 0;
    for (int i = 0; i < k; ++i) q = q * 10 + static_cast<std::uint64_t>(d.digits[i] - '0');
    return q + (half == Half::AtOrAbove ? 1 : 0);
}

int digitCount(std::uint64_t q) {
    int n = 1;
    while (q >= 10) q /= 10, ++n;
    return n;
}

std::uint64_t pow10(int n) {
    std::uint64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

std::string scientific(bool negative, double a, int P, const std::string& sep) {
    Digits d = decimalDigits(a, 30);
    std::uint64_t q = roundedLead(a, P, d);
    int exponent = d.exponent;
    if (q == pow10(P)) q /= 10, ++exponent;
    std::string m = std::to_string(q);
    while (m.size() > 1 && m.back() == '0') m.pop_back();
    std::string out = negative ? "-" : "";
    out += m[0];
    if (m.size() > 1) out += sep + m.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + e;
}

}  // namespace

std::string fixedText(double value, int D, int P, const std::string& sep) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    const bool negative = std::signbit(value);
    const double a = std::fabs(value);

    std::uint64_t q = 0;  // the rounded value is q × 10^-r
    int r = D;
    if (a != 0) {
        Digits d = decimalDigits(a, 30);
        const int intDigits = d.exponent + 1;  // digits before the separator
        if (intDigits > P) return scientific(negative, a, P, sep);
        r = std::min(D, P - intDigits);
        q = roundedLead(a, intDigits + r, d);
        // A carry (9.99… → 10.0) may add a digit before the separator.
        if (q != 0 && digitCount(q) - r > P) return scientific(negative, a, P, sep);
    }

    std::string s = std::to_string(q);
    if (r < 0) s.append(static_cast<std::size_t>(-r), '0');
    const std::size_t decimals = static_cast<std::size_t>(std::max(r, 0));
    if (s.size() < decimals + 1) s.insert(0, decimals + 1 - s.size(), '0');
    std::string out = negative && q != 0 ? "-" : "";
    out += s.substr(0, s.size() - decimals);
    if (D > 0) {
        out += sep;
        out += s.substr(s.size() - decimals);
        out.append(static_cast<std::size_t>(D) - decimals, '0');
    }
    return out;
}

std::optional<double> columnValue(const StudyResult& result, int column, int v) {
    if (v < 1 || v > kMaxVariants) throw std::out_of_range("variant");
    const ColumnFormat& f = columnFormat(column);  // a column outside 1..13 throws
    if (f.output) return (result.*f.output)[v];
    return result.input(column)[v];
}

std::string cellText(const StudyResult& result, int column, int v, const std::string& sep) {
    const ColumnFormat& f = columnFormat(column);
    auto value = columnValue(result, column, v);
    return value ? fixedText(*value, f.D, f.P, sep) : std::string();
}

}  // namespace study
