// The answer keys of the question bank that rest on numbers, checked against
// the program's own property unit and study run: the key agrees with the
// computed value, and no other option does, so the question has one answer.
#include "cycles/Tabl1.h"
#include "properties/Mirtel.h"
#include "quiz/QuestionFile.h"
#include "quiz/Session.h"
#include "study/EnergyBalance.h"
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

const tabl1::MessageSink ignore = [](const std::string&) {};

// Scheme 1 with the fields as the window starts: superheated steam 6 МПа,
// 400 °C, Pк 0,01 МПа; variant 1 is P0 = 6 МПа.
study::StudyResult startupRankine() {
    study::StudyInput input;
    input.selection.Scheme = 1;
    input.selection.Argument = 1;
    input.selection.FreshSteam = 2.0;
    study::StudyResult r;
    const study::StudyOutcome outcome = study::runStudy(input, ",", r);
    EXPECT_FALSE(outcome.rejection.has_value());
    EXPECT_EQ(r.X[1], 6.0);
    return r;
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
        {"P0 = 24 МПа, t0 = 560 °C, Pк = 0,0035 МПа: один газовый промперегрев",
         [] {
             const auto kpd = doubleReheatExample();
             return 100.0 * (kpd[2] - kpd[1]);
         },
         0.06},
        {"При пусковых данных программы (схема 1, перегретый пар 6 МПа",
         [] { return 3600.0 / *startupRankine().KPDi[1]; }, 10},
        {"Пар 6 МПа, 400 °C расширяется в турбине с КПДoi = 0,85 (без учёта влажности)",
         [] {
             const double h0 = h_pt(6.0, 400.0);
             return 3600.0 / (h0 - tabl1::OTSEK(0.0, 6.0, h0, 0.85, 0.01, ignore).h2);
         },
         0.02},
        {"Свежий пар 13 МПа, 540 °C дросселируется в клапанах турбины до 12 МПа",
         [] {
             // The enthalpy stays, the entropy grows: the isentrope to Pк ends higher.
             const double h0 = h_pt(13.0, 540.0);
             const double before = h0 - H_PS(0.004, S_PT(13.0, 540.0));
             const double after = h0 - H_PS(0.004, S_PH(12.0, h0));
             return before - after;
         },
         1.0},
        {"Охлаждающая вода входит в конденсатор при tохл = 15 °C",
         [] { return 1000.0 * PS_T(15.0 + 10.0 + 4.0); }, 0.05},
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

// The heat-consumption question states the efficiencies of the start-up
// variant it is computed from.
TEST(QuestionBankKeys, HeatConsumptionQuestion_StatesTheStartupEfficiencies) {
    const study::StudyResult r = startupRankine();
    const auto bank = readBank();
    const std::string& text = question(bank, "При пусковых данных программы (схема 1").text;
    const auto after = [&](const std::string& mark) {
        const auto at = text.find(mark);
        EXPECT_NE(at, std::string::npos) << mark;
        return *firstNumber(text.substr(at + mark.size()));
    };
    EXPECT_NEAR(after("КПДt = "), *r.KPDt[1], 0.00005);
    EXPECT_NEAR(after("КПДi = "), *r.KPDi[1], 0.00005);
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
    {
        // A balance's efficiency is its net work over the heat added; the heat
        // rejected over the heat added is the loss, not the efficiency.
        study::StudyInput input;
        input.selection.FreshSteam = 2.0;
        study::StudyResult r;
        const study::StudyOutcome outcome = study::runStudy(input, ",", r);
        tabl1::StatePointLog log;
        study::observeVariant(outcome.request, r, 1, log);
        const auto real = study::energyBalance(1, log).internal;
        ASSERT_TRUE(real.has_value());
        EXPECT_NEAR(real->netWork / real->heatAdded, *r.KPDi[1], 1e-4);
        EXPECT_GT(std::fabs(real->rejected / real->heatAdded - *r.KPDi[1]), 0.1);
        EXPECT_TRUE(question(bank, "Как по строкам энергобаланса").key().starts_with("разделить чистую работу"));
    }
}
