// Arbitrary question files through the reader and a whole test: start, the
// pick, answers and the grade. The test's own error or a finished grade of
// 1 to 5, never a crash.
#include "quiz/QuestionFile.h"
#include "quiz/Session.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string askCount = in.ConsumeRandomLengthString(8);
    const auto seed = in.ConsumeIntegral<std::uint64_t>();
    const std::vector<int> choices = [&] {
        std::vector<int> c;
        for (int i = 0; i < 16; ++i) c.push_back(in.ConsumeIntegralInRange(-1, 12));
        return c;
    }();
    const std::string file = in.ConsumeRemainingBytesAsString();

    quiz::Session session(std::make_unique<quiz::EntropyRandom>(seed));
    try {
        session.startWithLines(askCount, quiz::splitLines(quiz::decodeQuestionText(file)));
    } catch (const quiz::QuizError&) {
        if (session.running()) std::abort();  // a refused start changes nothing
        return 0;
    }
    (void)session.questionText();
    (void)session.optionTexts();
    for (std::size_t i = 0; session.running(); ++i) {
        const quiz::AnswerOutcome outcome = session.answer(choices[i % choices.size()]);
        if (outcome.finished && (outcome.grade < 1 || outcome.grade > 5)) {
            std::fprintf(stderr, "grade %d\n", outcome.grade);
            std::abort();
        }
        if (session.running()) {
            (void)session.questionText();
            (void)session.optionTexts();
        }
        if (i > 1000) std::abort();  // more answers than questions
    }
    return 0;
}
