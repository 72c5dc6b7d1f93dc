// What the lab report shows of a study, shared by the desktop's PDF and the
// browser's printed page: the fixed texts (the aim of the work, the symbols
// of each scheme's picture, the formulas of the method, the questions under
// "Выводы"), the columns of the results table a scheme uses, the fresh
// steam's real temperature, the variants that stopped with their messages
// and the variant of highest KPDt; and the sentences and rows made of a
// study (the tables' cells and heads, the notes on the stopped variants, the
// maxima, the gain over the Rankine cycle, the best variant's worked steps,
// balances and first-law check, the conclusions' questions), so that
// neither front end words them its own way. Rich texts are HTML fragments
// (<i>, <sub>, <sup>, <b>), UTF-8.
#pragma once

#include "EnergyBalance.h"
#include "Exergy.h"
#include "Fields.h"
#include "Study.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace study {

// The fields that the window enables for a scheme after choosing its fresh
// steam, the scheme and the argument, in that order.
std::vector<Field> fieldsUsed(int scheme, int argument, double freshSteam);

// The input columns 1..8 the report shows: Po, To and Pк, the argument's,
// and those of the fixed fields the scheme uses.
std::vector<int> reportInputColumns(const StudyRequest& request);
// The output columns 9..13 of scheme 1..9: both efficiencies and the exit
// wetness of the cylinders it has.
std::vector<int> reportOutputColumns(int scheme);

// The fresh-steam temperature of variant v as the steam has it: ts(Po) for
// dry saturated steam, whatever the unused To field holds; none when the
// saturation line cannot give it.
std::optional<double> freshSteamTemperature(const StudyRequest& request, const StudyResult& result, int v);

// The variants (of the table's 1..15) whose KPDt or KPDi was not computed,
// each with the messages its calculator showed when computed again (or the
// failure that stopped it).
std::map<int, std::vector<std::string>> stoppedVariants(const StudyRequest& request, const StudyResult& result);

// The variant of highest KPDt among 1..Nvar; none when no KPDt was computed.
std::optional<int> bestVariant(const StudyRequest& request, const StudyResult& result);

// A cell of the report's tables in variant v: the fresh steam's real
// temperature in column 2, the efficiencies (kKPDtColumn, kKPDiColumn) in per cent with two
// decimals, the window's text otherwise; "—" for a value not computed.
std::string reportCell(const StudyRequest& request, const StudyResult& result, int column, int v,
                       const std::string& decimalSeparator);

// Scheme 1 is the Rankine cycle itself; every other scheme is set beside
// the Rankine cycle with the same steam (its curve, its gain).
bool comparedWithRankine(int scheme);

// The notes under the results table on the variants that stopped (as
// stoppedVariants gives them): one sentence a message, the variants of each
// listed, "расчёт прерван" for a variant without one, in the messages' order.
std::vector<std::string> stoppedTexts(const std::map<int, std::vector<std::string>>& stopped);

// The head of result column 1..13 in the report's tables: the efficiencies
// in per cent, the others as the window's with the blank after the comma
// and its short "гр" written out as "°C".
std::string reportHeader(int column);
// The head of the gain table over argument `argument`, the longer heads
// broken over two lines.
std::vector<std::string> gainHeaders(int argument);

// The rows of the table of the gain over the Rankine cycle with the same
// steam, variants 1..15: the variant, the argument, KPDt, the Rankine
// cycle's KPDt, the gain in points and in per cent of the Rankine cycle's
// KPDt (from the values as the table rounds them); "—" where either KPDt
// is missing. None for scheme 1, which is the Rankine cycle itself.
// The PDF writes the argument as the results table does (ts(Po) for dry
// saturated steam over To), the printed page as the window's cell.
enum class GainArgument { ResultsCell, WindowCell };
std::vector<std::vector<std::string>> gainRows(const StudyRequest& request, const StudyResult& result,
                                               const std::string& decimalSeparator,
                                               GainArgument argument = GainArgument::ResultsCell);

// The sentences under the efficiency chart: the highest KPDt and KPDi of
// the scheme with the argument and the variant where each is reached, and
// the Rankine cycle's (its one value when the argument does not change it).
// The PDF tells the maxima over all variants and the Rankine cycle's
// always; the printed page only the maxima of the variants its table shows,
// and the Rankine cycle's only when the argument leaves it unchanged.
enum class Maxima { AllVariants, TableVariants };
std::vector<std::string> maximaTexts(const StudyRequest& request, const StudyResult& result,
                                     const std::string& decimalSeparator, Maxima which = Maxima::AllVariants);

// The steps of the calculation of variant v worked by hand from its state
// points `log` and energy balance `balance` (`cycle` is what its calculator
// gave): the fresh steam, the heat added, the net work and their ratio for
// the ideal and the real cycle beside the program's KPDt and KPDi, the
// wetness at the exit of each cylinder; one paragraph a step.
// The printed page leaves the wetness to its table.
enum class WetnessStep { Shown, Left };
std::vector<std::string> workedSteps(const StudyRequest& request, const StudyResult& result, int v,
                                     const tabl1::StatePointLog& log, const EnergyBalance& balance,
                                     const tabl1::CycleResult& cycle, const std::string& decimalSeparator,
                                     WetnessStep wetness = WetnessStep::Shown);

// The energy balance table of a variant per kg of fresh steam: each line's
// label and its value in the ideal and in the real cycle ("—" where that
// pass stopped), the totals marked; then the first-law sentence that sets
// each efficiency beside net work over heat added (empty when neither
// pass has both).
struct BalanceTableRow {
    std::string label, ideal, real;
    bool total = false;
};
std::vector<BalanceTableRow> balanceTableRows(const EnergyBalance& balance, const tabl1::CycleResult& cycle,
                                              const std::string& decimalSeparator);
std::string firstLawText(const EnergyBalance& balance, const tabl1::CycleResult& cycle,
                         const std::string& decimalSeparator);
// The best variant's exergy balance as its table prints it: the rows of both
// cycles but the check and the closure (the last of the totals, which the
// sentence below the table tells), then ηex and the variant's KPDt and KPDi;
// "—" where a cycle or a value is missing. Totals and ηex stand out.
std::vector<BalanceTableRow> exergyTableRows(const ExergyAnalysis& exergy, std::optional<double> KPDt,
                                             std::optional<double> KPDi, const std::string& decimalSeparator);

// The shortest text of a value of ordinary size that reads back as it, as a
// person types it.
std::string shortestText(double value, const std::string& decimalSeparator);

// The sentence in place of the exergy analysis of variant v that `message`
// refused.
std::string exergyRefusedText(int v, const std::string& message);

// The sentence under the exergy table: the balance closes in each cycle
// to within the larger of the closures.
std::string exergyClosureText(const ExergyAnalysis& exergy, const std::string& decimalSeparator);

// The questions under a study's conclusions: on the variant of highest KPDt
// (at the edge of the range or inside it), its gain over the Rankine cycle,
// the wettest exit of the table's variants, then `exergyPrompt` when not
// empty, and the variants that stopped (`stopped` as stoppedVariants gives).
std::vector<std::string> studyPrompts(const StudyRequest& request, const StudyResult& result,
                                      const std::map<int, std::vector<std::string>>& stopped,
                                      const std::string& exergyPrompt, const std::string& decimalSeparator);

// The title page's lines of the institution as they stand until a settings
// file names them: ministry, university, department, course, work_number,
// work_title, teacher, city.
std::vector<std::pair<std::string, std::string>> institutionDefaults();

// The aim of the work, one paragraph.
std::string aimText();

// The symbols of scheme 1..9's picture, each "symbol — meaning".
std::vector<std::pair<std::string, std::string>> schemeSymbols(int scheme);

// One step of the method: what it is, in rich text, and its formula.
struct MethodItem {
    std::string text;
    std::string formula;
};
// The formulas the calculation uses, the general ones first, then those of
// the schemes in `schemes`.
std::vector<MethodItem> methodItems(const std::vector<int>& schemes);

// The questions under "Выводы" that every report asks.
std::vector<std::string> generalPrompts();

// --- the report's fixed texts ---------------------------------------------------------
// The headings, captions and sentences of the lab report that both the
// desktop's PDF and the browser's printed page show; "%1", "%2", … stand for
// what a text is filled with, in order.
namespace reportText {

inline constexpr const char* kFigure = "Рис. %1. ";
inline constexpr const char* kTable = "Таблица %1. ";

// The title page.
inline constexpr const char* kCourse = "по курсу «%1»";
inline constexpr const char* kStudent = "Выполнил: студент ";
inline constexpr const char* kGroup = "Группа: ";
inline constexpr const char* kChecker = "Проверил: ";
inline constexpr const char* kDate = "Дата: ";

// The sections; a study's subsections follow its heading.
inline constexpr const char* kAimSection = "%1. Цель работы";
inline constexpr const char* kMethodSection = "%1. Методика расчёта";
inline constexpr const char* kStudySection = "%1. Исследование %2: схема %3, аргумент %4";
inline constexpr const char* kSchemeSubsection = "Схема установки";
inline constexpr const char* kInputsSubsection = "Исходные данные";
inline constexpr const char* kResultsSubsection = "Результаты расчёта";
inline constexpr const char* kChartsSubsection = "Графики";
inline constexpr const char* kGainSubsection = "Выигрыш по сравнению с циклом Ренкина";
inline constexpr const char* kBestSubsection = "Расчёт варианта %1 с наибольшим КПДt";
inline constexpr const char* kExergySubsection = "Эксергетический анализ при t0 = %1 °C";
inline constexpr const char* kStudyConclusions = "Выводы по исследованию %1";
inline constexpr const char* kComparisonSection = "%1. Сравнение исследований";
inline constexpr const char* kConclusionsSection = "%1. Выводы";
inline constexpr const char* kReferencesSection = "%1. Литература";

// The scheme and the inputs of a study.
inline constexpr const char* kSchemeName = "Схема %1. ";
inline constexpr const char* kSeeFigure = " — см. рис. %1.";
inline constexpr const char* kSymbols = "Обозначения на схеме: ";
inline constexpr const char* kCycleLine = "Схема %1: %2";
inline constexpr const char* kFreshSteamLine = "Свежий пар: ";
inline constexpr const char* kDrySteam = "сухой насыщенный (To = ts(Po))";
inline constexpr const char* kSwitchesLine = "Потеря от влажности: %1; работа сжатия (насосов): %2";
inline constexpr const char* kFixedInputsLine = "Постоянные параметры: ";
inline constexpr const char* kArgumentLine = "Аргумент: %1 от %2 до %3 %4, вариантов: %5";

// The results table and the notes under it.
inline constexpr const char* kResultsTable = "Результаты расчёта: схема %1, аргумент %2";
inline constexpr const char* kEfficiencyHeaders[] = {"КПДt, %", "КПДi, %"};
inline constexpr const char* kDrySteamNote = "Свежий пар сухой насыщенный: To — температура насыщения ts(Po).";
inline constexpr const char* kTableShows = "Таблица показывает варианты 1–%1 из %2, графики — все.";
inline constexpr const char* kInterrupted = "расчёт прерван";
// After the list of the variants that stopped, with their message.
inline constexpr const char* kNotComputedVariants = " не рассчитаны (прочерк в таблице): «%1».";

// The charts of a study.
inline constexpr const char* kEfficiencyAxis = "КПД, %";
inline constexpr const char* kEfficiencyCurves[] = {"КПДt выбранной установки", "КПДi выбранной установки",
                                                    "КПДt цикла Ренкина"};
inline constexpr const char* kWetnessAxis = "Влажность на выходе, доля";
inline constexpr const char* kChartOf = "схема %1, аргумент %2";
inline constexpr const char* kEfficiencyFigure = "Термический и внутренний КПД в зависимости от аргумента; ";
inline constexpr const char* kWetnessFigure = "Влажность пара на выходе цилиндров в зависимости от аргумента; ";

// The gain over the Rankine cycle.
inline constexpr const char* kRankineItself =
    "Схема 1 — сам цикл Ренкина: выигрыш равен нулю, её КПДt служит мерой для остальных схем.";
inline constexpr const char* kGainPercent = "Выигрыш, %";
inline constexpr const char* kRankineHeader = "КПДt цикла\nРенкина, %";
inline constexpr const char* kGainPoints = "Выигрыш,\nп. п.";
inline constexpr const char* kGainTable =
    "Выигрыш в термическом КПД по сравнению с циклом Ренкина при тех же Po, To и Pк";

// The variant of highest KPDt.
inline constexpr const char* kTsFigure =
    "Цикл варианта %1 на T-s диаграмме: сплошные линии — действительный цикл, штриховые — идеальный";
inline constexpr const char* kPointsTable = "Параметры пара в точках цикла варианта %1";
inline constexpr const char* kBalanceItem = "Статья баланса, кДж/кг";
inline constexpr const char* kBalanceTable = "Энергетический баланс варианта %1 на 1 кг пара на входе в ЦВД";

// Its exergy analysis: the environment's temperature and pressure fill the
// method's sentence; the closure is a number of kJ/kg or kClosureTiny.
inline constexpr const char* kExergyRefused = "Эксергетический анализ варианта %1 не выполнен: «%2».";
inline constexpr const char* kExergyMethod =
    "Эксергия потока e = (h − h0) − T0·(s − s0) отсчитана от воды при t0 = %1 °C и p0 = %2 МПа; потеря в "
    "процессе — разрушенная в нём эксергия T0·Δs (теорема Гюи — Стодолы); ηex = полезная работа / подведённая "
    "эксергия.";
inline constexpr const char* kExergyItem = "Статья, кДж/кг";
inline constexpr const char* kExergyTable = "Эксергетический баланс варианта %1 на 1 кг свежего пара при t0 = %2 °C";
inline constexpr const char* kExergyClosure =
    "Баланс эксергии сходится: подведённая эксергия равна сумме полезной работы, отведённой в конденсаторе и "
    "разрушенной в процессах эксергии с невязкой %1 в каждом цикле.";
inline constexpr const char* kClosureTiny = "менее 0,001 кДж/кг";

// The questions under a study's conclusions.
inline constexpr const char* kBestPrompt =
    "Наибольший КПДt = %1 % получен при %2 = %3 %4 (вариант %5)%6. Объясните, почему.";
inline constexpr const char* kBestAtEdge = " — на границе диапазона: максимум может лежать за ней";
inline constexpr const char* kBestInside = " — внутри диапазона, это оптимум аргумента";
inline constexpr const char* kGainPrompt =
    "Выигрыш над циклом Ренкина в этом варианте %1 п. п. (%2 %). Велик ли он и чем оплачен?";
inline constexpr const char* kWetnessPrompt =
    "Наибольшая влажность на выходе: %1 = %2 (вариант %3); допустимая — 0,12–0,14. Ограничивает ли она выбор "
    "аргумента?";
// After the list of the variants that stopped.
inline constexpr const char* kStoppedPrompt = " не рассчитаны. Какое физическое ограничение аргумента это показывает?";

// The comparison of the studies of one argument, the references, the signatures.
inline constexpr const char* kComparisonFigure = "Термический КПД исследований с аргументом %1";
inline constexpr const char* kReferences[] = {
    "1. Исследование экономичности циклов ПТУ: пособие к лабораторной работе (документ ТЕОРИЯ.pdf, кнопка Help "
    "программы).",
    "2. Revised Release on the IAPWS Industrial Formulation 1997 for the Thermodynamic Properties of Water and "
    "Steam. — The International Association for the Properties of Water and Steam, 2007."};
inline constexpr const char* kSignatureDate = "Дата «___» ______________ 20___ г.";

}  // namespace reportText

}  // namespace study
