// The catalogues of the arguments and of the result columns.
#include "Study.h"

#include <stdexcept>

namespace study {

namespace {

using enum Field;
using R = StudyResult;
using Q = StudyRequest;

// Each row ties an argument's code to its fixed, minimum and maximum fields, its captions, and two
// member pointers: the series in the result and the member in the request. Through these pointers
// one piece of code can serve every argument without a switch. Row k holds code k + 1, which
// argumentInfo() relies on.
constexpr ArgumentInfo kArgumentRows[] = {
    {1, "Rb_P0", "Po   - давление свежего пара", "Po", P0, P0min, P0max,
     " Давление cвежего пара, МПа", "Аргумент - давление свежего пара, Po, МПа", &R::P0,
     &Q::P0},
    {2, "RB_T0", "to    - температура свежего пара", "To", T0, T0min, T0max,
     " Температура cвежего пара, С", "Аргумент - температура свежего пара, To, гр.",
     &R::T0, &Q::T0},
    {3, "RB_Pk", "Pк   - давление отработавшего пара", "Pк", Pk, Pkmin, Pkmax,
     " Давление в конденсаторе, МПа", "Аргумент - давление отработавшего пара, Pк, МПа",
     &R::Pk, &Q::Pk},
    {4, "RB_Prasd", "Pр   - разделительное давление ЦВД-ЦСД", "Pр", Prasd, PrasdMin,
     PrasdMax, " Разделительное давление после ЦВД, МПа",
     "Аргумент - разделительное давление (после ЦВД), Pр, МПа", &R::Prasd, &Q::Prasd},
    {5, "RB_Prasd2", "Pр2 - разделительное  давление ЦСД-ЦНД", "Pр2", Prasd2, Prasd2min,
     Prasd2max, " Разделительное давление ЦСД-ЦНД, МПа",
     "Аргумент - разделительное давление (между ЦСД и ЦНД), Pр2, МПа", &R::Prasd2,
     &Q::Prasd2},
    {6, "RB_Tpp", "Tпп - температура ПП1", "Tпп", Tpp, TppMin, TppMax,
     " Температура промперегрева ПП1, С", "Аргумент - температура пара после ПП1, Тпп, гр.",
     &R::Tpp, &Q::Tpp},
    {7, "RB_Tpp2", "Tпп2 - температура ПП2", "Tпп2", Tpp2, Tpp2min, Tpp2max,
     " Температура промперегрева ПП2, С", "Аргумент - температура пара после ПП2, Тпп2, гр.",
     &R::Tpp2, &Q::Tpp2},
    {8, "RB_Pq", "Pq    - давление греющего пара на ПП1", "Pq", Pq, PqMin, PqMax,
     " Давление пара на ПП1, МПа", "Аргумент - давление греющего пара на ПП1, Pq, МПа",
     &R::Pq, &Q::Pq},
};

// The argument columns have a null output, since their series is reached through
// StudyResult::input() instead. A new argument needs its column here at the same position as its
// row above.
constexpr ColumnFormat kColumns[] = {
    {"Po,МПа", "Po,МПа", 2, 4, nullptr},
    {"To,гр", "To,гр", 1, 4, nullptr},
    {"Pк,МПа", "Pк,МПа", 4, 5, nullptr},
    {"Pр,МПа", "Pр,МПа", 3, 5, nullptr},
    {"Pр2,МПа", "Pр2,МПа", 3, 5, nullptr},
    {"Тпп,гр", "Тпп,гр", 1, 4, nullptr},
    {"Тпп2,гр", "Тпп2,гр", 1, 4, nullptr},
    {"Pq,МПа", "Pq,МПа", 3, 5, nullptr},
    {"КПДt,%", "КПДt,%", 4, 5, &R::KPDt},
    {"КПДi,%", "КПДi,%", 4, 5, &R::KPDi},
    {"Yк.вд", "Yк(вд)", 3, 5, &R::YkVD},
    {"Yк.сд", "Yк(сд)", 3, 5, &R::YkSD},
    {"Yк.нд", "Yк(нд)", 3, 5, &R::YkND},
};

constexpr bool argumentsInOrder() {
    // Besides the codes, this pins the numeric values of the fixed fields: P0 must be 0, T0 must
    // be 1, and so on up to Pq at 7. Reordering the Field enumeration therefore stops the build
    // here.
    for (int k = 0; k < kArguments; ++k)
        if (kArgumentRows[k].code != k + 1 || static_cast<int>(kArgumentRows[k].fixed) != k)
            return false;
    return true;
}
// The order check reads exactly kArguments rows, so a surplus row would go unnoticed without this
// size check.
static_assert(std::size(kArgumentRows) == kArguments, "kArguments counts the argument rows");
static_assert(argumentsInOrder(), "arguments stand in code order, as their fixed fields do");

// An argument without its column, or an output without its, does not compile.
constexpr bool columnsInOrder() {
    // c counts from 0 and kFirstOutputColumn from 1, hence c + 1. A null output must occur exactly
    // in the columns before the first output: column 8 has none, column 9 has KPDt.
    for (int c = 0; c < kResultColumns; ++c)
        if ((kColumns[c].output == nullptr) != (c + 1 < kFirstOutputColumn)) return false;
    return true;
}
static_assert(std::size(kColumns) == kResultColumns, "one column per argument and per output");
static_assert(columnsInOrder(), "the arguments' columns first, in argument order, then the outputs");

}  // namespace

// Arguments are numbered from 1, so 0 is refused just like a number past the last row.
const ArgumentInfo& argumentInfo(int argument) {
    if (argument < 1 || argument > kArguments) throw std::out_of_range("ArgumentKind");
    return kArgumentRows[argument - 1];
}

const ColumnFormat& columnFormat(int column) {
    if (column < 1 || column > kResultColumns) throw std::out_of_range("result column");
    return kColumns[column - 1];
}

// For argument 2 the row's series is &R::T0, so this yields the object's own T0 series. A bad
// number throws std::out_of_range from argumentInfo().
StudyResult::Series& StudyResult::input(int argument) { return this->*argumentInfo(argument).series; }
const StudyResult::Series& StudyResult::input(int argument) const {
    return this->*argumentInfo(argument).series;
}

}  // namespace study
