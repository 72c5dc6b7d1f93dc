/*
 * Turns the raw bytes of a list into UTF-8 names. The encoding is decided once for the whole
 * input: one malformed sequence makes every byte be read as Windows-1251. Splitting and trimming
 * come after the conversion, so they work on UTF-8 alone. Names keep their order, and repeated
 * ones stay.
 */
#include "StudentList.h"

#include <cstdint>

namespace assign {

namespace {

// Windows-1251 0x80..0xBF; 0xC0..0xFF are А..я in order. 0x98 has no
// character and is read as U+FFFD.
constexpr char16_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Three bytes are the most written, so c must be below 0x10000, as all of kHigh and the Cyrillic
// range are. For example, 0x0410 becomes D0 90 and 0x2116 becomes E2 84 96.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string trimmed(std::string_view s) {
    // The carriage return counts as blank, so lines ending in CR LF leave none in a name.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

bool isUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        // The lead byte's high bits give the number of continuation bytes; a continuation byte in
        // lead position gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // C0 and C1 could only encode ASCII in two bytes, which UTF-8 forbids.
        if (extra < 0 || (extra == 1 && b < 0xC2)) return false;
        // A sequence cut off by the end of the input is refused before the loop below reads past
        // it.
        if (i + static_cast<std::size_t>(extra) >= bytes.size() && extra > 0) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<std::uint8_t>(bytes[i + static_cast<std::size_t>(k)]) >> 6) != 0x2)
                return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::string fromWindows1251(std::string_view bytes) {
    std::string out;
    for (char ch : bytes) {
        const auto b = static_cast<std::uint8_t>(ch);
        if (b < 0x80) out += ch;
        else if (b < 0xC0) appendUtf8(out, kHigh[b - 0x80]);
        else appendUtf8(out, 0x0410 + (b - 0xC0));
    }
    return out;
}

std::vector<std::string> readStudentNames(std::string_view bytes) {
    // The byte order mark must go first, since trimming would leave it attached to the first name.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    const std::string text = isUtf8(bytes) ? std::string(bytes) : fromWindows1251(bytes);
    std::vector<std::string> names;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string name = trimmed(std::string_view(text).substr(pos, end - pos));
        if (!name.empty()) names.push_back(std::move(name));
        pos = end + 1;
    }
    return names;
}

}  // namespace assign
