#include "AnswerText.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace answer {

std::string number17(double x) {
    // to_chars ignores the C locale, so a comma never sneaks in.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 17);
    (void)ec;
    return std::string(buf, end);
}

namespace {

// Length of the well-formed UTF-8 sequence at text[i], or 0 when the bytes
// there are no character (a stray continuation byte, a cut-off or overlong
// sequence, a surrogate, beyond U+10FFFF).
std::size_t utf8Length(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;  // overlong
        if (c == 0xED) hi = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;  // overlong
        if (c == 0xF4) hi = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    if (i + n > text.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        // A field text typed on the command line may be any bytes; JSON must
        // stay UTF-8, so a byte that is no character becomes U+FFFD.
        const std::size_t length = utf8Length(text, i);
        if (length == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (length > 1) {
            out.append(text, i, length);
            i += length;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[i++]);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

namespace {

// The containers that stand one member a line: the answer itself, its
// series, cells, points, balance and exergy, the passes of the points and
// the lines of each pass. The others stand on the line they begin on.
bool brokenUp(const std::vector<std::string>& path) {
    if (path.empty()) return true;
    if (path.size() == 1)
        for (const char* key : {"series", "cells", "points", "balance", "exergy"})
            if (path[0] == key) return true;
    if (path.size() == 2 && path[0] == "points") return true;
    return path.back() == "lines";
}

void write(std::string& out, const Json& value, std::vector<std::string>& path,
           const std::string& indent);

// The members of an object or the items of an array.
void writeContainer(std::string& out, const Json& value, std::vector<std::string>& path,
                    const std::string& indent) {
    const bool isObject = value.is_object();
    const bool broken = brokenUp(path) && !value.empty();
    const std::string inner = broken ? indent + "  " : indent;
    out += isObject ? '{' : '[';
    bool first = true;
    for (const auto& item : value.items()) {
        if (broken)
            out += (first ? "\n" : ",\n") + inner;
        else if (!first)
            out += ", ";
        first = false;
        path.push_back(isObject ? item.key() : std::string());
        if (isObject) out += jsonString(item.key()) + ": ";
        write(out, item.value(), path, inner);
        path.pop_back();
    }
    if (broken) out += "\n" + indent;
    out += isObject ? '}' : ']';
}

void write(std::string& out, const Json& value, std::vector<std::string>& path,
           const std::string& indent) {
    switch (value.type()) {
    case Json::value_t::null: out += "null"; break;
    case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; break;
    case Json::value_t::number_integer: out += std::to_string(value.get<std::int64_t>()); break;
    case Json::value_t::number_unsigned: out += std::to_string(value.get<std::uint64_t>()); break;
    case Json::value_t::number_float: out += number17(value.get<double>()); break;
    case Json::value_t::string: out += jsonString(value.get_ref<const std::string&>()); break;
    case Json::value_t::object:
    case Json::value_t::array: writeContainer(out, value, path, indent); break;
    default: out += "null"; break;  // binary values and the parser's discarded: never built
    }
}

}  // namespace

std::string answerText(const Json& answer) {
    std::string out;
    std::vector<std::string> path;
    write(out, answer, path, "");
    return out + "\n";
}

}  // namespace answer
