#include "QuestionFile.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quiz {

namespace {

// Code points of Windows-1251 bytes 0x80 to 0xBF; 0xC0 to 0xFF are А to я
// in order (U+0410 to U+044F). Byte 0x98 is unassigned in the code page.
constexpr char32_t kHighHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// The lead byte carries the length and the top bits, each later byte six more bits: U+0416 becomes
// D0 96. The value of c is not checked for surrogates or the upper limit.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t utf8SequenceLength(std::string_view s) {
    // The cast matters where char is signed: byte 0xD0 would otherwise compare as negative. s must
    // not be empty, which both callers ensure by their loop conditions.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(0);
    if (b0 < 0x80) return 1;
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // C0 and C1 fall through to 0, since they could only begin overlong forms.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0) lo = 0xA0;  // overlong
        if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0) lo = 0x90;  // overlong
        if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    // Must come before byte(1) is read; a sequence cut off by the end of the text counts as
    // malformed.
    if (s.size() < len) return 0;
    if (byte(1) < lo || byte(1) > hi) return 0;
    for (std::size_t i = 2; i < len; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return len;
}

// UTF-8 with every malformed byte replaced by U+FFFD.
std::string repairUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    while (!s.empty()) {
        const std::size_t len = utf8SequenceLength(s);
        if (len == 0) {
            appendUtf8(out, 0xFFFD);
            // Only one byte is skipped, so a good character after a broken sequence survives: E2
            // 82 41 gives two U+FFFD and then "A".
            s.remove_prefix(1);
        } else {
            out.append(s.substr(0, len));
            s.remove_prefix(len);
        }
    }
    return out;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Why a file could not be opened or read, in Russian for the common cases.
std::string readFailureReason(int err) {
    switch (err) {
    case ENOENT: return "файл не найден";
    case ENOTDIR: return "папка не найдена";
    case EACCES:
    case EPERM: return "нет доступа";
    case EISDIR: return "это папка, а не файл";
    case EIO: return "ошибка ввода-вывода";
    case ELOOP: return "слишком много символических ссылок";
    case ENAMETOOLONG: return "слишком длинное имя файла";
    default: return std::strerror(err);
    }
}

std::string tooBigRefusal() {
    return "Файл вопросов слишком велик: больше " + std::to_string(kMaxQuestionFileBytes >> 20) +
           " МБ";
}

}  // namespace

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // Skips the LF of a CR LF pair, which would otherwise add an empty line. "a\r\n\nb" gives
        // "a", "" and "b".
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

bool isValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t len = utf8SequenceLength(bytes);
        if (len == 0) return false;
        bytes.remove_prefix(len);
    }
    return true;
}

std::string cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        // From 0xC0 up the offset is constant: 0xC6 gives 0x0410 + 6 = U+0416.
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else if (b < 0xC0)
            appendUtf8(out, kHighHalf[b - 0x80]);
        else
            appendUtf8(out, char32_t{0x0410} + (b - 0xC0));
    }
    return out;
}

std::string decodeQuestionText(std::string_view bytes) {
    if (bytes.size() > kMaxQuestionFileBytes) throw QuizError(tooBigRefusal());
    // Either byte order mark of UTF-16; as Windows-1251 they would be "яю" or
    // "юя", which no question file starts with (its first line is a number).
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        throw QuizError("Файл вопросов записан в UTF-16: нужен текст в Windows-1251 или UTF-8");
    if (bytes.find('\0') != std::string_view::npos)
        throw QuizError("Файл вопросов не текстовый: в нём есть нулевые байты");
    if (bytes.starts_with(kBom)) return repairUtf8(bytes.substr(kBom.size()));
    if (isValidUtf8(bytes)) return std::string(bytes);
    return cp1251ToUtf8(bytes);
}

std::vector<std::string> loadLines(const std::string& path) {
    // Read with the system's calls, so that any failure (a folder in place
    // of the file, an unreadable disk) is ours to word, naming the file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        throw QuizError("Cannot open file \"" + path + "\". " + readFailureReason(err));
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > static_cast<off_t>(kMaxQuestionFileBytes)) {
        ::close(fd);
        throw QuizError(tooBigRefusal());
    }
    std::string bytes;
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            throw QuizError("Cannot read file \"" + path + "\". " + readFailureReason(err));
        }
        if (n == 0) break;
        bytes.append(block, static_cast<std::size_t>(n));
        // A pipe or a device tells no size: stop reading once it is too much.
        if (bytes.size() > kMaxQuestionFileBytes) {
            ::close(fd);
            throw QuizError(tooBigRefusal());
        }
    }
    ::close(fd);
    return splitLines(decodeQuestionText(bytes));
}

int readWholeNumber(std::string_view text) {
    // Always throws; the int return type only lets callers write "return fail()".
    const auto fail = [&]() -> int {
        throw QuizError("'" + std::string(text) + "' is not a valid integer value");
    };
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Catches empty text, blanks alone and a lone sign.
    if (i == text.size()) return fail();
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return fail();
        value = value * 10 + (c - '0');
        // Checked after every digit, so value cannot overflow however long the text is. One above
        // INT_MAX is let through for "-2147483648"; without a minus sign the final range check
        // rejects it.
        if (value > static_cast<long long>(INT_MAX) + 1) return fail();
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return fail();
    return static_cast<int>(value);
}

}  // namespace quiz
