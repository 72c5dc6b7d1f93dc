/*
 * Sums the state points of a pass over its scheme's process graph into heat added, net work, heat
 * rejected and what is left over. passBalance finds each state by its point, multiplies flows by
 * enthalpy differences, and for each item both appends a line and updates the totals. The steps
 * build on each other: the remainder needs the three sums before it, and the order of the lines is
 * the order in which the table shows them.
 */
#include "EnergyBalance.h"

#include "cycles/Schemes.h"

#include <algorithm>
#include <stdexcept>

namespace study {

namespace {

using tabl1::Point;
using tabl1::Process;
using K = tabl1::ProcessKind;

const tabl1::ProcessGraph& graphOf(int scheme) {
    const tabl1::SchemeInfo* row = tabl1::findScheme(scheme);
    if (!row) throw std::out_of_range("no balance for scheme " + std::to_string(scheme));
    return row->processes;
}

// Looks states up by point. It keeps only a reference, so the list must outlive it.
class Points {
public:
    explicit Points(const std::vector<tabl1::StatePoint>& points) : points_(points) {}

    const tabl1::StatePoint& at(Point point) const {
        // If a point occurs twice in the list, the first one is used.
        const auto found = std::find_if(points_.begin(), points_.end(),
                                        [point](const tabl1::StatePoint& p) { return p.point == point; });
        if (found == points_.end())
            throw std::invalid_argument(std::string("the balance needs the state \"") +
                                        tabl1::pointName(point) + "\"");
        return *found;
    }

    // Enthalpy gained along a stream by the flow that its later state carries.
    double gain(const tabl1::Stream& s) const { return at(s.to).flow * (at(s.to).h - at(s.from).h); }

private:
    const std::vector<tabl1::StatePoint>& points_;
};

// The processes of one kind, in the order of the graph.
template <class F>
void each(const tabl1::ProcessGraph& graph, K kind, F&& f) {
    for (const Process& p : graph)
        if (p.kind == kind) f(p);
}

}  // namespace

// The sums follow the graph: the boiler and the gas reheaters, the sections
// in the steam's order, the condensate pump and then the others, the
// condenser; then what flows inside the cycle.
std::optional<PassBalance> passBalance(int scheme, const std::vector<tabl1::StatePoint>& list) {
    // The scheme is resolved before the empty test, so an unknown scheme throws even for a pass
    // that stopped.
    const tabl1::ProcessGraph& graph = graphOf(scheme);
    if (list.empty()) return std::nullopt;
    const Points points(list);
    PassBalance b;
    // Leaves the line's flow at 0; only returned streams carry one.
    const auto add = [&b](BalanceKind kind, const std::string& name, double value) {
        b.lines.push_back({kind, name, value});
    };

    // The boiler heats the feed water of every kg raised, fresh steam and heating steam alike.
    each(graph, K::Boiler, [&](const Process& p) {
        const tabl1::StatePoint& feed = points.at(p.main.from);
        // gain() would take the flow of the later state, the fresh steam, and miss the heating
        // steam. With feed flow 1.1 and enthalpy rising from 700 to 2800, the heat is 1.1 · 2100 =
        // 2310.
        b.boilerSteam = feed.flow;
        const double boiler = feed.flow * (points.at(p.main.to).h - feed.h);
        add(BalanceKind::Boiler, p.name, boiler);
        // Starts the sum by assignment, so the reheaters must be added after the boiler.
        b.heatAdded = boiler;
    });
    each(graph, K::GasReheat, [&](const Process& p) {
        const double q = points.gain(p.main);
        add(BalanceKind::Reheater, p.name, q);
        b.heatAdded += q;
    });

    double sections = 0;
    each(graph, K::Expansion, [&](const Process& p) {
        // Expanding steam loses enthalpy, so the gain is negated: 0.8 kg falling from 2800 to 2500
        // gives 240 kJ of work.
        const double work = -points.gain(p.main);
        add(BalanceKind::Section, p.name, work);
        sections += work;
    });
    const auto fromCondenser = [](const Process& p) { return p.main.from == Point::Condensate; };
    double pumps = 0;
    each(graph, K::Pump, [&](const Process& p) {
        // Assigns rather than adds, so it counts on one pump starting at the condensate. Two
        // passes over the graph fix the order of the floating-point sum whatever the order of the
        // pumps in the graph.
        if (fromCondenser(p)) pumps = points.gain(p.main);
    });
    each(graph, K::Pump, [&](const Process& p) {
        if (!fromCondenser(p)) pumps += points.gain(p.main);
    });
    add(BalanceKind::Pumps, "Насосы", pumps);
    b.netWork = sections - pumps;

    each(graph, K::Condensation, [&](const Process& p) {
        const tabl1::StatePoint& condensate = points.at(p.main.to);
        // Kept for the table, which measures returned streams from this enthalpy.
        b.condensate = condensate.h;
        b.rejected = condensate.flow * (points.at(p.main.from).h - condensate.h);
        add(BalanceKind::Condenser, p.name, b.rejected);
    });
    b.remainder = b.heatAdded - b.netWork - b.rejected;
    add(BalanceKind::Remainder, "Невязка", b.remainder);

    for (const Process* s : tabl1::joiningStreams(graph)) {
        const tabl1::StatePoint& p = points.at(s->main.from);
        // Holds the full enthalpy flow, not the excess over the condensate; the mass goes with it
        // so that the excess can be formed later.
        b.lines.push_back({BalanceKind::Returned, tabl1::streamName(graph, *s), p.flow * p.h, p.flow});
    }
    each(graph, K::SteamReheat, [&](const Process& p) {
        // The second stream is the heating steam, and a steam reheat process must have one, as it
        // is dereferenced without a test. The flow is taken at its inlet state.
        const tabl1::StatePoint& steam = points.at(p.second->from);
        add(BalanceKind::Heating, p.name, steam.flow * (steam.h - points.at(p.second->to).h));
    });
    return b;
}

// The passes are independent: one may be empty while the other has a balance, but an exception in
// either leaves no result for both.
EnergyBalance energyBalance(int scheme, const tabl1::StatePointLog& log) {
    return {passBalance(scheme, log.thermal), passBalance(scheme, log.internal)};
}

const char* balanceKindWord(BalanceKind kind) {
    switch (kind) {
        case BalanceKind::Boiler: return "boiler";
        case BalanceKind::Reheater: return "reheater";
        case BalanceKind::Section: return "section";
        case BalanceKind::Pumps: return "pumps";
        case BalanceKind::Condenser: return "condenser";
        case BalanceKind::Remainder: return "remainder";
        case BalanceKind::Returned: return "returned";
        case BalanceKind::Heating: return "heating";
    }
    return "";
}

}  // namespace study
