// The exergy analysis over a finished study's sweep: for every variant, the
// real cycle's exergetic efficiency and the processes that lose most, so
// that the student sees which loss the argument changes.
#pragma once

#include "Exergy.h"
#include "Study.h"

#include <optional>
#include <string>
#include <vector>

namespace study {

struct ExergySweep {
    double ambient = kDefaultAmbient;  // T0, °C
    std::vector<double> X;             // the argument of variants 1..Nvar
    std::vector<std::optional<double>> efficiency;  // ηex; empty where the real pass stopped
    struct Loss {
        std::string name;  // the process, as the analysis names it
        std::vector<std::optional<double>> values;  // kJ per kg of fresh steam
    };
    // The `count` processes of largest destruction anywhere in the sweep,
    // largest first.
    std::vector<Loss> largest;
};

// Every variant of the finished run computed again and analysed at T0 =
// `ambient` °C. Throws terba::Failure as the analysis does (a T0 it
// refuses, a run without pump work) and whatever observeVariant throws.
ExergySweep exergySweep(const StudyRequest& request, const StudyResult& result,
                        double ambient = kDefaultAmbient, int count = 3);

}  // namespace study
