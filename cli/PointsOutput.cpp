#include "PointsOutput.h"

#include "Output.h"
#include "PassTables.h"
#include "study/Study.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace cli {

namespace {

using Rows = std::vector<std::vector<std::string>>;

const std::vector<std::string> kHeader{"Точка",     "p, МПа",        "t, °C", "h, кДж/кг",
                                       "s, кДж/(кг·К)", "x", "Доля расхода"};

// Decimals per column: pressures down to the condenser's hundredths of a
// megapascal, entropy and dryness to the fourth place.
constexpr int kPDecimals = 4, kTDecimals = 2, kHDecimals = 2, kSDecimals = 4, kXDecimals = 4,
              kFlowDecimals = 4;

std::string fixed(const std::optional<double>& v, int decimals, const std::string& sep) {
    return v ? study::fixedText(*v, decimals, 15, sep) : std::string();
}

std::vector<std::string> cells(const tabl1::StatePoint& p, const std::string& sep) {
    return {p.name,
            fixed(p.p, kPDecimals, sep),
            fixed(p.t, kTDecimals, sep),
            fixed(p.h, kHDecimals, sep),
            fixed(p.s, kSDecimals, sep),
            fixed(p.x, kXDecimals, sep),
            fixed(p.flow, kFlowDecimals, sep)};
}

struct Pass {
    const PassName& name;
    const std::vector<tabl1::StatePoint>& points;
};

std::vector<Pass> passes(const tabl1::StatePointLog& log) {
    return {{kThermalPass, log.thermal}, {kInternalPass, log.internal}};
}

}  // namespace

void printPointsText(const tabl1::StatePointLog& log, const std::string& sep) {
    bool first = true;
    for (const Pass& pass : passes(log)) {
        if (!first) std::printf("\n");
        first = false;
        std::printf("%s\n", pass.name.title);
        Rows rows{kHeader};
        for (const tabl1::StatePoint& p : pass.points) rows.push_back(cells(p, sep));
        printAligned(rows, FirstColumn::Names);
    }
}

void printPointsCsv(const tabl1::StatePointLog& log, const std::string& sep) {
    std::string out = "Цикл";
    for (const std::string& h : kHeader) out += ";" + h;
    out += "\n";
    for (const Pass& pass : passes(log)) {
        for (const tabl1::StatePoint& p : pass.points) {
            out += pass.name.word;
            for (const std::string& c : cells(p, sep)) out += ";" + c;
            out += "\n";
        }
    }
    std::fputs(out.c_str(), stdout);
}

}  // namespace cli
