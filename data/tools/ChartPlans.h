// The charts of the theory document: which runs of the study draw each curve.
#pragma once

#include "Chart.h"

#include <QString>

namespace theory {

// The chart named `id` in the text ({{chart:ID|…}}), computed by the study
// run; an unknown id or a refused run stops the build.
Chart computeChart(const QString& id);

}  // namespace theory
