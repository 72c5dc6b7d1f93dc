// Reading the numbers typed into the fields.
#include "Study.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>

namespace study {

namespace {

// Plain comparisons are independent of the locale and also hold for negative char values, such as
// UTF-8 bytes, which std::isdigit must not be given.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks `t` against  [blanks] [sign] digits [sep digits] [(e|E) [sign] digits] [blanks]
// (at least one mantissa digit) and returns it in plain ASCII with a full
// stop, ready for from_chars. Empty on failure.
std::optional<std::string> normalise(const std::string& t, const std::string& sep) {
    std::size_t i = 0, end = t.size();
    while (i < end && t[i] == ' ') ++i;
    while (end > i && t[end - 1] == ' ') --end;
    std::string out;
    if (i < end && (t[i] == '+' || t[i] == '-')) {
        // Only a minus is copied, because from_chars rejects a leading plus.
        if (t[i] == '-') out += '-';
        ++i;
    }
    // Counts digits on both sides of the separator, so "5," and ",5" pass while a lone "," fails.
    int mantissaDigits = 0;
    while (i < end && isDigit(t[i])) out += t[i++], ++mantissaDigits;
    if (!sep.empty() && t.compare(i, sep.size(), sep) == 0) {
        out += '.';
        i += sep.size();
        while (i < end && isDigit(t[i])) out += t[i++], ++mantissaDigits;
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < end && (t[i] == 'e' || t[i] == 'E')) {
        out += 'e';
        ++i;
        if (i < end && (t[i] == '+' || t[i] == '-')) out += t[i++];
        int exponentDigits = 0;
        while (i < end && isDigit(t[i])) out += t[i++], ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != end) return std::nullopt;
    return out;
}

}  // namespace

double readReal(const std::string& text, const std::string& decimalSeparator) {
    std::string t = text;
    // Either mark may be typed, but only the first is exchanged: with a comma as separator "0.01"
    // reads as 0.01, whereas "1,234.5" stops at the full stop and is refused.
    if (auto pos = t.find_first_of(",."); pos != std::string::npos)
        t.replace(pos, 1, decimalSeparator);
    auto plain = normalise(t, decimalSeparator);
    double value = 0;
    if (plain) {
        auto [ptr, ec] = std::from_chars(plain->data(), plain->data() + plain->size(), value);
        // A well-formed number outside the range of double, such as "1e999", fails here and ends
        // in the same exception as a malformed one.
        if (ec == std::errc() && ptr == plain->data() + plain->size()) return value;
    }
    throw ConversionError("'" + t + "' is not a valid floating point value");
}

// Leading blanks are skipped, but trailing ones are refused, unlike in readReal.
int readInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t start = i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digits) {
        value = value * 10 + (text[i] - '0');
        // Stops before a long digit string can overflow the 64-bit value. One above INT_MAX is let
        // through as the magnitude of INT_MIN. The break leaves i on the current digit, so the
        // end-of-text test below rejects the number.
        if (value > std::int64_t(INT_MAX) + 1) break;
    }
    if (digits > 0 && i == text.size() && start < text.size()) {
        std::int64_t v = negative ? -value : value;
        if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    }
    throw ConversionError("'" + text + "' is not a valid integer value");
}

}  // namespace study
