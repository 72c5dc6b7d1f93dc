#include "EnergyBalance.h"

#include <algorithm>
#include <stdexcept>

namespace study {

namespace {

// A flow between two named states: a cylinder section, a gas reheater or a
// pump. The flow through it is the one its later state carries.
struct Stretch {
    const char* name;
    const char* from;
    const char* to;
};

// A stream that joins the feed water, at the state where it joins.
struct Stream {
    const char* name;
    const char* point;
};

// Which states of a scheme's passes the balance reads.
struct Layout {
    std::vector<Stretch> sections;   // in the steam's order, the last one exhausting to the condenser
    std::vector<Stretch> reheaters;  // gas reheaters only: live-steam ones add no heat of their own
    std::vector<Stretch> pumps;      // besides the condensate pump
    std::vector<Stream> returned;
    std::vector<Stretch> heating = {};  // live-steam reheater stages: heating steam to its condensate
};

const Stretch kHP{"ЦВД", "Свежий пар", "Выход ЦВД"};
const Stretch kHPBeforeBleed{"ЦВД до отбора", "Свежий пар", "Камера отбора"};
const Stretch kHPAfterBleed{"ЦВД после отбора", "Камера отбора", "Выход ЦВД"};
const Stretch kIP{"ЦСД", "Вход ЦСД", "Выход ЦСД"};
const Stretch kLP{"ЦНД", "Вход ЦНД", "Выход ЦНД"};

const Stretch kSeparatorPump{"", "Сепарат С", "После насоса С"};
const Stretch kSeparator1Pump{"", "Сепарат С1", "После насоса С1"};
const Stretch kSeparator2Pump{"", "Сепарат С2", "После насоса С2"};
const Stretch kBleedPump{"", "Конденсат ПП1", "После насоса ПП1"};

const Stream kSeparatorDrain{"Сепарат С", "После насоса С"};
const Stream kSeparator1Drain{"Сепарат С1", "После насоса С1"};
const Stream kSeparator2Drain{"Сепарат С2", "После насоса С2"};
const Stream kReheaterCondensate{"Конденсат ПП", "Конденсат ПП"};
const Stream kStage1Condensate{"Конденсат ПП1", "После насоса ПП1"};
const Stream kStage2Condensate{"Конденсат ПП2", "Конденсат ПП2"};

const Stretch kLiveSteamHeating{"ПП", "Греющий пар ПП", "Конденсат ПП"};
const Stretch kStage1Heating{"ПП1", "Отбор на ПП1", "Конденсат ПП1"};
const Stretch kStage2Heating{"ПП2", "Греющий пар ПП2", "Конденсат ПП2"};

const Layout& layout(int scheme) {
    static const Layout layouts[] = {
        // 1: Rankine
        {{{"Турбина", "Свежий пар", "Выход турбины"}}, {}, {}, {}},
        // 2: gas reheat
        {{kHP, kLP}, {{"ПП", "Выход ЦВД", "После ПП"}}, {}, {}},
        // 3: two gas reheats
        {{kHP, kIP, kLP},
         {{"ПП1", "Выход ЦВД", "После ПП1"}, {"ПП2", "Выход ЦСД", "После ПП2"}},
         {},
         {}},
        // 4: separator
        {{kHP, kLP}, {}, {kSeparatorPump}, {kSeparatorDrain}},
        // 5: two separators
        {{kHP, kIP, kLP}, {}, {kSeparator1Pump, kSeparator2Pump},
         {kSeparator1Drain, kSeparator2Drain}},
        // 6: separator and live-steam reheat
        {{kHP, kLP}, {}, {kSeparatorPump}, {kSeparatorDrain, kReheaterCondensate}, {kLiveSteamHeating}},
        // 7: separator and two-stage reheat
        {{kHPBeforeBleed, kHPAfterBleed, kLP}, {}, {kSeparatorPump, kBleedPump},
         {kSeparatorDrain, kStage1Condensate, kStage2Condensate},
         {kStage1Heating, kStage2Heating}},
        // 8: live-steam reheat
        {{kHP, kLP}, {}, {}, {kReheaterCondensate}, {kLiveSteamHeating}},
        // 9: two separators and two-stage reheat
        {{kHPBeforeBleed, kHPAfterBleed, kIP, kLP}, {},
         {kSeparator1Pump, kSeparator2Pump, kBleedPump},
         {kSeparator1Drain, kStage1Condensate, kStage2Condensate, kSeparator2Drain},
         {kStage1Heating, kStage2Heating}},
    };
    if (scheme < 1 || scheme > 9)
        throw std::out_of_range("no balance for scheme " + std::to_string(scheme));
    return layouts[scheme - 1];
}

class Points {
public:
    explicit Points(const std::vector<tabl1::StatePoint>& points) : points_(points) {}

    const tabl1::StatePoint& at(const char* name) const {
        const auto found = std::find_if(points_.begin(), points_.end(),
                                        [name](const tabl1::StatePoint& p) { return p.name == name; });
        if (found == points_.end())
            throw std::invalid_argument(std::string("the balance needs the state \"") + name + "\"");
        return *found;
    }

    // Enthalpy gained from `from` to `to` by the flow that `to` carries.
    double gain(const Stretch& s) const { return at(s.to).flow * (at(s.to).h - at(s.from).h); }

private:
    const std::vector<tabl1::StatePoint>& points_;
};

}  // namespace

std::optional<PassBalance> passBalance(int scheme, const std::vector<tabl1::StatePoint>& list) {
    const Layout& l = layout(scheme);
    if (list.empty()) return std::nullopt;
    const Points points(list);
    PassBalance b;
    const auto add = [&b](BalanceKind kind, const std::string& name, double value) {
        b.lines.push_back({kind, name, value});
    };

    const tabl1::StatePoint& fresh = points.at("Свежий пар");
    const tabl1::StatePoint& feed = points.at("Питательная вода");
    b.boilerSteam = feed.flow;
    const double boiler = feed.flow * (fresh.h - feed.h);
    add(BalanceKind::Boiler, "Котел", boiler);
    b.heatAdded = boiler;
    for (const Stretch& r : l.reheaters) {
        const double q = points.gain(r);
        add(BalanceKind::Reheater, r.name, q);
        b.heatAdded += q;
    }

    double sections = 0;
    for (const Stretch& s : l.sections) {
        const double work = -points.gain(s);
        add(BalanceKind::Section, s.name, work);
        sections += work;
    }
    double pumps = points.gain({"", "Конденсатор", "После насоса"});
    for (const Stretch& p : l.pumps) pumps += points.gain(p);
    add(BalanceKind::Pumps, "Насосы", pumps);
    b.netWork = sections - pumps;

    const tabl1::StatePoint& condensate = points.at("Конденсатор");
    b.condensate = condensate.h;
    b.rejected = condensate.flow * (points.at(l.sections.back().to).h - condensate.h);
    add(BalanceKind::Condenser, "Конденсатор", b.rejected);
    b.remainder = b.heatAdded - b.netWork - b.rejected;
    add(BalanceKind::Remainder, "Невязка", b.remainder);

    for (const Stream& s : l.returned) {
        const tabl1::StatePoint& p = points.at(s.point);
        b.lines.push_back({BalanceKind::Returned, s.name, p.flow * p.h, p.flow});
    }
    for (const Stretch& h : l.heating) {
        const tabl1::StatePoint& steam = points.at(h.from);
        add(BalanceKind::Heating, h.name, steam.flow * (steam.h - points.at(h.to).h));
    }
    return b;
}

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
