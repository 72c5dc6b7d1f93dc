// An assignment's study, run the way the window runs it, with everything
// that speaks during the run kept: the calculators' messages, the property
// warnings, a rejection of the range, a failure, a variant left uncomputed.
#pragma once

#include "study/Assignment.h"
#include "study/Study.h"

#include <string>
#include <vector>

namespace assign {

// A student of the group with the assignment drawn for them.
struct Student {
    std::string name;
    std::string code;
    study::Assignment assignment;
};

struct AssignmentRun {
    study::StudyResult result;
    study::StudyRequest request;
    std::vector<std::string> notes;  // empty: every variant computed in silence
    bool clean() const { return notes.empty(); }
};

AssignmentRun runAssignment(const study::Assignment& a);

// The variant of the largest thermal efficiency (the first of equals), as the
// report names it.
int bestVariant(const AssignmentRun& run);

}  // namespace assign
