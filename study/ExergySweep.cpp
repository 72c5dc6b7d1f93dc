/*
 * Recomputes the variants one by one, analyses the real pass of each and gathers its destructions
 * by process name, one row per process. Each row has a slot for every variant, so rows stay
 * aligned with X and efficiency where a pass stopped. Ranking waits for the last variant, since a
 * process may peak anywhere in the sweep.
 */
#include "ExergySweep.h"

#include <algorithm>
#include <map>

namespace study {

ExergySweep exergySweep(const StudyRequest& request, const StudyResult& result, double ambient,
                        int count) {
    ExergySweep sweep;
    sweep.ambient = ambient;
    const int n = request.Nvar;
    // Every process met in the sweep, in the order first met, with its values.
    std::vector<ExergySweep::Loss> losses;
    std::map<std::string, std::size_t> index;
    for (int v = 1; v <= n; ++v) {
        sweep.X.push_back(result.X[v]);
        tabl1::StatePointLog log;
        observeVariant(request, result, v, log);
        const std::optional<PassExergy> real = passExergy(request.Scheme, log.internal, ambient);
        sweep.efficiency.push_back(real ? std::optional<double>(real->efficiency()) : std::nullopt);
        if (!real) continue;
        for (const ExergyLine& l : real->lines) {
            if (!isDestruction(l.kind)) continue;
            // A process first met at variant 3 gets a row whose slots for variants 1 and 2 stay
            // empty.
            auto [at, added] = index.try_emplace(l.name, losses.size());
            if (added) losses.push_back({l.name, std::vector<std::optional<double>>(n)});
            losses[at->second].values[v - 1] = l.value;
        }
    }
    const auto most = [](const ExergySweep::Loss& l) {
        double m = 0;
        for (const auto& v : l.values)
            if (v) m = std::max(m, *v);
        return m;
    };
    // Stable, so equal peaks keep the order first met.
    std::stable_sort(losses.begin(), losses.end(),
                     [&](const ExergySweep::Loss& a, const ExergySweep::Loss& b) { return most(a) > most(b); });
    if (static_cast<int>(losses.size()) > count) losses.resize(count);
    sweep.largest = std::move(losses);
    return sweep;
}

}  // namespace study
