// Every message of the property unit, each once: the failures of HALT_MSG,
// the faults the floating-point guard names and the one warning. A message
// that names the function called is its text here followed by the name and
// ")" ("При данном давлении нет состояния насыщения (HSW_P)"). The blanks and
// letters are the unit's own and are kept exactly.
#pragma once

namespace mirtel::msg {

// Outside the range of the (p,t), (p,h) and (p,s) tests.
inline constexpr const char* kPtOutOfRange = "ЗАДАННЫЕ P И T ЗА ПРЕДЕЛАМИ ДОПУСТИМЫХ ЗНАЧЕНИЙ:";
inline constexpr const char* kPhOutOfRange = "ЗАДАННЫЕ P И H ЗА ПРЕДЕЛАМИ ДОПУСТИМЫХ ЗНАЧЕНИЙ:";
inline constexpr const char* kPsOutOfRange = "ЗАДАННЫЕ P И S ЗА ПРЕДЕЛАМИ ДОПУСТИМЫХ ЗНАЧЕНИЙ:";

// The searches of region 3 and subregion 2b that do not converge. T_PS3 has
// two texts: above 22.064 MPa with two blanks, at or below it with one.
inline constexpr const char* kTPh3NoConvergence = "Функция T_PH3 не сходится";
inline constexpr const char* kTPs3NoConvergenceAbove = "Функция  T_PS3 не сходится";
inline constexpr const char* kTPs3NoConvergence = "Функция T_PS3 не сходится";
inline constexpr const char* kTPs2bNoConvergence = "Функция (T_PS2b) не сходится";
inline constexpr const char* kTPs2bAbove800 = "Ваше значение энтропии больше чем при 800 градусах(T_PS2b)";
inline constexpr const char* kVkr2 = "halt  в vkr2";
inline constexpr const char* kVkrPtNoConvergence = "НЕСХОДЯЩИЙСЯ ПРОЦЕСС В (VKR_PT)";

// A general function of (p, t) or of dryness called where it has no answer.
inline constexpr const char* kHPtOnSaturationLine = "Вы попали на линию насыщения (h_pt)";
inline constexpr const char* kSPtOnSaturationLine = "Вы попали на линию насыщения (S_PT)";
inline constexpr const char* kHPxDryness = "  X<0 или X>1  в  H_PX";
inline constexpr const char* kSPxDryness = "  X < 0 или X > 1  в  S_PX";

// The water's functions of region 1 called above the saturation temperature.
inline constexpr const char* kHwPtNotWater = "УТОЧНИТЕ ФУНКЦИЮ ДЛЯ ВАШИХ ПАРАМЕТРОВ (HW_PT)";
inline constexpr const char* kSwPtNotWater = "УТОЧНИТЕ ФУНКЦИЮ ДЛЯ ВАШИХ ПАРАМЕТРОВ (SW_PT)";
inline constexpr const char* kVwPtNotWater = "УТОЧНИТЕ ФУНКЦИЮ ДЛЯ ВАШИХ ПАРАМЕТРОВ (VW_PT)";

// Followed by the function's name and ")".
inline constexpr const char* kBadBranch = "НЕДОПУСТИМАЯ ВЕТВЬ (";
inline constexpr const char* kNoSaturationAtPressure = "При данном давлении нет состояния насыщения (";
inline constexpr const char* kNoSaturationAtTemperature = "При данной температуре нет состояния насыщения (";

// The faults of a guarded evaluation.
inline constexpr const char* kDivisionByZero = "Floating point division by zero";
inline constexpr const char* kOverflow = "Floating point overflow";
inline constexpr const char* kInvalidOperation = "Invalid floating point operation";

// Every failure above: what a property call may fail with.
inline constexpr const char* kFailures[] = {
    kPtOutOfRange,         kPhOutOfRange,         kPsOutOfRange,
    kTPh3NoConvergence,    kTPs3NoConvergenceAbove, kTPs3NoConvergence,
    kTPs2bNoConvergence,   kTPs2bAbove800,        kVkr2,
    kVkrPtNoConvergence,   kHPtOnSaturationLine,  kSPtOnSaturationLine,
    kHPxDryness,           kSPxDryness,
    kHwPtNotWater,         kSwPtNotWater,         kVwPtNotWater,
    kBadBranch,            kNoSaturationAtPressure, kNoSaturationAtTemperature,
    kDivisionByZero,       kOverflow,             kInvalidOperation};

// The warning of T_PS on the saturation line; the computation goes on.
inline constexpr const char* kTPsOnSaturationLine = "ВЫ ПОПАЛИ НА ЛИНИЮ НАСЫЩЕНИЯ (T_PS)";

}  // namespace mirtel::msg
