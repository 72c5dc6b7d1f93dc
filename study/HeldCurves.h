// Curves of earlier runs held on the efficiency chart for comparison. Held
// curves share the chart's x axis, so they all belong to one argument; at
// most eight are held. Each is named by its scheme and by the inputs in
// which it differs from the first held one.
#pragma once

#include "SelectionModel.h"
#include "Study.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace study {

// One input the held run used, in the window's order of fields.
struct HeldInput {
    Field field;
    double value;
};

struct HeldCurve {
    int scheme = 1;
    int argument = 1;
    double FreshSteam = 1.0, PumpWork = 1.0, WetnessCoef = 1.2;
    std::vector<HeldInput> inputs;
    std::vector<std::pair<double, double>> points;  // argument, KPDt as a fraction
};

// The thermal-efficiency curve of a finished run. `used` are the fields its
// scheme used (fixed values, efficiencies and losses; range fields are
// ignored); the argument's own field is left out, it is the x axis.
HeldCurve heldCurve(const StudyRequest& request, const StudyResult& result,
                    const std::vector<Field>& used);

class HeldCurves {
public:
    static constexpr int kMaxCurves = 8;

    enum class Hold {
        Held,
        Full,           // eight are held already
        OtherArgument,  // the run's argument is not the held curves' one
    };

    // Holds `curve` if there is room and its argument is both the one the
    // window has chosen and the held curves'.
    Hold hold(HeldCurve curve, int chosenArgument);
    void clear() { curves_.clear(); }

    // Whether choosing `argument` in the window removes the held curves.
    bool removedBy(int argument) const { return !curves_.empty() && argument != curves_.front().argument; }

    const std::vector<HeldCurve>& curves() const { return curves_; }
    std::optional<int> argument() const;

    // "Схема 4, To = 500 °C": the scheme's number, then at most two inputs in
    // which curve k differs from the first held one, in the order fresh
    // steam, pump work, wetness, then the fields in the window's order. A
    // field counts only when both runs' schemes used it.
    std::string legend(std::size_t k, const std::string& decimalSeparator) const;

private:
    std::vector<HeldCurve> curves_;
};

// "To" for Field::T0, "КПДoi(вд)" for KPDoiW, … as the window labels them.
std::string heldFieldLabel(Field field);
// "To = 500 °C": the label, the shortest text of the value that reads back
// as it, with the locale's separator, and the unit.
std::string inputText(const HeldInput& input, const std::string& decimalSeparator);

}  // namespace study
