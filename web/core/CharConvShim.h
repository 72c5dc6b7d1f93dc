// Forced into every source of the web build. The C++ library of Debian's
// emscripten 3.1.6 has no floating-point from_chars and no to_chars with a
// format and a precision; the units use both. These two stand in for them,
// over the C library's correctly rounded strtod and exact printf, so they
// give the same bits and digits as the native library.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000

namespace std {

// [-] digits [. digits] [(e|E) [sign] digits], or [-] inf / nan as the
// native library reads them; the number must start at `first`.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    const char* mantissa = p;
    bool nonZero = false;
    int digits = 0;
    for (; p < last && *p >= '0' && *p <= '9'; ++p, ++digits) nonZero |= *p != '0';
    if (p < last && *p == '.')
        for (++p; p < last && *p >= '0' && *p <= '9'; ++p, ++digits) nonZero |= *p != '0';
    if (digits == 0) {
        for (const char* word : {"infinity", "inf", "nan"}) {
            const std::size_t n = std::strlen(word);
            if (static_cast<std::size_t>(last - mantissa) >= n &&
                strncasecmp(mantissa, word, n) == 0) {
                const bool minus = mantissa != first;
                value = word[0] == 'n' ? (minus ? -NAN : NAN) : (minus ? -INFINITY : INFINITY);
                return {mantissa + n, errc{}};
            }
        }
        return {first, errc::invalid_argument};
    }
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        if (q < last && *q >= '0' && *q <= '9') {
            while (q < last && *q >= '0' && *q <= '9') ++q;
            p = q;
        }
    }
    const std::string text(first, p);
    const double v = std::strtod(text.c_str(), nullptr);
    if (std::isinf(v) || (v == 0 && nonZero)) return {p, errc::result_out_of_range};
    value = v;
    return {p, errc{}};
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    const char* pattern = format == chars_format::scientific ? "%.*e"
                       : format == chars_format::fixed    ? "%.*f"
                                                          : "%.*g";
    const std::size_t room = static_cast<std::size_t>(last - first);
    std::string out(static_cast<std::size_t>(precision) + 400, '\0');
    const int n = std::snprintf(out.data(), out.size(), pattern, precision, value);
    if (n < 0 || static_cast<std::size_t>(n) > room) return {last, errc::value_too_large};
    std::memcpy(first, out.data(), static_cast<std::size_t>(n));
    return {first + n, errc{}};
}

}  // namespace std

#endif
