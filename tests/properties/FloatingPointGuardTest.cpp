// The floating-point guard natively: a kept stretch of foreign arithmetic
// neither adds faults nor hides earlier ones.
#include "properties/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace mirtel;

namespace {

// Volatile, so that the compiler cannot fold the faults away.
volatile double zero = 0.0, one = 1.0;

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
