// The study run: one parametric sweep of a plant scheme, without any window.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace study {

inline constexpr int kMaxVariants = 25;   // series length
inline constexpr int kTableVariants = 15; // variant rows of the window's table
inline constexpr int kResultColumns = 13;

// Series indexed 1..25 (index 0 unused), as the run leaves them. Inputs are
// always written; an output that a calculator did not reach is empty ("not
// computed"), except the cylinders a scheme lacks, which hold 0.
struct StudyResult {
    using Series = std::array<double, kMaxVariants + 1>;
    using OptSeries = std::array<std::optional<double>, kMaxVariants + 1>;
    Series X{}, P0{}, T0{}, Pk{}, Prasd{}, Prasd2{}, Tpp{}, Tpp2{}, Pq{};
    OptSeries KPDt, KPDi, YkVD, YkSD, YkND, KPDtR;
    StudyResult();  // every entry 0, as at program start
};

// A failed range check: the message, the argument's max and min field names
// to empty (without the LbEd_ prefix), and the field to focus, if any.
struct StudyRejection {
    std::string message;
    std::string emptyMax, emptyMin;
    std::optional<std::string> focus;
};

}  // namespace study
