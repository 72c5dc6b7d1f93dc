/*
 * Runs one test over a vector of file lines: a start parses the two counts, checks every question
 * block, draws a random pick and only then replaces the session's state. Each answer is compared
 * with the right option that show() stored, after which the session moves to the next picked
 * question or grades and stops. index_ holds line numbers into lines_, so the two are replaced
 * together, and the text readers need one successful start before them.
 */
#include "Session.h"

#include <stdexcept>
#include <utility>

namespace quiz {

namespace {

// Line `line` of the file, refusing one that the file does not have. The
// blocks need every line from 0 to the last option of the last question, so
// the first line missing is always the one after the file's end.
const std::string& lineAt(const std::vector<std::string>& lines, long long line) {
    // The comparison is in wide arithmetic because a caller may pass RightLine plus a huge count.
    // The number reported is lines.size(), which is the first absent line counted from 0.
    if (line < 0 || line >= static_cast<long long>(lines.size()))
        throw QuizError(missingLineRefusal(static_cast<int>(lines.size())));
    return lines[static_cast<std::size_t>(line)];
}

}  // namespace

std::string questionCountRefusal() {
    return "В файле вопросов должно быть от 1 до " + std::to_string(kCapacity) + " вопросов";
}

std::string askCountRefusal(int questionCount) {
    return "Количество вопросов должно быть от 1 до " + std::to_string(questionCount);
}

std::string missingLineRefusal(int line) {
    return "Файл вопросов поврежден: нет строки " + std::to_string(line + 1);
}

std::vector<QuestionEntry> buildIndex(const std::vector<std::string>& lines, int questionCount) {
    std::vector<QuestionEntry> index(static_cast<std::size_t>(questionCount) + 1);
    for (int i = 1; i <= questionCount; ++i) {
        QuestionEntry& e = index[static_cast<std::size_t>(i)];
        e.CountLine = i == 1 ? 2 : index[i - 1].CountLine + index[i - 1].OptionCount + 3;
        e.TextLine = e.CountLine - 1;
        e.RightLine = e.CountLine + 1;
        lineAt(lines, e.TextLine);
        e.OptionCount = readWholeNumber(lineAt(lines, e.CountLine));
        if (e.OptionCount < 0)
            throw QuizError("Файл вопросов поврежден: отрицательное число вариантов в строке " +
                            std::to_string(e.CountLine + 1));
        // A question without options, or whose right option is none of its
        // options, could only ever be answered wrong.
        if (e.OptionCount == 0)
            throw QuizError("Файл вопросов поврежден: нет вариантов ответа в строке " +
                            std::to_string(e.CountLine + 1));
        e.RightOption = readWholeNumber(lineAt(lines, e.RightLine));
        if (e.RightOption < 1 || e.RightOption > e.OptionCount)
            throw QuizError("Файл вопросов поврежден: номер правильного ответа в строке " +
                            std::to_string(e.RightLine + 1) + " должен быть от 1 до " +
                            std::to_string(e.OptionCount));
        // The last option line, in wide arithmetic: a huge count must not wrap.
        lineAt(lines, static_cast<long long>(e.RightLine) + e.OptionCount);
    }
    return index;
}

std::vector<int> PickQuestions(int questionCount, int askCount, Random& random) {
    if (askCount < 1 || askCount > questionCount)
        throw std::invalid_argument("PickQuestions: askCount outside 1..questionCount");
    std::vector<int> order(static_cast<std::size_t>(questionCount) + 1);
    for (int i = 0; i <= questionCount; ++i) order[static_cast<std::size_t>(i)] = i;
    // Draws begin at 1, so entry 0 stays in place. For three questions, draws of 1 and 2 turn 1,
    // 2, 3 into 3, 2, 1, and asking two keeps 3, 2. There are questionCount - 1 draws whatever
    // askCount is, and a scripted Random must supply them all.
    for (int j = questionCount; j >= 2; --j) std::swap(order[j], order[random.uniform(1, j)]);
    order.resize(static_cast<std::size_t>(askCount) + 1);
    return order;
}

int grade(int score, int askCount) {
    // (4 * score + askCount) / askCount, rounded half to even.
    const long long num = 4LL * score + askCount;
    long long q = num / askCount;
    const long long twiceRest = 2 * (num % askCount);
    // With 1 right of 8, num is 12, q is 1 and the doubled rest of 8 is a tie, so the odd q rises
    // to 2. With 3 of 8, num is 20, q is 2, again a tie, and stays 2.
    if (twiceRest > askCount || (twiceRest == askCount && q % 2 != 0)) ++q;
    return static_cast<int>(q);
}

std::string gradeMessage(int g) { return "Ваша оценка =" + std::to_string(g); }

std::string rightAnswersLine(int score, int askCount) {
    return "Правильных ответов: " + std::to_string(score) + " из " + std::to_string(askCount);
}

Session::Session(std::unique_ptr<Random> random) : random_(std::move(random)) {}

void Session::setRandom(std::unique_ptr<Random> random) { random_ = std::move(random); }

void Session::start(std::string_view askCountText, const std::string& questionFilePath) {
    readWholeNumber(askCountText);  // a bad count is reported before the file is read
    startWithLines(askCountText, loadLines(questionFilePath));
}

void Session::startWithLines(std::string_view askCountText, std::vector<std::string> lines) {
    TestProgress p;
    p.AskCount = readWholeNumber(askCountText);
    if (lines.empty()) throw QuizError(missingLineRefusal(0));
    p.QuestionCount = readWholeNumber(lines[0]);
    if (p.QuestionCount < 1 || p.QuestionCount > kCapacity) throw QuizError(questionCountRefusal());
    if (p.AskCount < 1 || p.AskCount > p.QuestionCount) throw QuizError(askCountRefusal(p.QuestionCount));
    std::vector<QuestionEntry> index = buildIndex(lines, p.QuestionCount);
    // Drawn only after the index is built, so a refused file uses up no draws.
    p.Picked = PickQuestions(p.QuestionCount, p.AskCount, *random_);

    lines_ = std::move(lines);
    index_ = std::move(index);
    progress_ = std::move(p);
    // show() reads index_ and writes ShownRight into progress_, so it has to follow both moves.
    show(progress_.Picked[1]);
    progress_.Score = 0;
    progress_.Asked = 1;
    running_ = true;
}

AnswerOutcome Session::answer(int choice) {
    if (!running_) throw std::logic_error("Session::answer: no test is running");
    // A choice of 0 or one past the last option simply counts as a wrong answer.
    if (choice >= 1 && choice == progress_.ShownRight) ++progress_.Score;
    if (progress_.Asked == progress_.AskCount) {
        // Progress and the question on show are left as they are, so both can still be read after
        // the grade.
        running_ = false;
        return {true, grade(progress_.Score, progress_.AskCount), progress_.Score, progress_.AskCount};
    }
    ++progress_.Asked;
    show(progress_.Picked[static_cast<std::size_t>(progress_.Asked)]);
    return {};
}

void Session::show(int question) {
    shownQuestion_ = question;
    progress_.ShownRight = index_[static_cast<std::size_t>(question)].RightOption;
}

const std::string& Session::questionText() const {
    if (shownQuestion_ == 0) throw std::logic_error("Session::questionText: no question on show");
    // The reference points into lines_ and lasts only until the next successful start replaces
    // them.
    return lines_[static_cast<std::size_t>(index_[static_cast<std::size_t>(shownQuestion_)].TextLine)];
}

std::vector<std::string> Session::optionTexts() const {
    if (shownQuestion_ == 0) throw std::logic_error("Session::optionTexts: no question on show");
    const QuestionEntry& e = index_[static_cast<std::size_t>(shownQuestion_)];
    const auto first = lines_.begin() + e.RightLine + 1;
    return {first, first + e.OptionCount};
}

}  // namespace quiz
