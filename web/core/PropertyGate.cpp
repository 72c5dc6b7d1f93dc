// The property unit's real names in the web build: each calls the unit's own
// function and notes what it hands back for the floating-point guard.
#include "PropertyGate.h"

#include "properties/Errors.h"
#include "properties/Mirtel.h"

#include <cstdint>

namespace mirtel {

#define TERBA_PROPERTY(name, parameters, arguments) double name##_ungated parameters;
TERBA_PROPERTIES
#undef TERBA_PROPERTY
void VKR_PT_ungated(double p, double t, double& V1, double& V2);

#define TERBA_PROPERTY(name, parameters, arguments) \
    double name parameters {                       \
        const double value = name##_ungated arguments; \
        noteResult(value);                         \
        return value;                              \
    }
TERBA_PROPERTIES
#undef TERBA_PROPERTY

void VKR_PT(double p, double t, double& V1, double& V2) {
    VKR_PT_ungated(p, t, V1, V2);
    noteResult(V1);
    noteResult(V2);
}

}  // namespace mirtel
