// The fixed texts of the study run.
#pragma once

namespace study::texts {

inline constexpr const char* kMsgSwapped = " Перепутаны границы диапазона изменения аргумента";
inline constexpr const char* kMsgPo = " Неверено задан диапазон изменения Po";
inline constexpr const char* kMsgTo = " Неверено задан диапазон изменения To";
inline constexpr const char* kMsgPrasd = " Неверено задан диапазон изменения Pразд";
inline constexpr const char* kMsgPrasd2 = " Неверено задан диапазон изменения Pразд2";
inline constexpr const char* kMsgPq = " Неверено задан диапазон изменения Pq";
inline constexpr const char* kMsgNvar = "  Ошибка в поле Nвар";

// Sense checks of the efficiencies and losses; the field's caption goes
// between the two halves.
inline constexpr const char* kMsgValue = "Значение ";
inline constexpr const char* kMsgEfficiencyRange = " должно быть больше 0 и не больше 1";
inline constexpr const char* kMsgLossRange = " должно быть не меньше 0 и меньше 100";
inline constexpr const char* kMsgNegativeDifference = " не может быть отрицательным";

}  // namespace study::texts
