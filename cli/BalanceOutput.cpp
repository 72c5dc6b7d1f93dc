/*
 * Writes one variant's energy balance to stdout as text or CSV, or returns it as JSON. All three
 * formats walk the same two passes, ideal then real, so their order and wording are set in one
 * place. Text and CSV share ready-formatted rows, while JSON reads the balance itself to keep full
 * precision. A pass without a balance is handled before its rows are asked for.
 */
#include "BalanceOutput.h"

#include "study/BalanceTable.h"
#include "Output.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace cli {

namespace {

struct Pass {
    const char* title;  // text
    const char* word;   // csv
    const char* key;    // json
    const char* efficiencyName;
    // Refers into the VariantBalance given to passes(), so a Pass must not outlive it.
    const std::optional<study::PassBalance>& balance;
    std::optional<double> efficiency;
};

std::vector<Pass> passes(const VariantBalance& b) {
    return {{"Идеальный цикл", "идеальный", "thermal", "КПДt", b.balance.thermal, b.KPDt},
            {"Действительный цикл", "действительный", "internal", "КПДi", b.balance.internal,
             b.KPDi}};
}

using Rows = std::vector<std::vector<std::string>>;

// Dereferences the balance, so callers must first check that the pass has one. A missing
// efficiency is handed on as 0.
Rows rowsOf(const Pass& pass, const std::string& sep) {
    Rows rows;
    for (const study::BalanceRow& r :
         study::balanceRows(*pass.balance, pass.efficiency.value_or(0), pass.efficiencyName))
        rows.push_back({r.label, study::balanceText(r, r.perFreshSteam, sep),
                        study::balanceText(r, r.perBoilerSteam, sep)});
    return rows;
}

}  // namespace

void printBalanceText(const VariantBalance& b, const std::string& sep) {
    bool first = true;
    for (const Pass& pass : passes(b)) {
        if (!first) std::printf("\n");
        first = false;
        if (!pass.balance) {
            std::printf("%s не рассчитан\n", pass.title);
            continue;
        }
        std::printf("%s\n", pass.title);
        // The headings are the first row, so they count towards the column widths too.
        Rows rows{{"Статья", study::kPerFreshSteam, study::kPerBoilerSteam}};
        for (auto& row : rowsOf(pass, sep)) rows.push_back(std::move(row));
        std::vector<std::size_t> width(3, 0);
        for (const auto& row : rows)
            for (std::size_t c = 0; c < row.size(); ++c)
                width[c] = std::max(width[c], displayWidth(row[c]));
        for (const auto& row : rows) {
            // Padding is worked out from displayWidth, not from bytes: a Cyrillic letter takes two
            // bytes in UTF-8, so a printf field width would misalign the columns. Labels are
            // padded on the right, numbers on the left.
            std::string line = row[0] + std::string(width[0] - displayWidth(row[0]), ' ');
            for (std::size_t c = 1; c < row.size(); ++c)
                line += "  " + std::string(width[c] - displayWidth(row[c]), ' ') + row[c];
            std::printf("%s\n", line.c_str());
        }
    }
}

void printBalanceCsv(const VariantBalance& b, const std::string& sep) {
    std::string out = std::string("Цикл;Статья;") + study::kPerFreshSteam + ";" +
                      study::kPerBoilerSteam + "\n";
    for (const Pass& pass : passes(b)) {
        // A pass that stopped leaves no line at all here, unlike in the text format.
        if (!pass.balance) continue;
        for (const auto& row : rowsOf(pass, sep))
            out += std::string(pass.word) + ";" + row[0] + ";" + row[1] + ";" + row[2] + "\n";
    }
    std::fputs(out.c_str(), stdout);
}

// The opening brace carries no indent, so the caller can put the object straight after a key;
// indent applies to the lines that follow.
std::string balanceJson(const VariantBalance& b, const std::string& indent) {
    std::string out = "{";
    bool firstPass = true;
    for (const Pass& pass : passes(b)) {
        out += std::string(firstPass ? "\n" : ",\n") + indent + "  " + jsonString(pass.key) + ": ";
        firstPass = false;
        if (!pass.balance) {
            out += "null";
            continue;
        }
        const study::PassBalance& p = *pass.balance;
        // "efficiency" is computed from the balance itself, "KPD" is the value the study kept, so
        // the two can be compared; only the latter can be null.
        out += "{\"boilerSteam\": " + number17(p.boilerSteam) +
               ", \"heatAdded\": " + number17(p.heatAdded) + ", \"netWork\": " +
               number17(p.netWork) + ", \"rejected\": " + number17(p.rejected) +
               ", \"remainder\": " + number17(p.remainder) + ", \"efficiency\": " +
               number17(p.efficiency()) + ", \"KPD\": " +
               (pass.efficiency ? number17(*pass.efficiency) : std::string("null")) +
               ", \"lines\": [";
        for (std::size_t k = 0; k < p.lines.size(); ++k) {
            const study::BalanceLine& l = p.lines[k];
            // The share per boiler steam is derived here: a value of 500 with boilerSteam 1.25
            // gives 400.
            out += std::string(k ? "," : "") + "\n" + indent + "    {\"kind\": " +
                   jsonString(study::balanceKindWord(l.kind)) + ", \"name\": " + jsonString(l.name) +
                   ", \"perFreshSteam\": " + number17(l.value) +
                   ", \"perBoilerSteam\": " + number17(l.value / p.boilerSteam) + "}";
        }
        out += "\n" + indent + "  ]}";
    }
    return out + "\n" + indent + "}";
}

}  // namespace cli
