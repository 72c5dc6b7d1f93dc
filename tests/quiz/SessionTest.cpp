// One test from Start to the grade: the pick, the progress, the grade and the
// refusals of Start.
#include "quiz/Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using quiz::QuizError;
using Lines = std::vector<std::string>;

namespace {

// Draws handed out in order; records the bounds asked for.
class ScriptedRandom final : public quiz::Random {
public:
    explicit ScriptedRandom(std::vector<int> draws) : draws_(std::move(draws)) {}
    int uniform(int lo, int hi) override {
        bounds.emplace_back(lo, hi);
        // The scripted draw is returned without a check against lo and hi, so the script itself
        // must fit the bounds. One draw too many makes at() throw std::out_of_range, which fails
        // the test.
        return draws_.at(next_++);
    }
    // One (lo, hi) pair per call, in call order, so a test can check the ranges as well as the
    // resulting pick.
    std::vector<std::pair<int, int>> bounds;

private:
    std::vector<int> draws_;
    std::size_t next_ = 0;
};

// Always the upper bound: Fisher–Yates then swaps nothing, so the pick is
// 1, 2, 3, ... in file order.
class InOrderRandom final : public quiz::Random {
public:
    int uniform(int, int hi) override { return hi; }
};

// q questions "Вопрос i" with (i % 3) + 3 options "i.k"; the right option
// is ((i * 7) % m) + 1.
Lines makeBank(int q) {
    Lines lines{std::to_string(q)};
    for (int i = 1; i <= q; ++i) {
        // The option count depends on i, so blocks differ in length and a wrong step between
        // blocks shows up: question 1 has 4 options, question 2 has 5, question 3 has 3.
        const int m = i % 3 + 3;
        lines.push_back("Вопрос " + std::to_string(i));
        lines.push_back(std::to_string(m));
        // The remainder plus one keeps the right option within 1..m: 4 for question 1, 5 for
        // question 2, 1 for question 3. rightOptionOf repeats this formula, so the two must change
        // together.
        lines.push_back(std::to_string(i * 7 % m + 1));
        for (int k = 1; k <= m; ++k) lines.push_back(std::to_string(i) + "." + std::to_string(k));
    }
    return lines;
}

// Takes the number after the first space, so "Вопрос 12" gives 12. It works only on texts in the
// form makeBank writes.
int questionNumber(const std::string& text) { return std::stoi(text.substr(text.find(' ') + 1)); }
int rightOptionOf(int i) { return i * 7 % (i % 3 + 3) + 1; }

// Returns the message of the expected QuizError. If Start succeeds, the failure is recorded and an
// empty string comes back, so the caller's comparison fails as well. Other exception types pass
// through to the test framework.
std::string refusal(quiz::Session& s, const std::string& askCount, const Lines& lines) {
    try {
        s.startWithLines(askCount, lines);
    } catch (const QuizError& e) {
        return e.what();
    }
    ADD_FAILURE() << "Start was not refused";
    return {};
}

}  // namespace

TEST(Grade, SixQuestions) {
    // The value rounded is 4 * score / 6 + 1. For example, 2 right gives 2.33 and so 2, while 4
    // right gives 3.67 and so 4.
    const int expected[] = {1, 2, 2, 3, 4, 4, 5};  // 0 to 6 right
    for (int score = 0; score <= 6; ++score) EXPECT_EQ(quiz::grade(score, 6), expected[score]) << score << " right";
}

TEST(Grade, EightQuestions_TiesGoToEven) {
    // 4 * s / 8 + 1 = s / 2 + 1: 1.5 -> 2, 2.5 -> 2, 3.5 -> 4, 4.5 -> 4.
    const int expected[] = {1, 2, 2, 2, 3, 4, 4, 4, 5};
    for (int score = 0; score <= 8; ++score) EXPECT_EQ(quiz::grade(score, 8), expected[score]) << score << " right";
}

// Against the floating-point rounding to nearest even: the value is a tie
// exactly when the real quotient is one (x.5 is representable), and is
// otherwise at least 1/(2n) away from one, far above the rounding error.
TEST(Grade, AgreesWithRoundHalfEvenForEveryCount) {
    // nearbyint follows the current rounding mode, so the comparison below means something only
    // while that mode is to nearest even.
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    for (int n = 1; n <= quiz::kCapacity; ++n)
        for (int s = 0; s <= n; ++s)
            ASSERT_EQ(quiz::grade(s, n), static_cast<int>(std::nearbyint(4.0 * s / n + 1.0))) << s << " of " << n;
}

TEST(Grade, MessageAndTheCountOfRightAnswers) {
    EXPECT_EQ(quiz::gradeMessage(4), "Ваша оценка =4");
    EXPECT_EQ(quiz::rightAnswersLine(4, 6), "Правильных ответов: 4 из 6");
    EXPECT_EQ(quiz::rightAnswersLine(0, 8), "Правильных ответов: 0 из 8");
}

TEST(Pick, FisherYatesWithScriptedDraws) {
    // q = 4, every draw 1: swap 4<->1, 3<->1, 2<->1 gives 2 3 4 1.
    ScriptedRandom r({1, 1, 1});
    // Entry 0 is a filler that stays 0; the picked questions start at entry 1.
    EXPECT_EQ(quiz::PickQuestions(4, 4, r), (std::vector<int>{0, 2, 3, 4, 1}));
    // The upper bound shrinks by one with each draw and stops at 2, so four questions take three
    // draws.
    EXPECT_EQ(r.bounds, (std::vector<std::pair<int, int>>{{1, 4}, {1, 3}, {1, 2}}));
    // q = 5, draws 3 2 3 1: 1 2 5 4 3 -> 1 4 5 2 3 -> (3 stays) -> 4 1 5 2 3; the first two asked.
    ScriptedRandom r2({3, 2, 3, 1});
    // The first two places are settled only by the last draws, so all four are needed although
    // just two questions are asked.
    EXPECT_EQ(quiz::PickQuestions(5, 2, r2), (std::vector<int>{0, 4, 1}));
}

TEST(Pick, DistinctQuestionsAskCountEntries) {
    // No seed is given here, so the checks below are ones that must hold for whatever numbers are
    // drawn.
    quiz::EntropyRandom r;
    const std::pair<int, int> cases[] = {{1, 1}, {2, 1}, {2, 2}, {3, 3}, {10, 6}, {200, 200}, {200, 7}};
    for (const auto& [q, n] : cases) {
        for (int trial = 0; trial < 50; ++trial) {
            const auto picked = quiz::PickQuestions(q, n, r);
            ASSERT_EQ(picked.size(), static_cast<std::size_t>(n) + 1);
            // Skips the filler entry 0. The set drops duplicates, so a size of n proves that no
            // question was picked twice.
            const std::set<int> distinct(picked.begin() + 1, picked.end());
            ASSERT_EQ(distinct.size(), static_cast<std::size_t>(n)) << q << "/" << n;
            ASSERT_GE(*distinct.begin(), 1);
            ASSERT_LE(*distinct.rbegin(), q);
        }
    }
}

// Every arrangement of three questions equally often (a draw standing for a
// fixed question would favour that one); a fixed seed makes the count repeatable.
TEST(Pick, EveryArrangementEquallyLikely) {
    quiz::EntropyRandom r(20261220);
    constexpr int kTrials = 60000;
    std::map<std::vector<int>, int> seen;
    for (int t = 0; t < kTrials; ++t) ++seen[quiz::PickQuestions(3, 3, r)];
    // Three questions have 3 * 2 * 1 = 6 arrangements. Each should come up about 10000 times, and
    // the loop below allows 500 either way.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen)
        EXPECT_NEAR(count, kTrials / 6.0, kTrials / 6.0 * 0.05) << order[1] << order[2] << order[3];

    std::map<int, int> first;
    for (int t = 0; t < kTrials; ++t) ++first[quiz::PickQuestions(10, 1, r)[1]];
    // Picking one of ten should give each question about 6000 first places, with 420 allowed
    // either way. A question that was never picked reads as 0 from the map and fails.
    for (int q = 1; q <= 10; ++q) EXPECT_NEAR(first[q], kTrials / 10.0, kTrials / 10.0 * 0.07) << "question " << q;
}

TEST(Session, TenQuestionsSixAsked_EachOnceThenGrade) {
    quiz::Session s;
    s.startWithLines("6", makeBank(10));
    ASSERT_TRUE(s.running());
    EXPECT_EQ(s.progress().QuestionCount, 10);
    EXPECT_EQ(s.progress().AskCount, 6);
    std::set<int> asked;
    for (int k = 1; k <= 6; ++k) {
        ASSERT_EQ(s.progress().Asked, k);
        // The order is random here, so the question number is read back from the text shown and
        // then used to find the expected options and right answer. This must happen before
        // answer(), which moves on to the next question.
        const int i = questionNumber(s.questionText());
        EXPECT_EQ(i, s.progress().Picked[static_cast<std::size_t>(k)]);
        EXPECT_EQ(s.progress().ShownRight, rightOptionOf(i));
        const auto options = s.optionTexts();
        ASSERT_EQ(options.size(), static_cast<std::size_t>(i % 3 + 3));
        EXPECT_EQ(options.front(), std::to_string(i) + ".1");
        asked.insert(i);
        // Questions 1 to 4 are answered correctly and the last two with 0, meaning no choice. Four
        // of six gives 4 * 4 / 6 + 1 = 3.67, hence the grade 4 below.
        const auto outcome = s.answer(k <= 4 ? rightOptionOf(i) : 0);  // four right
        EXPECT_EQ(outcome.finished, k == 6);
        if (outcome.finished) {
            EXPECT_EQ(outcome.grade, 4);
            EXPECT_EQ(outcome.score, 4);
            EXPECT_EQ(outcome.askCount, 6);
        }
    }
    EXPECT_EQ(asked.size(), 6u);
    // The score can still be read after the last answer, when the session is no longer running.
    EXPECT_EQ(s.progress().Score, 4);
    EXPECT_FALSE(s.running());
}

TEST(Session, AnswerWithoutChoiceIsWrongAndMovesOn) {
    quiz::Session s(std::make_unique<InOrderRandom>());
    s.startWithLines("2", makeBank(3));
    EXPECT_EQ(s.questionText(), "Вопрос 1");
    EXPECT_FALSE(s.answer(0).finished);
    EXPECT_EQ(s.progress().Score, 0);
    EXPECT_EQ(s.questionText(), "Вопрос 2");
    const auto outcome = s.answer(rightOptionOf(2));
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.grade, 3);  // 1 of 2: 4 * 1 / 2 + 1
}

// A right option that is none of the question's options could never be
// answered right: Start refuses the file, naming the line, and nothing starts.
TEST(Session, RightOptionOutsideRangeRefused) {
    for (const char* right : {"0", "4", "-1"}) {
        const Lines lines = {"1", "Вопрос", "3", right, "a", "b", "c"};
        quiz::Session s;
        try {
            s.startWithLines("1", lines);
            ADD_FAILURE() << "right " << right << " accepted";
        } catch (const quiz::QuizError& e) {
            EXPECT_STREQ(e.what(), "Файл вопросов поврежден: номер правильного ответа в строке 4 "
                                   "должен быть от 1 до 3")
                << right;
        }
        EXPECT_FALSE(s.running()) << right;
    }
}

TEST(Session, EmptyOptionLineGivesEmptyChoice) {
    quiz::Session s;
    s.startWithLines("1", {"1", "Вопрос", "3", "2", "да", "", "нет"});
    // The empty line keeps its place in the list. If it were skipped, "нет" would become option 2
    // and the numbering of the right option would shift.
    EXPECT_EQ(s.optionTexts(), (Lines{"да", "", "нет"}));
    EXPECT_EQ(s.answer(2).grade, 5);
}

// One and two questions work: the index reads no line past the last block.
TEST(Session, OneAndTwoQuestionFiles) {
    quiz::Session s;
    s.startWithLines("1", {"1", "Единственный", "2", "1", "да", "нет"});
    EXPECT_EQ(s.questionText(), "Единственный");
    EXPECT_EQ(s.answer(1).grade, 5);
    // The same session is started again after a finished test, this time with two questions, so
    // Picked holds three entries including the filler.
    s.startWithLines("2", makeBank(2));
    EXPECT_EQ(s.progress().Picked.size(), 3u);
}

TEST(Session, RefusalsNameTheProblem) {
    const struct {
        const char* name;
        std::string askCount;
        Lines lines;
        std::string message;
    } cases[] = {
        {"no questions", "1", {"0"}, "В файле вопросов должно быть от 1 до 200 вопросов"},
        {"negative count", "1", {"-3"}, "В файле вопросов должно быть от 1 до 200 вопросов"},
        {"201 questions", "1", makeBank(201), "В файле вопросов должно быть от 1 до 200 вопросов"},
        {"ask none", "0", makeBank(10), "Количество вопросов должно быть от 1 до 10"},
        {"ask negative", "-1", makeBank(10), "Количество вопросов должно быть от 1 до 10"},
        {"ask too many", "11", makeBank(10), "Количество вопросов должно быть от 1 до 10"},
        {"empty file", "6", {}, "Файл вопросов поврежден: нет строки 1"},
        {"short file", "1", {"2", "Вопрос", "2", "1", "a", "b", "Второй", "3"}, "Файл вопросов поврежден: нет строки 9"},
        {"count with blank", "6 ", makeBank(10), "'6 ' is not a valid integer value"},
        {"count empty", "", makeBank(10), "'' is not a valid integer value"},
        {"line 0 text", "6", {"десять"}, "'десять' is not a valid integer value"},
        {"option count", "1", {"1", "Вопрос", "2a", "1", "a", "b"}, "'2a' is not a valid integer value"},
        {"right option", "1", {"1", "Вопрос", "2", "первый", "a", "b"}, "'первый' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        quiz::Session s;
        EXPECT_EQ(refusal(s, c.askCount, c.lines), c.message) << c.name;
        EXPECT_FALSE(s.running()) << c.name;
    }
    quiz::Session s;
    // Both upper limits are inclusive: 200 questions in the file, and as many asked as the file
    // holds.
    EXPECT_NO_THROW(s.startWithLines("200", makeBank(200))) << "200 questions, all asked";
}

// A refused Start leaves the interrupted test's question on show, idle.
TEST(Session, RefusalKeepsWhatWasShown) {
    quiz::Session s(std::make_unique<InOrderRandom>());
    s.startWithLines("3", makeBank(5));
    // The answer moves the test on to question 2, so the state kept below differs from that of a
    // fresh start.
    s.answer(1);
    s.stop();
    EXPECT_EQ(s.questionText(), "Вопрос 2");
    EXPECT_EQ(refusal(s, "6", makeBank(5)), "Количество вопросов должно быть от 1 до 5");
    EXPECT_FALSE(s.running());
    EXPECT_EQ(s.questionText(), "Вопрос 2");
    // Asked is still 2, so the refused Start has reset neither the position nor the text.
    EXPECT_EQ(s.progress().Asked, 2);
}

TEST(Session, StartReadsTheFileFreshEachTime) {
    const auto dir = std::filesystem::temp_directory_path() / "quiz_session";
    std::filesystem::create_directories(dir);
    const auto path = (dir / "TestVopr.txt").string();
    quiz::Session s;

    // The count is read before the file, so a bad count wins over a missing file.
    try {
        s.start("x", path);
        ADD_FAILURE();
    } catch (const QuizError& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
    }
    try {
        s.start("6", path);
        ADD_FAILURE();
    } catch (const QuizError& e) {
        // Looks only for the path, since the rest of the message may vary with the reason the file
        // could not be opened.
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }

    // The temporary stream closes at the end of the statement, so the whole file is written before
    // start() reads it. Binary mode keeps the line ends exactly as given.
    std::ofstream(path, std::ios::binary) << "1\r\nПервый\r\n2\r\n1\r\nда\r\nнет\r\n";
    s.start("1", path);
    EXPECT_EQ(s.questionText(), "Первый");
    s.answer(0);
    std::ofstream(path, std::ios::binary) << "1\nВторой\n2\n2\nда\nнет\n";
    // The same path now holds other text with LF line ends. Seeing the new question proves that
    // nothing from the first reading was reused.
    s.start("1", path);
    EXPECT_EQ(s.questionText(), "Второй");
    // Also keeps the test repeatable: the missing-file check above needs the path to be absent on
    // the next run.
    std::filesystem::remove_all(dir);
}
