// The report's sentences that both the PDF and the printed page show: the
// stopped variants' notes, the maxima under the chart, the heads of the
// tables and the conclusions' questions, on small made-up studies.
#include "study/ReportTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using study::StudyRequest;
using study::StudyResult;

TEST(ReportTexts, StoppedVariantsAreGroupedByTheirMessagesInTheMessagesOrder) {
    // A message holding "%2" is written as it is, not filled.
    const std::map<int, std::vector<std::string>> stopped{
        {1, {"Перед сепаратором перегретый пар"}},
        {2, {"Перед сепаратором перегретый пар"}},
        {3, {}},
        {5, {"Ошибка в задании Pразд1", "%2 вне диапазона"}},
        {6, {"Перед сепаратором перегретый пар"}},
    };
    EXPECT_EQ(study::stoppedTexts(stopped),
              (std::vector<std::string>{
                  "Вариант 5 не рассчитаны (прочерк в таблице): «Ошибка в задании Pразд1; %2 вне диапазона».",
                  "Варианты 1–2, 6 не рассчитаны (прочерк в таблице): «Перед сепаратором перегретый пар».",
                  "Вариант 3 не рассчитаны (прочерк в таблице): «расчёт прерван»."}));
    EXPECT_TRUE(study::stoppedTexts({}).empty());
}

// A study of 25 variants of `scheme` over `argument` (X = 1, 2, …).
StudyRequest request(int scheme, int argument) {
    StudyRequest q;
    q.Scheme = scheme;
    q.Argument = argument;
    q.FreshSteam = 2;
    q.Nvar = 25;
    return q;
}
// Its results: KPDt peaks at variant `kpdtPeak`, KPDi at `kpdiPeak`; the
// Rankine cycle's KPDt is constant.
StudyResult result(int kpdtPeak, int kpdiPeak) {
    StudyResult r;
    for (int v = 1; v <= 25; ++v) {
        r.X[v] = v;
        r.KPDt[v] = 0.40 - 0.001 * std::abs(v - kpdtPeak);
        r.KPDi[v] = 0.30 - 0.001 * std::abs(v - kpdiPeak);
        r.KPDtR[v] = 0.35;
    }
    return r;
}

TEST(ReportTexts, MaximaOfThePdfAndOfThePrintedPage) {
    struct Case {
        const char* what;
        int argument;
        study::Maxima which;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"PDF, Pр", 4, study::Maxima::AllVariants,
         {"Макс. КПДt выбранной установки = 40,00 % при Pр = 20,000 МПа (вариант 20).",
          "Макс. КПДi выбранной установки = 30,00 % при Pр = 3,000 МПа (вариант 3).",
          "КПДt цикла Ренкина от аргумента не зависит: 35,00 %."}},
        {"page, Pр: the peak beyond the table is not told", 4, study::Maxima::TableVariants,
         {"Макс. КПДi выбранной установки = 30,00 % при Pр = 3,000 МПа (вариант 3).",
          "КПДt цикла Ренкина от аргумента не зависит: 35,00 %."}},
        {"PDF, Po: the Rankine cycle's own maximum", 1, study::Maxima::AllVariants,
         {"Макс. КПДt выбранной установки = 40,00 % при Po = 20,00 МПа (вариант 20).",
          "Макс. КПДi выбранной установки = 30,00 % при Po = 3,00 МПа (вариант 3).",
          "Макс. КПДt цикла Ренкина = 35,00 % при Po = 1,00 МПа (вариант 1)."}},
        {"page, Po: no Rankine sentence", 1, study::Maxima::TableVariants,
         {"Макс. КПДi выбранной установки = 30,00 % при Po = 3,00 МПа (вариант 3)."}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(study::maximaTexts(request(4, c.argument), result(20, 3), ",", c.which), c.texts) << c.what;
    // Scheme 1 is the Rankine cycle itself: nothing is set beside it.
    EXPECT_EQ(study::maximaTexts(request(1, 4), result(2, 3), ",").size(), 2u);
    EXPECT_FALSE(study::comparedWithRankine(1));
    EXPECT_TRUE(study::comparedWithRankine(9));
    EXPECT_TRUE(study::gainRows(request(1, 1), result(2, 3), ",").empty());
}

TEST(ReportTexts, HeadsOfTheTables) {
    const std::pair<int, const char*> heads[] = {
        {1, "Po, МПа"}, {2, "To, °C"}, {6, "Тпп, °C"}, {9, "КПДt, %"}, {10, "КПДi, %"}, {11, "Yк.вд"}};
    for (const auto& [column, head] : heads) EXPECT_EQ(study::reportHeader(column), head) << column;
    EXPECT_EQ(study::gainHeaders(2), (std::vector<std::string>{"N, вар", "To, °C", "КПДt, %", "КПДt цикла\nРенкина, %",
                                                               "Выигрыш,\nп. п.", "Выигрыш, %"}));
}

TEST(ReportTexts, ConclusionsAskOnTheBestVariantItsGainTheWetnessTheExergyAndTheStoppedVariants) {
    StudyRequest q = request(4, 4);
    q.Nvar = 15;
    StudyResult r = result(15, 3);
    for (int v = 1; v <= 25; ++v) r.YkVD[v] = 0.01 * v, r.YkND[v] = 0.1;
    r.KPDt[4] = r.KPDi[4] = std::nullopt;
    const std::map<int, std::vector<std::string>> stopped{{4, {"Перед сепаратором перегретый пар"}}};
    EXPECT_EQ(study::studyPrompts(q, r, stopped, "Про эксергию?", ","),
              (std::vector<std::string>{
                  "Наибольший КПДt = 40,00 % получен при Pр = 15,000 МПа (вариант 15) — на границе диапазона: "
                  "максимум может лежать за ней. Объясните, почему.",
                  "Выигрыш над циклом Ренкина в этом варианте 5,00 п. п. (14,29 %). Велик ли он и чем оплачен?",
                  "Наибольшая влажность на выходе: Yк.вд = 0,150 (вариант 15); допустимая — 0,12–0,14. Ограничивает "
                  "ли она выбор аргумента?",
                  "Про эксергию?",
                  "Вариант 4 не рассчитаны. Какое физическое ограничение аргумента это показывает?"}));
    // Scheme 1 has no gain to ask about; without an exergy question and
    // with no variant stopped, the best variant and the wetness are all.
    const std::vector<std::string> rankine = study::studyPrompts(request(1, 1), result(8, 3), {}, "", ",");
    ASSERT_EQ(rankine.size(), 2u);
    EXPECT_NE(rankine[0].find("(вариант 8) — внутри диапазона"), std::string::npos);
    EXPECT_EQ(rankine[1].rfind("Наибольшая влажность на выходе: Yк.вд = 0,000 (вариант 1)", 0), 0u);
}

}  // namespace
