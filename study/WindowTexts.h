// The fixed texts of the study's windows that stand beside the rows of the
// catalogues (schemes, arguments, fields, result columns): the captions of
// the groups and switches, the titles and notes of a variant's cycle, its
// table of state points with their decimals, and the titles of its balance
// and exergy tabs. Every front end that shows the window's texts takes them
// from here; "%1", "%2", … stand for what a text is filled with, in order.
#pragma once

#include "Fields.h"

namespace study::window {

inline constexpr const char* kProgramName = "TERBA";

// --- the main window --------------------------------------------------------------

struct ChoiceText {
    const char* control;  // the window's choice or switch: "RB_X01", "RG_WL", …
    const char* caption;
};

inline constexpr const char* kFreshSteamGroup = "Свежий пар";
inline constexpr const char* kSchemeGroup = "Тип (структура) схемы";
inline constexpr const char* kArgumentGroup = "Аргумент";
// FreshSteam 1 and 2.
inline constexpr ChoiceText kFreshSteamChoices[] = {{"RB_X01", "сухой насыщенный"},
                                                    {"RB_X02", "перегретый"}};
// The two switches, each with the same two items: first on, then off.
inline constexpr ChoiceText kSwitches[] = {{"RG_WL", "Влажность"}, {"RG_Nas", "Работа сжатия"}};
inline constexpr const char* kSwitchItems[] = {"учитывается", "не учитывается"};

// The caption over the efficiency fields of the middle column.
inline constexpr const char* kEfficiencyFieldsCaption = "          КПД отсеков\nдля перегретого пара";
// The middle column below that caption, top to bottom.
inline constexpr Field kMiddleFields[] = {Field::KPDoiW, Field::KPDoiS, Field::KPDoiN, Field::dPspp,
                                          Field::dPspp2, Field::dTspp,  Field::dTspp2, Field::KPDnas};

// The results table's title and the bar's button that adds a run to the report.
inline constexpr const char* kResultsTitle = "Результаты расчета";
inline constexpr const char* kAddToReport = "В отчёт";

// The efficiency chart's left axis, the captions of its two maxima and
// the legend of its two curves: the selected plant's, the Rankine cycle's.
inline constexpr const char* kEfficiencyAxis = "Термический КПД, %";
inline constexpr const char* kMaxima[] = {"Макс. КПДt выбранной устанвки= ", "Макс. КПДt цикла Ренкина = "};
inline constexpr const char* kCurves[] = {"----- - выбранная установка", "----- - цикл Ренкина"};

// The Po field left empty when PoMax loses the focus, and the title of that box.
inline constexpr const char* kEmptyField = "Поле не может быть пустым";
inline constexpr const char* kErrorTitle = "Ошибка";
// A field whose text is not a number: its caption, the text as typed, and
// what was wanted.
inline constexpr const char* kNotANumber = "Поле \"%1\": \"%2\" не является %3";
inline constexpr const char* kWholeNumberWanted = "целым числом";
inline constexpr const char* kNumberWanted = "числом";

// --- the cycle of one variant ------------------------------------------------------

// The variant, the argument's name, its value and unit, the scheme's name.
inline constexpr const char* kCycleTitle = "Цикл варианта %1: %2 = %3 %4; %5";
// The efficiencies after it, each a percentage or kNotComputed.
inline constexpr const char* kCycleEfficiencies = "КПДt = %1, КПДi = %2";
// The table's action on a variant's row.
inline constexpr const char* kVariantCycle = "Цикл варианта %1";

inline constexpr const char* kIdealCycle = "Идеальный цикл";
inline constexpr const char* kRealCycle = "Действительный цикл";
inline constexpr const char* kNotComputed = "не рассчитан";
// Why a pass has no points when nothing said why.
inline constexpr const char* kCalculationStopped = "расчет остановлен";

// The tabs of the two diagrams.
inline constexpr const char* kTsTab = "T-s диаграмма";
inline constexpr const char* kHsTab = "h-s диаграмма";
inline constexpr const char* kSaturationLine = "Линия насыщения";
inline constexpr const char* kTsTitle = "T-s диаграмма цикла";
inline constexpr const char* kHsTitle = "h-s диаграмма цикла";

// The table of state points: the point's name, then its numbers with as
// many decimals: pressures down to the condenser's hundredths of a
// megapascal, entropy and dryness to the fourth place.
struct PointColumn {
    const char* header;
    int decimals;
};
inline constexpr PointColumn kPointColumns[] = {{"Точка", 0},         {"p, МПа", 4}, {"t, °C", 2},
                                                {"h, кДж/кг", 2},     {"s, кДж/(кг·К)", 4},
                                                {"x", 4},             {"Доля расхода", 4}};
// The significant digits of a state point's number: more than any has.
inline constexpr int kPointDigits = 15;

// --- the balance and exergy tabs ---------------------------------------------------

// The first column's header, and the first cell of a table whose passes
// were not computed.
inline constexpr const char* kItem = "Статья";
inline constexpr const char* kBalanceTab = "Баланс";
inline constexpr const char* kExergyTab = "Эксергия";

inline constexpr const char* kBalanceChartTitle =
    "Куда уходит подведенная теплота, кДж на 1 кг пара на входе в ЦВД";
// Where the heat added goes: the net work, the condenser, the remainder.
inline constexpr const char* kBalanceDestinations[] = {"Полезная работа", "Конденсатор", "Невязка"};
inline constexpr const char* kBalanceNotComputed = "Баланс не рассчитан";

inline constexpr const char* kExergyChartTitle = "Где теряется работоспособность, кДж на 1 кг свежего пара";
inline constexpr const char* kExergyNotComputed = "Эксергия не рассчитана";
// The condenser's share under the bars: its kJ/kg and its percentage of
// the exergy supplied, each "ideal / real".
inline constexpr const char* kCondenserShare = "В конденсаторе отведено %1 кДж/кг — %2 % подведенной";
// The field of the environment's temperature.
inline constexpr const char* kAmbientLabel = "Температура окружающей среды t0, °C:";

}  // namespace study::window
