#include "ExergyOutput.h"

#include "study/ExergyTable.h"
#include "study/Study.h"
#include "Output.h"
#include "PassTables.h"

#include <cstdio>

namespace cli {

namespace {

struct Pass {
    const PassName& name;
    const std::optional<study::PassExergy>& exergy;
    std::optional<double> efficiency;
};

std::vector<Pass> passes(const VariantExergy& e) {
    return {{kThermalPass, e.exergy.thermal, e.KPDt}, {kInternalPass, e.exergy.internal, e.KPDi}};
}

std::vector<PassTable> tables(const VariantExergy& e) {
    std::vector<PassTable> out;
    for (const Pass& pass : passes(e)) {
        out.push_back({pass.name, std::nullopt});
        if (pass.exergy)
            out.back().rows = study::exergyRows(*pass.exergy, pass.efficiency.value_or(0),
                                                pass.name.efficiencyName);
    }
    return out;
}

std::string ambientText(double ambient, const std::string& sep) {
    return "Температура окружающей среды t0 = " + study::fixedText(ambient, 2, 17, sep) + " °C";
}

std::string passJson(const study::PassExergy& p, std::optional<double> efficiency,
                     const std::string& indent) {
    std::string out = "{\"boilerSteam\": " + number17(p.boilerSteam) +
                      ", \"supplied\": " + number17(p.supplied) +
                      ", \"netWork\": " + number17(p.netWork) +
                      ", \"condenser\": " + number17(p.condenser) +
                      ", \"destroyed\": " + number17(p.destroyed) +
                      ", \"closure\": " + number17(p.closure()) +
                      ", \"efficiency\": " + number17(p.efficiency()) + ", \"KPD\": " +
                      (efficiency ? number17(*efficiency) : std::string("null")) +
                      ", \"lines\": [";
    for (std::size_t k = 0; k < p.lines.size(); ++k) {
        const study::ExergyLine& l = p.lines[k];
        out += std::string(k ? "," : "") + "\n" + indent + "    {\"kind\": " +
               jsonString(study::exergyKindWord(l.kind)) + ", \"name\": " + jsonString(l.name) +
               ", \"label\": " + jsonString(study::exergyLabel(l)) +
               ", \"perFreshSteam\": " + number17(l.value) +
               ", \"perBoilerSteam\": " + number17(l.value / p.boilerSteam) + "}";
    }
    return out + "\n" + indent + "  ]}";
}

}  // namespace

void printExergyText(const VariantExergy& e, const std::string& sep) {
    // The ambient line stands apart from the passes as they do from each other.
    std::printf("%s\n\n", ambientText(e.ambient, sep).c_str());
    printPassesText(tables(e), sep);
}

void printExergyCsv(const VariantExergy& e, const std::string& sep) {
    printPassesCsv(tables(e), sep);
}

std::string exergyJson(const VariantExergy& e, const std::string& indent) {
    std::vector<PassJson> members;
    for (const Pass& pass : passes(e)) {
        members.push_back({pass.name, std::nullopt});
        if (pass.exergy) members.back().body = passJson(*pass.exergy, pass.efficiency, indent);
    }
    return passesJson({"\"ambient\": " + number17(e.ambient)}, members, indent);
}

}  // namespace cli
