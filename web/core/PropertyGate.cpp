// The property unit's functions as the units above it reach them in the web
// build: each calls the unit's own function and notes what it hands back for
// the floating-point guard.
#include "PropertyGate.h"

#include "properties/Errors.h"
#include "properties/Mirtel.h"

#include <cstdint>
#include <type_traits>

#ifdef TERBA_GATED_PROPERTIES
#error "the gate calls the property unit's own functions, so it is compiled as the unit is"
#endif

namespace mirtel::gated {

#define TERBA_PROPERTY(name, parameters, arguments)                                   \
    static_assert(std::is_same_v<decltype(&mirtel::name), double(*) parameters>,      \
                  #name " is listed as Mirtel.h declares it");                        \
    double name parameters {                                                          \
        const double value = mirtel::name arguments;                                  \
        noteResult(value);                                                            \
        return value;                                                                 \
    }
TERBA_PROPERTIES
#undef TERBA_PROPERTY

void VKR_PT(double p, double t, double& V1, double& V2) {
    mirtel::VKR_PT(p, t, V1, V2);
    noteResult(V1);
    noteResult(V2);
}

}  // namespace mirtel::gated
