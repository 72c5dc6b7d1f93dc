// The floating-point guard natively: which fault it names, and that a kept
// stretch of foreign arithmetic neither adds faults nor hides earlier ones.
#include "Errors.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>

using namespace mirtel;

namespace {

// Volatile, so that the compiler cannot fold the faults away.
volatile double zero = 0.0, one = 1.0, big = DBL_MAX;

std::string faultOf(const std::function<void()>& f) {
    FloatingPointGuard guard;
    f();
    try {
        guard.check();
    } catch (const ArithmeticError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(FloatingPointGuard, NamesEachFault_InvalidBeforeTheOthers) {
    struct Case {
        const char* what;
        std::function<void()> f;
        const char* message;
    };
    const Case cases[] = {
        {"nothing", [] { volatile double r = one + one; (void)r; }, ""},
        {"0/0", [] { volatile double r = zero / zero; (void)r; }, "Invalid floating point operation"},
        {"1/0", [] { volatile double r = one / zero; (void)r; }, "Floating point division by zero"},
        {"max*2", [] { volatile double r = big * 2; (void)r; }, "Floating point overflow"},
        {"inf-inf after an overflow",
         [] { volatile double inf = big * 2; volatile double r = inf - inf; (void)r; },
         "Invalid floating point operation"},
    };
    for (const Case& c : cases) EXPECT_EQ(faultOf(c.f), c.message) << c.what;
}

TEST(FloatingPointGuard, KeptStretch_AddsNoFaultAndHidesNone) {
    EXPECT_EQ(faultOf([] {
                  const FloatingPointRecordKept kept;
                  volatile double r = zero / zero;
                  (void)r;
              }),
              "");
    EXPECT_EQ(faultOf([] {
                  volatile double r = one / zero;
                  (void)r;
                  const FloatingPointRecordKept kept;
                  FloatingPointGuard inner;  // clears the record inside the stretch
              }),
              "Floating point division by zero");
}
