#include "ExergyOutput.h"

#include "study/ExergyTable.h"
#include "study/Study.h"
#include "Output.h"

#include <cstdio>
#include <vector>

namespace cli {

namespace {

struct Pass {
    const char* title;  // text
    const char* word;   // csv
    const char* key;    // json
    const char* efficiencyName;
    const std::optional<study::PassExergy>& exergy;
    std::optional<double> efficiency;
};

std::vector<Pass> passes(const VariantExergy& e) {
    return {{"Идеальный цикл", "идеальный", "thermal", "КПДt", e.exergy.thermal, e.KPDt},
            {"Действительный цикл", "действительный", "internal", "КПДi", e.exergy.internal,
             e.KPDi}};
}

using Rows = std::vector<std::vector<std::string>>;

Rows rowsOf(const Pass& pass, const std::string& sep) {
    Rows rows;
    for (const study::BalanceRow& r :
         study::exergyRows(*pass.exergy, pass.efficiency.value_or(0), pass.efficiencyName))
        rows.push_back({r.label, study::balanceText(r, r.perFreshSteam, sep),
                        study::balanceText(r, r.perBoilerSteam, sep)});
    return rows;
}

std::string ambientText(double ambient, const std::string& sep) {
    return "Температура окружающей среды t0 = " + study::fixedText(ambient, 2, 17, sep) + " °C";
}

}  // namespace

void printExergyText(const VariantExergy& e, const std::string& sep) {
    std::printf("%s\n", ambientText(e.ambient, sep).c_str());
    for (const Pass& pass : passes(e)) {
        std::printf("\n");
        if (!pass.exergy) {
            std::printf("%s не рассчитан\n", pass.title);
            continue;
        }
        std::printf("%s\n", pass.title);
        Rows rows{{"Статья", study::kPerFreshSteam, study::kPerBoilerSteam}};
        for (auto& row : rowsOf(pass, sep)) rows.push_back(std::move(row));
        printAligned(rows, FirstColumn::Names);
    }
}

void printExergyCsv(const VariantExergy& e, const std::string& sep) {
    std::string out = std::string("Цикл;Статья;") + study::kPerFreshSteam + ";" +
                      study::kPerBoilerSteam + "\n";
    for (const Pass& pass : passes(e)) {
        if (!pass.exergy) continue;
        for (const auto& row : rowsOf(pass, sep))
            out += std::string(pass.word) + ";" + row[0] + ";" + row[1] + ";" + row[2] + "\n";
    }
    std::fputs(out.c_str(), stdout);
}

std::string exergyJson(const VariantExergy& e, const std::string& indent) {
    std::string out = "{\n" + indent + "  \"ambient\": " + number17(e.ambient);
    for (const Pass& pass : passes(e)) {
        out += ",\n" + indent + "  " + jsonString(pass.key) + ": ";
        if (!pass.exergy) {
            out += "null";
            continue;
        }
        const study::PassExergy& p = *pass.exergy;
        out += "{\"boilerSteam\": " + number17(p.boilerSteam) +
               ", \"supplied\": " + number17(p.supplied) + ", \"netWork\": " + number17(p.netWork) +
               ", \"condenser\": " + number17(p.condenser) +
               ", \"destroyed\": " + number17(p.destroyed) +
               ", \"closure\": " + number17(p.closure()) +
               ", \"efficiency\": " + number17(p.efficiency()) + ", \"KPD\": " +
               (pass.efficiency ? number17(*pass.efficiency) : std::string("null")) +
               ", \"lines\": [";
        for (std::size_t k = 0; k < p.lines.size(); ++k) {
            const study::ExergyLine& l = p.lines[k];
            out += std::string(k ? "," : "") + "\n" + indent + "    {\"kind\": " +
                   jsonString(study::exergyKindWord(l.kind)) + ", \"name\": " + jsonString(l.name) +
                   ", \"label\": " + jsonString(study::exergyLabel(l)) +
                   ", \"perFreshSteam\": " + number17(l.value) +
                   ", \"perBoilerSteam\": " + number17(l.value / p.boilerSteam) + "}";
        }
        out += "\n" + indent + "  ]}";
    }
    return out + "\n" + indent + "}";
}

}  // namespace cli
