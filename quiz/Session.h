// One knowledge test without any window: the question index, the pick, the
// progress through the questions and the grade. The window shows what the
// session holds and enables Start when idle, Answer while running.
#pragma once

#include "QuestionFile.h"
#include "Random.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quiz {

// The index and the pick hold at most this many questions.
inline constexpr int kCapacity = 200;

// Where question i lives in the file's lines (numbered from 0).
struct QuestionEntry {
    int TextLine = 0;     // the question text: CountLine - 1
    int CountLine = 0;    // the option count: 2 for question 1
    int RightLine = 0;    // the right option's number: CountLine + 1
    int OptionCount = 0;  // read on CountLine; options on RightLine + 1 ..
    int RightOption = 0;  // read on RightLine, counted from 1
};

// The test being taken. Picked is numbered from 1 (entry 0 is unused).
struct TestProgress {
    int AskCount = 0;
    int QuestionCount = 0;
    std::vector<int> Picked;
    int Asked = 0;  // position in Picked of the question on show, from 1
    int Score = 0;
    int ShownRight = 0;
};

// The index of questions 1..questionCount (entry 0 unused), built in file
// order from the blocks of the lines. Throws QuizError for a line the counts
// need but the file lacks ("Файл вопросов поврежден: нет строки K", K counted
// from 1), a count line or right-option line that is not a whole number, a
// negative option count (which would lay the next block over this one), no
// options at all, and a right option that is none of the options.
std::vector<QuestionEntry> buildIndex(const std::vector<std::string>& lines, int questionCount);

// A uniform random arrangement of 1..questionCount (Fisher–Yates), of which
// the first askCount are returned, numbered from 1 (entry 0 is 0).
// Needs 1 <= askCount <= questionCount.
std::vector<int> PickQuestions(int questionCount, int askCount, Random& random);

// The whole number nearest to 4 * score / askCount + 1, a tie going to the
// even number; exact, in whole-number arithmetic.
int grade(int score, int askCount);

// "Ваша оценка =N".
std::string gradeMessage(int grade);
// How many answers were right, the line the test window shows under the
// grade: "Правильных ответов: 4 из 6".
std::string rightAnswersLine(int score, int askCount);

// The refusals of Start.
std::string questionCountRefusal();           // fewer than 1 or more than 200 questions
std::string askCountRefusal(int questionCount);  // AskCount outside 1..questionCount
std::string missingLineRefusal(int line);      // `line` numbered from 0

struct AnswerOutcome {
    bool finished = false;
    int grade = 0;  // when finished
    int score = 0;     // right answers, when finished
    int askCount = 0;  // questions asked, when finished
};

class Session {
public:
    explicit Session(std::unique_ptr<Random> random = std::make_unique<EntropyRandom>());

    void setRandom(std::unique_ptr<Random> random);

    // Start: reads the number of questions to ask, loads the file and
    // builds the pick and the index, then shows the first picked question.
    // Every failure throws QuizError before anything changes, so an idle
    // session stays idle with what it showed.
    void start(std::string_view askCountText, const std::string& questionFilePath);
    // The same with the file's lines already loaded.
    void startWithLines(std::string_view askCountText, std::vector<std::string> lines);

    // Answer: `choice` is the chosen option counted from 1, or 0 for none.
    // Only while running.
    AnswerOutcome answer(int choice);

    // The window closed: the test is abandoned, its question stays on show.
    void stop() { running_ = false; }

    bool running() const { return running_; }
    const TestProgress& progress() const { return progress_; }
    const std::vector<QuestionEntry>& index() const { return index_; }
    const std::vector<std::string>& lines() const { return lines_; }

    // The question on show (question Picked[Asked]); only after a start.
    const std::string& questionText() const;
    std::vector<std::string> optionTexts() const;

private:
    void show(int question);

    std::unique_ptr<Random> random_;
    std::vector<std::string> lines_;
    std::vector<QuestionEntry> index_;
    TestProgress progress_;
    int shownQuestion_ = 0;
    bool running_ = false;
};

}  // namespace quiz
