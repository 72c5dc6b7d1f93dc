#include "BalanceOutput.h"

#include "study/BalanceTable.h"
#include "Output.h"
#include "PassTables.h"

namespace cli {

namespace {

struct Pass {
    const PassName& name;
    const std::optional<study::PassBalance>& balance;
    std::optional<double> efficiency;
};

std::vector<Pass> passes(const VariantBalance& b) {
    return {{kThermalPass, b.balance.thermal, b.KPDt}, {kInternalPass, b.balance.internal, b.KPDi}};
}

std::vector<PassTable> tables(const VariantBalance& b) {
    std::vector<PassTable> out;
    for (const Pass& pass : passes(b)) {
        out.push_back({pass.name, std::nullopt});
        if (pass.balance)
            out.back().rows = study::balanceRows(*pass.balance, pass.efficiency.value_or(0),
                                                 pass.name.efficiencyName);
    }
    return out;
}

std::string passJson(const study::PassBalance& p, std::optional<double> efficiency,
                     const std::string& indent) {
    std::string out = "{\"boilerSteam\": " + number17(p.boilerSteam) +
                      ", \"heatAdded\": " + number17(p.heatAdded) + ", \"netWork\": " +
                      number17(p.netWork) + ", \"rejected\": " + number17(p.rejected) +
                      ", \"remainder\": " + number17(p.remainder) + ", \"efficiency\": " +
                      number17(p.efficiency()) + ", \"KPD\": " +
                      (efficiency ? number17(*efficiency) : std::string("null")) +
                      ", \"lines\": [";
    for (std::size_t k = 0; k < p.lines.size(); ++k) {
        const study::BalanceLine& l = p.lines[k];
        out += std::string(k ? "," : "") + "\n" + indent + "    {\"kind\": " +
               jsonString(study::balanceKindWord(l.kind)) + ", \"name\": " + jsonString(l.name) +
               ", \"perFreshSteam\": " + number17(l.value) +
               ", \"perBoilerSteam\": " + number17(l.value / p.boilerSteam) + "}";
    }
    return out + "\n" + indent + "  ]}";
}

}  // namespace

void printBalanceText(const VariantBalance& b, const std::string& sep) {
    printPassesText(tables(b), sep);
}

void printBalanceCsv(const VariantBalance& b, const std::string& sep) {
    printPassesCsv(tables(b), sep);
}

std::string balanceJson(const VariantBalance& b, const std::string& indent) {
    std::vector<PassJson> members;
    for (const Pass& pass : passes(b)) {
        members.push_back({pass.name, std::nullopt});
        if (pass.balance) members.back().body = passJson(*pass.balance, pass.efficiency, indent);
    }
    return passesJson({}, members, indent);
}

}  // namespace cli
