// The question bank delivered with the program: read by the program's own
// reader, in the delivered encoding, with every block well formed.
#include "quiz/QuestionFile.h"
#include "quiz/Session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

std::string readBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Checks the raw bytes because loadLines hides what matters here: it accepts either encoding and
// any line end, and it drops a byte order mark.
TEST(QuestionBank, Windows1251WithCrLfLineEnds) {
    const std::string bytes = readBytes(QUESTION_BANK);
    ASSERT_FALSE(bytes.empty());
    EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF"));
    EXPECT_FALSE(quiz::isValidUtf8(bytes)) << "the bank must be Windows-1251, not UTF-8";
    // Has to stop the test on failure: with the last byte known to be LF, every CR found below has
    // a byte after it, so bytes[i + 1] stays inside the text.
    ASSERT_TRUE(bytes.ends_with("\r\n"));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            ASSERT_EQ(bytes[i + 1], '\n') << "bare CR at byte " << i;
        }
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
        }
    }
}

// The delivered file says the same as its readable source.
TEST(QuestionBank, MatchesItsUtf8Source) {
    // Both files pass through the same decoder and line splitter, so a difference in encoding or
    // line ends does not count, but one changed character or extra line does.
    EXPECT_EQ(quiz::loadLines(QUESTION_BANK), quiz::loadLines(QUESTION_BANK_SOURCE));
}

TEST(QuestionBank, EveryBlockWellFormed) {
    const auto lines = quiz::loadLines(QUESTION_BANK);
    ASSERT_FALSE(lines.empty());
    const int q = quiz::readWholeNumber(lines[0]);
    EXPECT_GE(q, 40);
    // Stops here when there are too many questions, before the index is built from that count.
    ASSERT_LE(q, quiz::kCapacity);
    const auto index = quiz::buildIndex(lines, q);

    std::set<std::string> questions;
    for (int i = 1; i <= q; ++i) {
        const auto& e = index[static_cast<std::size_t>(i)];
        const std::string& text = lines[static_cast<std::size_t>(e.TextLine)];
        SCOPED_TRACE("question " + std::to_string(i) + ": " + text);
        EXPECT_FALSE(text.empty());
        EXPECT_TRUE(questions.insert(text).second) << "asked twice";
        EXPECT_GE(e.OptionCount, 3);
        EXPECT_LE(e.OptionCount, 5);
        EXPECT_GE(e.RightOption, 1);
        EXPECT_LE(e.RightOption, e.OptionCount);
        std::set<std::string> options;
        for (int k = 1; k <= e.OptionCount; ++k) {
            const std::string& option = lines[static_cast<std::size_t>(e.RightLine + k)];
            EXPECT_FALSE(option.empty()) << "option " << k;
            EXPECT_TRUE(options.insert(option).second) << "option " << k << " repeated";
        }
    }
    // Line 0 names the real count: the last block ends the file.
    const auto& last = index[static_cast<std::size_t>(q)];
    EXPECT_EQ(static_cast<std::size_t>(last.RightLine + last.OptionCount + 1), lines.size());
}

TEST(QuestionBank, WholeBankAndDefaultTestStart) {
    const auto q = quiz::readWholeNumber(quiz::loadLines(QUESTION_BANK)[0]);
    quiz::Session s;
    EXPECT_NO_THROW(s.start(std::to_string(q), QUESTION_BANK));
    EXPECT_NO_THROW(s.start("6", QUESTION_BANK));
    // Six picked questions plus the unused entry 0.
    EXPECT_EQ(s.progress().Picked.size(), 7u);
}
