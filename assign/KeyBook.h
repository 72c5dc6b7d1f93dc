// The teacher's answer key and the check's table, as sheets of the
// program's one workbook writer, and the assignments as data.
#pragma once

#include "AssignmentRun.h"

#include "export/SheetModel.h"

#include <string>
#include <vector>

namespace assign {

struct KeyEntry {
    Student student;
    AssignmentRun run;
};

// Gain of variant v over the Rankine cycle of the same steam: in percentage
// points of the thermal efficiency and in per cent of Rankine's.
double gainPoints(const AssignmentRun& run, int v);
double gainPercent(const AssignmentRun& run, int v);

// Per student its code, inputs and one row a variant: the argument, KPDt,
// KPDi, the three wetness values and the Rankine comparison, with the best
// variant and its gain marked on its row.
exportx::SheetModel keySheet(const std::vector<KeyEntry>& entries);

// assignments.json: the group, the seed and per student the name, the code,
// the inputs, the table's cells, the best variant and its gain.
std::string assignmentsJson(const std::vector<KeyEntry>& entries, const std::string& group,
                            unsigned long long seed);

// A sheet of rows of texts, the first row bold.
exportx::SheetModel textSheet(const std::vector<std::vector<std::string>>& rows);

std::string jsonText(const std::string& s);

}  // namespace assign
