// The messages the calculators show, each once; the help quotes every one.
// Most end with the blank the calculators have always shown after them.
#pragma once

namespace tabl1::msg {

// Gas reheat (schemes 2 and 3).
inline constexpr const char* kTppTooLow =
    "Ошибка в задании Tпп. Температура после ПП не выше температуры насыщения ";
inline constexpr const char* kTpp1TooLow =
    "Ошибка в задании Tпп. Температура после ПП1 не выше температуры насыщения ";
inline constexpr const char* kTpp2TooLow =
    "Ошибка в задании Tпп2. Температура после ПП2 не выше температуры насыщения ";

// Superheated steam before a separator: the only one, the first of two
// (numbered or, before a steam reheater, not) and the second.
inline constexpr const char* kSeparatorSuperheated =
    "Ошибка в задании Pразд. Перед сепаратором перегретый пар ";
inline constexpr const char* kSeparator1Superheated =
    "Ошибка в задании Pразд1. Перед сепаратором 1 перегретый пар ";
inline constexpr const char* kSeparator2Superheated =
    "Ошибка в задании Pразд2. Перед сепаратором 2 перегретый пар ";
inline constexpr const char* kFirstSeparatorSuperheated =
    "Ошибка в задании Pразд1. Перед сепаратором перегретый пар ";
inline constexpr const char* kSecondSeparatorSuperheated =
    "Ошибка в задании Pразд2. Перед сепаратором перегретый пар ";

// Steam reheat by live steam (schemes 6 and 8).
inline constexpr const char* kReheatTooLow =
    "Ошибка в задании Pразд. Температура после ПП не выше температуры насыщения ";
inline constexpr const char* kHPExhaustHotter =
    "Ошибка в задании To. Температура после ПП ниже температуры пара после ЦВД ";

// Two-stage steam reheat (schemes 7 and 9).
inline constexpr const char* kStage1TooLow =
    "Ошибка в задании Pq. Температура после ПП1 не выше температуры насыщения ";
inline constexpr const char* kStage2TooLow =
    "Ошибка в задании Pразд. Температура после ПП2 не выше температуры насыщения ";
inline constexpr const char* kBleedDiverges = "Расчет расхода пара на ПП1 не сходится";

// The saturated-steam pressure of an entropy outside its fit.
inline constexpr const char* kEntropyOutOfFit = " Энтропия вне диапазона допустимых значений(9.1558-4.412)";

// Every message above, as the help lists them.
inline constexpr const char* kAll[] = {
    kTppTooLow,        kTpp1TooLow,           kTpp2TooLow,
    kSeparatorSuperheated, kSeparator1Superheated, kSeparator2Superheated,
    kFirstSeparatorSuperheated, kSecondSeparatorSuperheated,
    kReheatTooLow,     kHPExhaustHotter,
    kStage1TooLow,     kStage2TooLow,         kBleedDiverges,
    kEntropyOutOfFit};

}  // namespace tabl1::msg
