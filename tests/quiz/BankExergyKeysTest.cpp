// The bank's questions on exergy whose keys rest on numbers, against the
// program's own exergy analysis of the worked example (the Rankine cycle on
// dry saturated steam at the start-up data): the key agrees with the
// computed value and no other option does; and the key on a colder
// environment agrees with the analysis.
#include "quiz/QuestionFile.h"
#include "quiz/Session.h"
#include "study/Exergy.h"
#include "study/Study.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Option {
    std::string text;
    bool right;
};

// The options of the one question whose text starts with `start`.
std::vector<Option> optionsOf(const std::string& start) {
    const auto lines = quiz::loadLines(QUESTION_BANK);
    const int q = quiz::readWholeNumber(lines.at(0));
    const auto index = quiz::buildIndex(lines, q);
    std::vector<Option> options;
    int found = 0;
    for (int i = 1; i <= q; ++i) {
        const auto& e = index[std::size_t(i)];
        if (!lines[std::size_t(e.TextLine)].starts_with(start)) continue;
        ++found;
        for (int k = 1; k <= e.OptionCount; ++k)
            options.push_back({lines[std::size_t(e.RightLine + k)], k == e.RightOption});
    }
    EXPECT_EQ(found, 1) << start;
    return options;
}

// "около 22 %" → 22.
std::optional<double> percentOf(const std::string& text) {
    const auto digit = std::find_if(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (digit == text.end()) return std::nullopt;
    return std::stod(std::string(digit, text.end()));
}

// The real cycle of the worked example at t0 °C.
study::PassExergy workedExample(double ambient) {
    study::StudyInput in;  // scheme 1, dry saturated steam, the start-up fields
    study::StudyResult r;
    const study::StudyOutcome outcome = study::runStudy(in, ",", r);
    EXPECT_FALSE(outcome.rejection);
    tabl1::StatePointLog log;
    study::observeVariant(outcome.request, r, 1, log);
    return *study::passExergy(1, log.internal, ambient);
}

double lineOf(const study::PassExergy& e, const std::string& name) {
    for (const study::ExergyLine& l : e.lines)
        if (l.name == name) return l.value;
    throw std::invalid_argument(name);
}

TEST(QuestionBankExergyKeys, WorkedExampleKeysAgreeWithTheAnalysis_AndNoOtherOptionDoes) {
    const study::PassExergy e = workedExample(20);
    const struct {
        const char* question;
        double percent;
    } keys[] = {
        {"Цикл Ренкина на сухом насыщенном паре при данных запуска (Po = 6 МПа",
         100 * lineOf(e, "Турбина") / e.supplied},
        {"Цикл Ренкина на сухом насыщенном паре при данных запуска, t0 = 20 °C: чему равен",
         100 * e.efficiency()},
        {"Цикл Ренкина на сухом насыщенном паре при данных запуска, t0 = 20 °C: какую долю",
         100 * e.condenser / e.supplied},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.question);
        const auto options = optionsOf(k.question);
        ASSERT_EQ(options.size(), 4u);
        for (const Option& o : options) {
            const auto number = percentOf(o.text);
            ASSERT_TRUE(number) << o.text;
            EXPECT_EQ(std::fabs(*number - k.percent) <= 1.0, o.right) << o.text << ", computed " << k.percent;
        }
    }
}

TEST(QuestionBankExergyKeys, ColderEnvironmentLowersTheExergeticEfficiency) {
    EXPECT_LT(workedExample(5).efficiency(), workedExample(20).efficiency());
    EXPECT_LT(workedExample(20).efficiency(), workedExample(35).efficiency());
    for (const Option& o : optionsOf("Как изменится эксергетический КПД того же цикла"))
        EXPECT_EQ(o.text.starts_with("уменьшится"), o.right) << o.text;
}

}  // namespace
