// The region test of (p, t) for callers that want only the code.
#pragma once

#include "Mirtel.h"

namespace mirtel {

// The code REGION_PT gives, or 0 when (p, t) is out of range or matches no
// rule. ts receives TS_P(p) whenever the code is not 0.
RegionCode region_pt_code(double p, double t, double& ts);

// REGION_PT's out-of-range message.
[[noreturn]] void halt_out_of_range_pt();

}  // namespace mirtel
