// The exergy analysis of a variant as the table that the cycle window, the
// console, the browser core and the report show: labelled rows of both
// normalisations, the totals, the closure and the exergetic efficiency
// beside the variant's own.
#pragma once

#include "BalanceTable.h"
#include "Exergy.h"

#include <string>
#include <vector>

namespace study {

// The exergy supplied line by line and in all, then the processes along the
// steam's path (the condenser among them), destroyed in all, net work, the
// closure (supplied − work − condenser − destroyed); then ηex and the
// variant's efficiency `efficiency` named `efficiencyName` (KPDt or KPDi).
// Rows are BalanceRow, so balanceText writes their values.
std::vector<BalanceRow> exergyRows(const PassExergy& exergy, double efficiency,
                                   const std::string& efficiencyName);

// The label of a line in the table and on the chart.
std::string exergyLabel(const ExergyLine& line);

// The destructions of a pass, largest first (ties in the steam's order).
std::vector<ExergyLine> largestLosses(const PassExergy& exergy);

}  // namespace study
