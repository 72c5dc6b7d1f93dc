// The question bank delivered with the program: read by the program's own
// reader, in the delivered encoding, with every block well formed.
#include "quiz/QuestionFile.h"
#include "quiz/Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

std::string readBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Characters, not bytes: the reader hands the lines over in UTF-8.
std::size_t characters(const std::string& text) {
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// What a student gains by always choosing the longest option, over a bank.
struct LongestGuess {
    int questions = 0;
    int keyLongest = 0;   // the key is the longest option, or one of the joint longest
    double score = 0;     // expected right answers, picking at random among the joint longest
    double chance = 0;    // expected right answers, picking at random among all
};

LongestGuess longestGuess(const std::vector<std::string>& lines) {
    const int q = quiz::readWholeNumber(lines.at(0));
    const auto index = quiz::buildIndex(lines, q);
    LongestGuess g;
    for (int i = 1; i <= q; ++i) {
        const auto& e = index[static_cast<std::size_t>(i)];
        std::vector<std::size_t> length;
        for (int k = 1; k <= e.OptionCount; ++k)
            length.push_back(characters(lines[static_cast<std::size_t>(e.RightLine + k)]));
        const std::size_t longest = *std::max_element(length.begin(), length.end());
        const auto tied = std::count(length.begin(), length.end(), longest);
        ++g.questions;
        g.chance += 1.0 / e.OptionCount;
        if (length[static_cast<std::size_t>(e.RightOption - 1)] == longest) {
            ++g.keyLongest;
            g.score += 1.0 / double(tied);
        }
    }
    return g;
}

}  // namespace

// The length of an option must not give the key away: the key is the longest
// option in no more questions than chance would make it (one in four), and
// always choosing the longest scores no better than guessing.
TEST(QuestionBank, LongestOptionGivesNoAdvantage) {
    const LongestGuess g = longestGuess(quiz::loadLines(QUESTION_BANK));
    ASSERT_GT(g.questions, 0);
    EXPECT_LE(4 * g.keyLongest, g.questions) << g.keyLongest << " of " << g.questions;
    EXPECT_LE(100.0 * (g.score - g.chance) / g.questions, 3.0)
        << "longest " << 100.0 * g.score / g.questions << " %, chance " << 100.0 * g.chance / g.questions << " %";
}

// The measure itself, on a bank of three questions whose keys are all the
// longest (one of them jointly with a second option).
TEST(QuestionBank, LongestGuessCountsJointLongestKeys) {
    const std::vector<std::string> lines = {"3",
                                            "вопрос 1", "3", "2", "а", "ббб", "вв",
                                            "вопрос 2", "2", "1", "ггг", "ддд",
                                            "вопрос 3", "3", "3", "е", "жж", "зззз"};
    const LongestGuess g = longestGuess(lines);
    EXPECT_EQ(g.questions, 3);
    EXPECT_EQ(g.keyLongest, 3);
    EXPECT_DOUBLE_EQ(g.score, 2.5);
    EXPECT_DOUBLE_EQ(g.chance, 1.0 / 3 + 1.0 / 2 + 1.0 / 3);
}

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
