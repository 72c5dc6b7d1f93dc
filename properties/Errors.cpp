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
    // Invalid first: a nan produced by 0/0 raises it alone, while an overflow
    // that later meets an infinity minus an infinity raises both.
    if (std::fetestexcept(FE_INVALID)) throw ArithmeticError("Invalid floating point operation");
    if (std::fetestexcept(FE_DIVBYZERO)) throw ArithmeticError("Floating point division by zero");
    if (std::fetestexcept(FE_OVERFLOW)) throw ArithmeticError("Floating point overflow");
}

}  // namespace mirtel
