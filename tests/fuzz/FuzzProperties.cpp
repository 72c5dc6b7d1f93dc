// Every property function on arbitrary finite arguments (the readers refuse
// nan and inf before anything reaches the unit), under the floating-point
// guard the program calls them with: a finite value, or the unit's own error
// with one of its messages. A call over a second is a finding too (the run
// gives each input one second).
#include "properties/Errors.h"
#include "properties/Mirtel.h"
#include "properties/PropertyMessages.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace mirtel;

namespace {

using One = double (*)(double);
using Two = double (*)(double, double);
using Region = void (*)(double, double, RegionCode&, std::string&);

// The input picks a function by its index, so adding, removing or reordering entries changes what
// saved inputs reach. The picks below take their bounds from std::size, so a new entry needs no
// other change.
const One kOne[] = {TS_P, PS_T, VSW1_P, HSW_P, SSW_P, VSW_P, HSP_P, SSP_P, HSW_T, SSW_T, HSP_T, SSP_T};
const Two kTwo[] = {HW_PT, SW_PT,  VW_PT,  V1_PT,  H2_PT,  S2_PT,  V2_PT,  Z3_VT,  H5_PT,  S5_PT,
                    h_pt,  S_PT,   H_PX,   S_PX,   T_PH1,  T_PH2a, T_PH2b, T_PH2c, T_PH3,  T_PH,
                    S_PH,  T_PS1,  T_PS2a, T_PS2b, T_PS2c, T_PS3,  T_PS,   H_PS};
const Region kRegion[] = {REGION_PT, REGION_PH, REGION_PS};

// Mostly where the states are, sometimes anywhere a double can be.
double argument(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return in.ConsumeFloatingPoint<double>();
    case 1: return in.ConsumeFloatingPointInRange(-1.0, 1.0);
    case 2: return in.ConsumeFloatingPointInRange(0.0, 120.0);
    default: return in.ConsumeFloatingPointInRange(-300.0, 5000.0);
    }
}

// The abort is what the fuzzer records as a crash, keeping the input; the message must go out
// before it.
void finite(double x, const char* what) {
    if (std::isfinite(x)) return;
    std::fprintf(stderr, "%s gave %g\n", what, x);
    std::abort();
}

// The iteration of T_PS2b may take its whole 100 000 steps on a state that
// is not in subregion 2b, which is its specified work, not a finding: it is
// called directly only where the unit's own test puts the state.
bool inSubregion2b(double p, double s) {
    RegionCode code = 0;
    std::string title;
    try {
        guarded([&] {
            REGION_PS(p, s, code, title);
            return 0;
        });
    } catch (const std::exception&) {
        return false;
    }
    return code == 22;
}

bool unitsOwn(const std::string& message) {
    for (const char* known : msg::kFailures)
        if (message.rfind(known, 0) == 0) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    ScopedWarningSink quiet([](const std::string&) {});
    const int family = in.ConsumeIntegralInRange(0, 5);
    const double a = argument(in), b = argument(in);
    if (!std::isfinite(a) || !std::isfinite(b)) return 0;
    try {
        switch (family) {
        case 0: {
            const auto f = kOne[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kOne) - 1)];
            finite(guarded([&] { return f(a); }), "a function of one argument");
            break;
        }
        case 1: {
            const auto f = kTwo[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kTwo) - 1)];
            if (f == T_PS2b && !inSubregion2b(a, b)) break;
            finite(guarded([&] { return f(a, b); }), "a function of two arguments");
            break;
        }
        case 2: {
            const auto f = kRegion[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kRegion) - 1)];
            guarded([&] {
                RegionCode code = 0;
                std::string title;
                f(a, b, code, title);
                return code;
            });
            break;
        }
        case 3: {
            const int branch = in.ConsumeIntegralInRange(0, 3);
            finite(guarded([&] { return H3_PT(a, b, branch); }), "H3_PT");
            finite(guarded([&] { return S3_PT(a, b, branch); }), "S3_PT");
            break;
        }
        case 4: {
            double v1 = 0, v2 = 0;
            guarded([&] {
                VKR_PT(a, b, v1, v2);
                return 0;
            });
            finite(v1, "VKR_PT V1");
            finite(v2, "VKR_PT V2");
            break;
        }
        default: {
            const int n = in.ConsumeIntegralInRange(-64, 64);
            finite(guarded([&] { return POWI(n, a); }), "POWI");
        }
        }
    } catch (const PropertyError& e) {
        if (!unitsOwn(e.what())) {
            std::fprintf(stderr, "not one of the unit's messages: %s\n", e.what());
            std::abort();
        }
    } catch (const ArithmeticError& e) {
        if (!unitsOwn(e.what())) {
            std::fprintf(stderr, "not one of the unit's messages: %s\n", e.what());
            std::abort();
        }
    }
    return 0;
}
