// Small helpers shared by the tests of the forward property functions.
#pragma once

#include "properties/Mirtel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace forward_test {

// Runs f and passes when it fails with exactly `message`.
template <class F>
::testing::AssertionResult fails_with(F&& f, const std::string& message) {
    try {
        f();
    } catch (const mirtel::PropertyError& e) {
        if (e.what() == message) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "failed with \"" << e.what() << "\" instead of \"" << message << "\"";
    }
    return ::testing::AssertionFailure() << "did not fail; expected \"" << message << "\"";
}

// The next double above and below x.
inline double above(double x) { return std::nextafter(x, INFINITY); }
inline double below(double x) { return std::nextafter(x, -INFINITY); }

inline const std::string range_message = "ЗАДАННЫЕ P И T ЗА ПРЕДЕЛАМИ ДОПУСТИМЫХ ЗНАЧЕНИЙ:";

}  // namespace forward_test
