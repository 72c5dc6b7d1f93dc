/*
 * Turns one variant's energy balance into printed tables. The ideal and the real pass are each
 * paired with their names and efficiency, then given rows by study::balanceRows. Text and csv
 * share these tables and differ only in the printer called.
 */
#include "BalanceOutput.h"

#include "study/BalanceTable.h"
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
        // The table goes in without rows first, so a pass that stopped still keeps its place and
        // title.
        out.push_back({pass.name, std::nullopt});
        if (pass.balance)
            out.back().rows = study::balanceRows(*pass.balance, pass.efficiency.value_or(0),
                                                 pass.name.efficiencyName);
    }
    return out;
}

}  // namespace

void printBalanceText(const VariantBalance& b, const std::string& sep) {
    printPassesText(tables(b), sep);
}

void printBalanceCsv(const VariantBalance& b, const std::string& sep) {
    printPassesCsv(tables(b), sep);
}

}  // namespace cli
