// Every variant of every finished study over the schemes and arguments of
// the catalogues, its state points observed again: what the balance and
// exergy tests check their closures over.
#pragma once

#include "cycles/Schemes.h"
#include "study/Study.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace testsupport {

struct ObservedVariant {
    std::string where;  // "LABEL, scheme S, argument A, variant V"
    int scheme;
    std::optional<double> KPDt, KPDi;
    tabl1::StatePointLog log;
};

// `base` with each scheme and argument chosen in turn; a study that throws
// or is refused is passed over.
inline void forEachVariant(const study::StudyInput& base, const std::string& label,
                           const std::function<void(const ObservedVariant&)>& visit) {
    for (int scheme = 1; scheme <= tabl1::kSchemeCount; ++scheme) {
        for (int argument = 1; argument <= study::kArguments; ++argument) {
            study::StudyInput in = base;
            in.selection.Scheme = scheme;
            in.selection.Argument = argument;
            study::StudyResult r;
            study::StudyOutcome outcome;
            try {
                outcome = study::runStudy(in, ",", r);
            } catch (const std::exception&) {
                continue;
            }
            if (outcome.rejection) continue;
            for (int v = 1; v <= outcome.request.Nvar; ++v) {
                ObservedVariant var{label + ", scheme " + std::to_string(scheme) + ", argument " +
                                        std::to_string(argument) + ", variant " + std::to_string(v),
                                    scheme, r.KPDt[v], r.KPDi[v], {}};
                study::observeVariant(outcome.request, r, v, var.log);
                visit(var);
            }
        }
    }
}

}  // namespace testsupport
