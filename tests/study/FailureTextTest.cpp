// What the user is shown for an exception: a failure's own message, and any
// other exception, whatever was thrown, as a fault of the program.
#include "base/Failure.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

std::string shownFor(const std::function<void()>& thrower) {
    try {
        thrower();
    } catch (...) {
        return terba::currentFailureText();
    }
    return "nothing thrown";
}

TEST(FailureText, EveryExceptionIsToldAsAFailureOrAsAFault) {
    const struct {
        const char* what;
        std::function<void()> thrower;
        std::string shown;
    } cases[] = {
        {"a failure", [] { throw terba::Failure("  Ошибка в поле Nвар"); }, "  Ошибка в поле Nвар"},
        {"a logic error", [] { throw std::out_of_range("vector"); }, "внутренняя ошибка программы: vector"},
        {"no std::exception", [] { throw 42; }, "внутренняя ошибка программы"},
    };
    for (const auto& c : cases) EXPECT_EQ(shownFor(c.thrower), c.shown) << c.what;
}

}  // namespace
