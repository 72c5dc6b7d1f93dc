// Reading the question file: its bytes, its lines and its whole numbers.
#pragma once

#include "base/Failure.h"

#include <string>
#include <string_view>
#include <vector>

namespace quiz {

// Anything that stops a test from starting; what() is the text the window
// shows, in UTF-8.
class QuizError : public terba::Failure {
public:
    using terba::Failure::Failure;
};

// The question file as delivered beside the program, relative to the
// working directory.
inline constexpr const char* kQuestionFile = "DopFile/TestVopr.txt";

// The largest question file read: a bigger one is refused before it is read,
// so a wrong file chosen by mistake cannot fill the memory.
inline constexpr std::size_t kMaxQuestionFileBytes = 4u << 20;  // 4 MiB

// Splits at CR LF, LF or CR (mixed freely); a line end at the very end of the
// text ends the last line and does not add an empty one.
std::vector<std::string> splitLines(std::string_view text);

// True if the bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// Windows-1251 bytes as UTF-8 text.
std::string cp1251ToUtf8(std::string_view bytes);

// The file's bytes as UTF-8 text. The file is written in Windows-1251, but a
// file saved as UTF-8 is accepted too: one that starts with the UTF-8 byte
// order mark (which is dropped) or that is valid UTF-8 throughout. Cyrillic
// Windows-1251 text is practically never valid UTF-8, and plain ASCII reads
// the same either way. Bytes that are no text of either kind (a NUL byte, a
// file saved as UTF-16) and more than kMaxQuestionFileBytes are refused with
// a QuizError saying so.
std::string decodeQuestionText(std::string_view bytes);

// The lines of the file at `path`, decoded. Throws QuizError naming the file
// when it cannot be opened or read, or is too big to be a question file.
std::vector<std::string> loadLines(const std::string& path);

// The text as a whole number: leading blanks, an optional sign, then decimal
// digits and nothing else, within the range of a 32-bit integer. Throws
// QuizError "'<text>' is not a valid integer value" otherwise.
int readWholeNumber(std::string_view text);

}  // namespace quiz
