#include "Errors.h"

#include <cfenv>
#include <cstdio>
#include <utility>

namespace mirtel {

namespace {

void writeToStdout(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

WarningSink& currentSink() {
    static WarningSink sink = writeToStdout;
    return sink;
}

}  // namespace

void HALT_MSG(const std::string& text) { throw PropertyError(text); }

void WARN_MSG(const std::string& text) {
    if (auto& sink = currentSink()) sink(text);
}

WarningSink setWarningSink(WarningSink sink) {
    return std::exchange(currentSink(), std::move(sink));
}

ScopedWarningSink::ScopedWarningSink(WarningSink sink)
    : previous_(setWarningSink(std::move(sink))) {}

ScopedWarningSink::~ScopedWarningSink() { setWarningSink(std::move(previous_)); }

FloatingPointGuard::FloatingPointGuard() {
    std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

void FloatingPointGuard::check() const {
    // A trapping unit stops at the first fault, so name that one: a division
    // by zero or an overflow gives an infinity, which often makes a later
    // invalid operation, while an invalid result is a nan that raises nothing
    // after it.
    if (std::fetestexcept(FE_DIVBYZERO)) throw ArithmeticError("Floating point division by zero");
    if (std::fetestexcept(FE_OVERFLOW)) throw ArithmeticError("Floating point overflow");
    if (std::fetestexcept(FE_INVALID)) throw ArithmeticError("Invalid floating point operation");
}

}  // namespace mirtel
