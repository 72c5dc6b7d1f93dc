// A study run to its end in the Russian number format, for the tests that
// open a variant's cycle window over it.
#pragma once

#include "study/Study.h"

#include <gtest/gtest.h>

struct FinishedStudy {
    study::StudyOutcome outcome;
    study::StudyResult result;
};

inline FinishedStudy finishedStudy(int scheme, int argument, const study::FieldTexts& changes = {},
                                   double freshSteam = 1.0) {
    study::StudyInput in;
    in.selection.Scheme = scheme;
    in.selection.Argument = argument;
    in.selection.FreshSteam = freshSteam;
    for (const auto& [name, text] : changes) in.fields[name] = text;
    FinishedStudy s;
    s.outcome = study::runStudy(in, ",", s.result);
    EXPECT_FALSE(s.outcome.rejection);
    return s;
}
