// The question file: line ends, encodings, whole numbers and the layout of
// the blocks.
#include "quiz/QuestionFile.h"
#include "quiz/Session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>

using quiz::QuizError;
using Lines = std::vector<std::string>;

namespace {

// The three-question example of the file layout: question 1 has two options
// with the second right, question 2 three with the first right; question 3
// has four with the fourth right. A line after the last block is ignored.
const Lines kExample = {
    "3",
    "Вопрос первый",  "2", "2", "Ответ 1.1", "Ответ 1.2",
    "Вопрос второй",  "3", "1", "Ответ 2.1", "Ответ 2.2", "Ответ 2.3",
    "Вопрос третий",  "4", "4", "Ответ 3.1", "Ответ 3.2", "Ответ 3.3", "Ответ 3.4",
    "не относится к тесту",
};

// "Вопрос" in Windows-1251, written out by hand from the code page.
const std::string kVoprosCp1251 = "\xC2\xEE\xEF\xF0\xEE\xF1";

std::string join(const Lines& lines, const std::string& end) {
    std::string s;
    for (const auto& l : lines) s += l + end;
    return s;
}

std::string expectThrowMessage(const auto& f) {
    try {
        f();
    } catch (const QuizError& e) {
        return e.what();
    }
    ADD_FAILURE() << "no QuizError thrown";
    return {};
}

}  // namespace

TEST(QuestionFile, SplitLines_AllLineEndKinds) {
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},  // mixed, last line unterminated
        {"a\n\nb\n", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},           // CR, then CR LF
        {"a\n\r", {"a", ""}},                   // LF then CR is two line ends
        {"\r\n", {""}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(quiz::splitLines(c.text), c.lines) << "text: " << c.text;
}

TEST(QuestionFile, Cp1251_CyrillicAndPunctuation) {
    EXPECT_EQ(quiz::cp1251ToUtf8(kVoprosCp1251), "Вопрос");
    // А..я follow each other in both code page and Unicode.
    std::string all, expected;
    for (int b = 0xC0; b <= 0xFF; ++b) all += static_cast<char>(b);
    expected = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";
    EXPECT_EQ(quiz::cp1251ToUtf8(all), expected);
    EXPECT_EQ(quiz::cp1251ToUtf8("\xA8\xB8\xB9\xAB\xBB\xB0\x96\x97"), "Ёё№«»°–—");
    EXPECT_EQ(quiz::cp1251ToUtf8("p = 3,5 MPa"), "p = 3,5 MPa");
}

TEST(QuestionFile, Utf8Validity_RejectsMalformedSequences) {
    EXPECT_TRUE(quiz::isValidUtf8("Вопрос h–s, 𝜂"));
    EXPECT_TRUE(quiz::isValidUtf8(""));
    const char* bad[] = {
        "\xC0\x80",          // overlong NUL
        "\xE0\x80\xAF",      // overlong '/'
        "\xED\xA0\x80",      // surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xD0",              // truncated
        "\xBF",              // lone continuation byte
    };
    for (const char* b : bad) EXPECT_FALSE(quiz::isValidUtf8(b)) << "bytes: " << b;
    EXPECT_FALSE(quiz::isValidUtf8(kVoprosCp1251));
}

TEST(QuestionFile, Decode_AcceptsBothEncodings) {
    EXPECT_EQ(quiz::decodeQuestionText(kVoprosCp1251), "Вопрос");
    EXPECT_EQ(quiz::decodeQuestionText("Вопрос"), "Вопрос");
    EXPECT_EQ(quiz::decodeQuestionText("\xEF\xBB\xBFВопрос"), "Вопрос");  // BOM dropped
    EXPECT_EQ(quiz::decodeQuestionText("6"), "6");
}

TEST(QuestionFile, ReadWholeNumber_AcceptsBlanksAndSign) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"6", 6},   {"  6", 6},  {"+6", 6},          {"-6", -6},         {"   -12", -12},
        {"0", 0},   {"007", 7},  {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(quiz::readWholeNumber(c.text), c.value) << "text: " << c.text;
}

TEST(QuestionFile, ReadWholeNumber_RejectsAnythingElseNamingTheText) {
    const char* bad[] = {"", " ", "6 ", "6a", "+", "-", "- 6", "+-6", "1.5", "1,5",
                         "2147483648", "-2147483649", "99999999999999999999", "шесть", "6\t"};
    for (const char* text : bad) {
        EXPECT_EQ(expectThrowMessage([&] { quiz::readWholeNumber(text); }),
                  std::string("'") + text + "' is not a valid integer value");
    }
}

// Any file that cannot be read, not only a missing one, is the test's own
// error naming the file (never a stream library's exception).
TEST(QuestionFile, LoadLines_UnreadableFileNamesIt) {
    const auto folder = std::filesystem::temp_directory_path() / "quiz_folder_TestVopr.txt";
    std::filesystem::create_directories(folder);
    const struct {
        std::string path;
        std::string startsWith;
    } cases[] = {{"no-such-folder/TestVopr.txt", "Cannot open file \"no-such-folder/TestVopr.txt\". "},
                 {folder.string(), "Cannot read file \"" + folder.string() + "\". "}};
    for (const auto& c : cases) {
        try {
            quiz::loadLines(c.path);
            ADD_FAILURE() << c.path << " read without an error";
        } catch (const quiz::QuizError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.startsWith, 0), 0u) << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.path << ": not the test's own error: " << e.what();
        }
    }
    std::filesystem::remove(folder);
}

// The example as a file, in every line-end kind and both encodings, reads
// back to the same lines; the index finds every block where the layout
// puts it.
TEST(QuestionFile, Example_SameLinesInEveryEncodingAndLineEnd) {
    const auto dir = std::filesystem::temp_directory_path() / "quiz_example";
    std::filesystem::create_directories(dir);
    // Windows-1251 bytes of the example, by mapping back the table in use.
    Lines cp1251;
    for (const auto& l : kExample) {
        std::string out;
        for (std::size_t i = 0; i < l.size();) {
            const auto b = static_cast<unsigned char>(l[i]);
            if (b < 0x80) {
                out += l[i++];
                continue;
            }
            // Two-byte Cyrillic А..я (U+0410..U+044F) and Ё/ё only in the example.
            const int cp = ((b & 0x1F) << 6) | (static_cast<unsigned char>(l[i + 1]) & 0x3F);
            out += static_cast<char>(cp == 0x401 ? 0xA8 : cp == 0x451 ? 0xB8 : cp - 0x410 + 0xC0);
            i += 2;
        }
        cp1251.push_back(out);
    }
    ASSERT_EQ(cp1251[1].substr(0, 6), kVoprosCp1251);

    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"1251 CR LF", join(cp1251, "\r\n")},
        {"1251 LF", join(cp1251, "\n")},
        {"1251 CR", join(cp1251, "\r")},
        {"UTF-8 CR LF", join(kExample, "\r\n")},
        {"UTF-8 BOM LF", "\xEF\xBB\xBF" + join(kExample, "\n")},
    };
    for (const auto& f : files) {
        const auto path = dir / "TestVopr.txt";
        std::ofstream(path, std::ios::binary) << f.bytes;
        EXPECT_EQ(quiz::loadLines(path.string()), kExample) << f.name;
    }
    std::filesystem::remove_all(dir);

    const auto index = quiz::buildIndex(kExample, 3);
    ASSERT_EQ(index.size(), 4u);
    const struct {
        int text, count, right, options, rightOption;
    } expected[] = {{1, 2, 3, 2, 2}, {6, 7, 8, 3, 1}, {12, 13, 14, 4, 4}};
    for (int i = 1; i <= 3; ++i) {
        const auto& e = index[static_cast<std::size_t>(i)];
        const auto& x = expected[i - 1];
        EXPECT_EQ(e.TextLine, x.text) << "question " << i;
        EXPECT_EQ(e.CountLine, x.count) << "question " << i;
        EXPECT_EQ(e.RightLine, x.right) << "question " << i;
        EXPECT_EQ(e.OptionCount, x.options) << "question " << i;
        EXPECT_EQ(e.RightOption, x.rightOption) << "question " << i;
    }
}

TEST(QuestionFile, Index_MissingLinesNamedFromOne) {
    const struct {
        std::size_t keep;  // lines of the example kept
        int named;         // the line the refusal names, counted from 1
    } cases[] = {
        {18, 19},  // last option of question 3
        {15, 16},  // every option of question 3
        {14, 15},  // right-option line of question 3
        {13, 14},  // option-count line of question 3
        {12, 13},  // text line of question 3
        {5, 6},    // second option of question 1
    };
    for (const auto& c : cases) {
        const Lines cut(kExample.begin(), kExample.begin() + static_cast<long>(c.keep));
        EXPECT_EQ(expectThrowMessage([&] { quiz::buildIndex(cut, 3); }),
                  "Файл вопросов поврежден: нет строки " + std::to_string(c.named))
            << "kept " << c.keep << " lines";
    }
    // Line 0 names a fourth question: the ignored line 19 becomes its text,
    // and its option count (line 20) is missing.
    EXPECT_EQ(expectThrowMessage([&] { quiz::buildIndex(kExample, 4); }), "Файл вопросов поврежден: нет строки 21");
}

TEST(QuestionFile, Index_HugeOrNegativeOptionCountRefused) {
    Lines lines = kExample;
    lines[7] = "2147483647";  // the options would run far past the file's 20 lines
    EXPECT_EQ(expectThrowMessage([&] { quiz::buildIndex(lines, 3); }), "Файл вопросов поврежден: нет строки 21");
    lines[7] = "-5";
    EXPECT_EQ(expectThrowMessage([&] { quiz::buildIndex(lines, 3); }),
              "Файл вопросов поврежден: отрицательное число вариантов в строке 8");
}

TEST(QuestionFile, Index_NonNumbersNamed) {
    Lines lines = kExample;
    lines[7] = "три";
    EXPECT_EQ(expectThrowMessage([&] { quiz::buildIndex(lines, 3); }), "'три' is not a valid integer value");
    lines = kExample;
    lines[14] = "";
    EXPECT_EQ(expectThrowMessage([&] { quiz::buildIndex(lines, 3); }), "'' is not a valid integer value");
}

// A question with no options (m = 0) could only be answered wrong, and a
// right option beyond the count matches no choice: both are refused, naming
// their line, wherever the question stands in the file.
TEST(QuestionFile, Index_NoOptionsOrRightOptionBeyondThemRefused) {
    const struct {
        std::size_t line;  // of kExample, from 0
        const char* text;
        std::string message;
    } cases[] = {
        {2, "0", "Файл вопросов поврежден: нет вариантов ответа в строке 3"},
        {7, "0", "Файл вопросов поврежден: нет вариантов ответа в строке 8"},
        {3, "3", "Файл вопросов поврежден: номер правильного ответа в строке 4 должен быть от 1 до 2"},
        {8, "0", "Файл вопросов поврежден: номер правильного ответа в строке 9 должен быть от 1 до 3"},
        {14, "5", "Файл вопросов поврежден: номер правильного ответа в строке 15 должен быть от 1 до 4"},
        {14, "-4", "Файл вопросов поврежден: номер правильного ответа в строке 15 должен быть от 1 до 4"},
    };
    for (const auto& c : cases) {
        Lines lines = kExample;
        lines[c.line] = c.text;
        EXPECT_EQ(expectThrowMessage([&] { quiz::buildIndex(lines, 3); }), c.message)
            << "line " << c.line << " = " << c.text;
    }
    // The bounds themselves are right options.
    Lines lines = kExample;
    lines[8] = "3";
    EXPECT_EQ(quiz::buildIndex(lines, 3)[2].RightOption, 3);
}

// What is no text of either encoding is refused before it is split into
// lines, saying why, and so is a file too big to be a question file.
TEST(QuestionFile, Decode_RefusesWhatIsNoText) {
    const std::string utf16le("\xFF\xFE" "3\0\r\0\n\0", 8);
    const std::string utf16be("\xFE\xFF" "\0" "3\0\r\0\n", 8);
    const std::string binary("3\r\n\x7F" "ELF\0\0\0", 10);
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"UTF-16 LE", utf16le, "Файл вопросов записан в UTF-16: нужен текст в Windows-1251 или UTF-8"},
        {"UTF-16 BE", utf16be, "Файл вопросов записан в UTF-16: нужен текст в Windows-1251 или UTF-8"},
        {"NUL bytes", binary, "Файл вопросов не текстовый: в нём есть нулевые байты"},
        {"too big", std::string(quiz::kMaxQuestionFileBytes + 1, '1'),
         "Файл вопросов слишком велик: больше 4 МБ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expectThrowMessage([&] { quiz::decodeQuestionText(c.bytes); }), c.message) << c.name;
    EXPECT_EQ(quiz::decodeQuestionText(std::string(quiz::kMaxQuestionFileBytes, '1')).size(),
              quiz::kMaxQuestionFileBytes);
}

// A file over the limit is refused before its bytes are read; a device that
// tells no size (an endless one here) is read only until the limit is passed.
TEST(QuestionFile, LoadLines_TooBigRefusedBeforeReading) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quiz_too_big.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const auto big = dir / "TestVopr.txt";
    {
        std::ofstream out(big, std::ios::binary);
        out.seekp(static_cast<std::streamoff>(quiz::kMaxQuestionFileBytes));  // a hole: no disk used
        out.put('\n');
    }
    EXPECT_EQ(expectThrowMessage([&] { quiz::loadLines(big.string()); }),
              "Файл вопросов слишком велик: больше 4 МБ");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(expectThrowMessage([&] { quiz::loadLines("/dev/zero"); }),
              "Файл вопросов слишком велик: больше 4 МБ");
}
