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

}  // namespace study::texts
