// What the lab report shows of a study, shared by the desktop's PDF and the
// browser's printed page: the fixed texts (the aim of the work, the symbols
// of each scheme's picture, the formulas of the method, the questions under
// "Выводы"), the columns of the results table a scheme uses, the fresh
// steam's real temperature, the variants that stopped with their messages
// and the variant of highest KPDt. Rich texts are HTML fragments (<i>,
// <sub>, <sup>, <b>), UTF-8.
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

// The rows of the table of the gain over the Rankine cycle with the same
// steam, variants 1..15: the variant, the argument, KPDt, the Rankine
// cycle's KPDt, the gain in points and in per cent of the Rankine cycle's
// KPDt (from the values as the table rounds them); "—" where either KPDt
// is missing. None for scheme 1, which is the Rankine cycle itself.
std::vector<std::vector<std::string>> gainRows(const StudyRequest& request, const StudyResult& result,
                                               const std::string& decimalSeparator);

// The sentences under the efficiency chart: the highest KPDt and KPDi of
// the scheme with the argument and the variant where each is reached, and
// the Rankine cycle's (its one value when the argument does not change it).
std::vector<std::string> maximaTexts(const StudyRequest& request, const StudyResult& result,
                                     const std::string& decimalSeparator);

// The steps of the calculation of variant v worked by hand from its state
// points `log` and energy balance `balance` (`cycle` is what its calculator
// gave): the fresh steam, the heat added, the net work and their ratio for
// the ideal and the real cycle beside the program's KPDt and KPDi, the
// wetness at the exit of each cylinder; one paragraph a step.
std::vector<std::string> workedSteps(const StudyRequest& request, const StudyResult& result, int v,
                                     const tabl1::StatePointLog& log, const EnergyBalance& balance,
                                     const tabl1::CycleResult& cycle, const std::string& decimalSeparator);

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

}  // namespace study
