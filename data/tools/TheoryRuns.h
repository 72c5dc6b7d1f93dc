// Runs of the study for the document: as a student would make them in the
// window, and never one a calculator refused.
#pragma once

#include "study/Study.h"

#include <QString>

namespace theory {

struct Run {
    int scheme = 1;
    int argument = 1;
    double freshSteam = 1.0;       // 1 dry saturated, 2 superheated
    study::FieldTexts fields;      // the texts that differ from the window's defaults
    double pumpWork = 1.0;
    double wetnessCoef = 1.2;
};

struct RunOutcome {
    study::StudyResult result;
    study::StudyRequest request;
};

// The run with the window's defaults under `run.fields`. A rejection, a
// failure or any calculator message stops the build naming `what`.
RunOutcome runOnce(const Run& run, const QString& what);

}  // namespace theory
