// The answer keys of the question bank that rest on numbers, checked against
// the program's own property unit and study run: the key agrees with the
// computed value, and no other option does, so the question has one answer.
#include "properties/Mirtel.h"
#include "quiz/QuestionFile.h"
#include "quiz/Session.h"
#include "study/Study.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Question {
    std::string text;
    std::vector<std::string> options;
    int right = 0;  // 1-based
    const std::string& key() const { return options.at(std::size_t(right - 1)); }
};

std::vector<Question> readBank() {
    const auto lines = quiz::loadLines(QUESTION_BANK);
    const int q = quiz::readWholeNumber(lines.at(0));
    const auto index = quiz::buildIndex(lines, q);
    std::vector<Question> bank;
    for (int i = 1; i <= q; ++i) {
        const auto& e = index[std::size_t(i)];
        Question item{lines[std::size_t(e.TextLine)], {}, e.RightOption};
        for (int k = 1; k <= e.OptionCount; ++k)
            item.options.push_back(lines[std::size_t(e.RightLine + k)]);
        bank.push_back(item);
    }
    return bank;
}

// The one question whose text starts with `start`.
const Question& question(const std::vector<Question>& bank, const std::string& start) {
    const Question* found = nullptr;
    for (const Question& q : bank)
        if (q.text.starts_with(start)) {
            EXPECT_EQ(found, nullptr) << "two questions start with " << start;
            found = &q;
        }
    if (!found) throw std::runtime_error("no question starts with " + start);
    return *found;
}

// The first number of a text written with the decimal comma, blanks between
// digit groups allowed ("14 500").
std::optional<double> firstNumber(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) continue;
        std::string digits;
        for (std::size_t j = i; j < text.size(); ++j) {
            const char c = text[j];
            if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
            else if (c == ',' && j + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[j + 1])))
                digits += '.';
            else if (c == ' ' && j + 3 < text.size() && std::isdigit(static_cast<unsigned char>(text[j + 1])) &&
                     std::isdigit(static_cast<unsigned char>(text[j + 2])) &&
                     std::isdigit(static_cast<unsigned char>(text[j + 3])))
                continue;
            else
                break;
        }
        return std::stod(digits);
    }
    return std::nullopt;
}

struct RunResult {
    study::StudyResult r;
    int n = 0;
};

RunResult run(int scheme, int argument, double fresh, const study::FieldTexts& fields) {
    study::StudyInput input;
    for (const auto& [name, text] : fields) input.fields[name] = text;
    input.selection.Scheme = scheme;
    input.selection.Argument = argument;
    input.selection.FreshSteam = fresh;
    RunResult out;
    const study::StudyOutcome outcome = study::runStudy(input, ",", out.r);
    EXPECT_FALSE(outcome.rejection.has_value());
    out.n = outcome.request.Nvar;
    return out;
}

// Double reheat of a supercritical unit: P0 24 МПа, t0 560 °C, Pк 0,0035 МПа,
// Pр 5 МПа, Pр2 1,5 МПа, both reheats to 560 °C. Returns KPDt of schemes 1, 2, 3.
std::vector<double> doubleReheatExample() {
    const study::FieldTexts f{{"P0min", "24"}, {"P0max", "24,1"}, {"Nvar", "2"}, {"T0", "560"},
                              {"Pk", "0,0035"}, {"Prasd", "5"},   {"Prasd2", "1,5"},
                              {"Tpp", "560"},   {"Tpp2", "560"}};
    std::vector<double> kpd;
    for (int scheme : {1, 2, 3}) kpd.push_back(*run(scheme, 1, 2.0, f).r.KPDt[1]);
    return kpd;
}

struct NumericKey {
    const char* question;
    std::function<double()> value;  // in the unit the options are written in
    double tolerance;
};

}  // namespace

TEST(QuestionBankKeys, NumericKeysAgreeWithTheCalculators_AndNoOtherOptionDoes) {
    using namespace mirtel;
    const std::vector<NumericKey> keys = {
        {"Температура насыщения при давлении в конденсаторе 4 кПа", [] { return TS_P(0.004); }, 0.6},
        {"Температура насыщения воды при давлении 1 МПа", [] { return TS_P(1.0); }, 0.06},
        {"Температура насыщения воды при давлении 10 МПа", [] { return TS_P(10.0); }, 0.6},
        {"При каком давлении энтальпия сухого насыщенного пара h'' наибольшая",
         [] {
             double best = 0.1;
             for (double p = 0.1; p < 22.0; p += 0.01)
                 if (HSP_P(p) > HSP_P(best)) best = p;
             return best;
         },
         0.5},
        {"Работа идеального насоса при повышении давления воды от 4 кПа до 10 МПа",
         [] { return VSW1_P(0.004) * (10.0 - 0.004) * 1000.0; }, 0.5},
        {"Во сколько раз примерно удельный объём сухого насыщенного пара при 0,01 МПа",
         [] { return V2_PT(0.01, TS_P(0.01)) / VSW1_P(0.01); }, 150},
        {"Какое значение поля To используется в расчёте с сухим насыщенным паром",
         [] { return TS_P(6.0); }, 0.06},
        {"P0 = 24 МПа, t0 = 560 °C, Pк = 0,0035 МПа: один газовый промперегрев",
         [] {
             const auto kpd = doubleReheatExample();
             return 100.0 * (kpd[2] - kpd[1]);
         },
         0.06},
    };
    const auto bank = readBank();
    for (const NumericKey& k : keys) {
        SCOPED_TRACE(k.question);
        const Question& q = question(bank, k.question);
        const double value = k.value();
        for (int i = 1; i <= int(q.options.size()); ++i) {
            const auto number = firstNumber(q.options[std::size_t(i - 1)]);
            const bool agrees = number && std::fabs(*number - value) <= k.tolerance;
            EXPECT_EQ(agrees, i == q.right)
                << "option " << i << " \"" << q.options[std::size_t(i - 1)] << "\", computed " << value;
        }
    }
}

// The first reheat's gain is stated in the question itself.
TEST(QuestionBankKeys, DoubleReheatQuestion_StatesTheFirstReheatsGain) {
    const auto kpd = doubleReheatExample();
    const auto bank = readBank();
    const Question& q = question(bank, "P0 = 24 МПа, t0 = 560 °C, Pк = 0,0035 МПа");
    const std::string stated = q.text.substr(q.text.find("КПДt на ") + std::string("КПДt на ").size());
    EXPECT_NEAR(*firstNumber(stated), 100.0 * (kpd[1] - kpd[0]), 0.06);
}

// Keys that say how a result changes, against a study run.
TEST(QuestionBankKeys, QualitativeKeysAgreeWithTheStudyRun) {
    const auto bank = readBank();
    {
        // Live-steam reheat without a separator at a low Pр: below the Rankine cycle.
        const RunResult r = run(8, 4, 1.0, {{"PrasdMin", "0,5"}, {"PrasdMax", "1"}, {"Nvar", "3"}});
        for (int v = 1; v <= r.n; ++v) EXPECT_LT(*r.r.KPDt[v], *r.r.KPDtR[v]) << "Pр " << r.r.X[v];
        EXPECT_EQ(question(bank, "Как при низком разделительном давлении").key(), "ниже его");
    }
    {
        // dPспп lowers the internal efficiency only.
        const study::FieldTexts base{{"P0", "13"}, {"T0", "540"}, {"Tpp", "540"}, {"Prasd", "2,5"},
                                     {"PrasdMin", "2,5"}, {"PrasdMax", "3"}, {"Nvar", "2"}};
        study::FieldTexts lossy = base;
        lossy["dPspp"] = "5";
        const RunResult a = run(2, 4, 2.0, base), b = run(2, 4, 2.0, lossy);
        EXPECT_EQ(*a.r.KPDt[1], *b.r.KPDt[1]);
        EXPECT_LT(*b.r.KPDi[1], *a.r.KPDi[1]);
        EXPECT_EQ(question(bank, "Как потеря давления dPспп влияет").right, 1);
    }
    {
        // The thermal efficiency over Pq has its maximum inside the range.
        const RunResult r = run(7, 8, 1.0, {{"Prasd", "1"}, {"PqMin", "1,5"}, {"PqMax", "5,5"}, {"Nvar", "9"}});
        int best = 1;
        for (int v = 1; v <= r.n; ++v)
            if (*r.r.KPDt[v] > *r.r.KPDt[best]) best = v;
        EXPECT_GT(best, 1);
        EXPECT_LT(best, r.n);
        EXPECT_EQ(question(bank, "Почему термический КПД схемы с двухступенчатым").right, 2);
    }
    {
        // Pр2 hardly moves the thermal efficiency of scheme 5 (less than half a point).
        const RunResult r = run(5, 5, 1.0, {{"Prasd", "1,5"}, {"Prasd2min", "0,05"}, {"Prasd2max", "1"}});
        double lo = 1, hi = 0;
        for (int v = 1; v <= r.n; ++v) {
            lo = std::min(lo, *r.r.KPDt[v]);
            hi = std::max(hi, *r.r.KPDt[v]);
        }
        EXPECT_LT(hi - lo, 0.005);
        EXPECT_TRUE(question(bank, "Как второе разделительное давление Pр2").key().starts_with("почти не влияет"));
    }
}
