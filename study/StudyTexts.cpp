// Arguments, result columns and the fields' texts at window creation.
#include "Study.h"

namespace study {

namespace {

// Keeps the constant rows for arguments and result columns, plus the texts the input fields start
// with. Lookups turn a code counted from 1 into a row and return references to static data. Row
// order is the argument code, which runStudy also uses to choose the input series, so rows cannot
// be reordered alone.
constexpr ArgumentInfo kArguments[8] = {
    {"Po", "P0max", "P0min", " Давление cвежего пара, МПа"},
    {"To", "T0max", "T0min", " Температура cвежего пара, С"},
    {"Pк", "Pkmax", "Pkmin", " Давление в конденсаторе, МПа"},
    {"Pр", "PrasdMax", "PrasdMin", " Разделительное давление после ЦВД, МПа"},
    {"Pр2", "Prasd2max", "Prasd2min", " Разделительное давление ЦСД-ЦНД, МПа"},
    {"Tпп", "TppMax", "TppMin", " Температура промперегрева ПП1, С"},
    {"Tпп2", "Tpp2max", "Tpp2min", " Температура промперегрева ПП2, С"},
    {"Pq", "PqMax", "PqMin", " Давление пара на ПП1, МПа"},
};
// The numbers are decimals, then significant digits, and the tighter limit rounds: under 2 and 4,
// 123.46 becomes 123.5 and shows as "123,50".
constexpr ColumnFormat kColumns[13] = {
    {"Po,МПа", 2, 4},
    {"To,гр", 1, 4},
    {"Pк,МПа", 4, 5},
    {"Pр,МПа", 3, 5},
    {"Pр2,МПа", 3, 5},
    {"Тпп,гр", 1, 4},
    {"Тпп2,гр", 1, 4},
    {"Pq,МПа", 3, 5},
    {"КПДt,%", 4, 5},
    {"КПДi,%", 4, 5},
    {"Yк.вд", 3, 5},
    {"Yк.сд", 3, 5},
    {"Yк.нд", 3, 5},
};

}  // namespace

const ArgumentInfo& argumentInfo(int argument) {
    // runStudy looks its argument up before reading a field, so 0 or 9 throws with nothing read.
    if (argument < 1 || argument > 8) throw std::out_of_range("ArgumentKind");
    return kArguments[argument - 1];
}

const ColumnFormat& columnFormat(int column) {
    // Column 0, the variant number, has no row; its header is kVariantHeader.
    if (column < 1 || column > kResultColumns) throw std::out_of_range("result column");
    return kColumns[column - 1];
}

// Decimal commas suit any locale, since readReal swaps in the current separator. With the default
// selection these sweep P0 from 6 to 8 in 15 variants, a step of 2/14.
FieldTexts defaultFieldTexts() {
    return {
        {"Nvar", "15"},       {"KPDoiW", "0,85"},    {"KPDoiS", "0,85"},
        {"KPDoiN", "0,85"},   {"dPspp", "0"},        {"dPspp2", "0"},
        {"KPDnas", "0,65"},   {"dTspp", "15"},       {"dTspp2", "10"},
        {"P0", "6"},          {"T0", "400"},         {"Pk", "0,01"},
        {"Prasd", "2"},       {"Prasd2", "0,2"},     {"Tpp", "450"},
        {"Tpp2", "450"},      {"Pq", "4,497"},       {"P0max", "8"},
        {"P0min", "6"},       {"T0max", "600"},      {"T0min", "450"},
        {"Pkmax", "0,09"},    {"Pkmin", "0,01"},     {"PrasdMax", "4"},
        {"PrasdMin", "2"},    {"Prasd2max", "2"},    {"Prasd2min", "0,1"},
        {"TppMax", "600"},    {"TppMin", "450"},     {"Tpp2max", "600"},
        {"Tpp2min", "450"},   {"PqMax", "6"},        {"PqMin", "4"},
    };
}

const std::vector<std::string>& fieldNames() {
    // Built once, on the first call. The names match the keys of defaultFieldTexts, in another
    // order, so change both together.
    static const std::vector<std::string> names = {
        "P0",     "P0min",     "P0max",     "T0",    "T0min",    "T0max",    "Pk",
        "Pkmin",  "Pkmax",     "Prasd",     "PrasdMin", "PrasdMax", "Prasd2", "Prasd2min",
        "Prasd2max", "Tpp",    "TppMin",    "TppMax", "Tpp2",     "Tpp2min",  "Tpp2max",
        "Pq",     "PqMin",     "PqMax",     "KPDoiW", "KPDoiS",   "KPDoiN",   "KPDnas",
        "dPspp",  "dPspp2",    "dTspp",     "dTspp2", "Nvar",
    };
    return names;
}

}  // namespace study
