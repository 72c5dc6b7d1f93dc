#include "Errors.h"
#include "PropertyMessages.h"

#include <cfenv>
#include <cmath>
#include <cstring>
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

// The one platform switch of the floating-point guard.
#if defined(__wasm__)

namespace {

// What the values noted since the last guard was made have shown.
enum Fault : unsigned long { kNone = 0, kInvalid = 1, kOverflow = 2 };
unsigned long recorded = kNone;

}  // namespace

FloatingPointGuard::FloatingPointGuard() { recorded = kNone; }

// In the order of the native flags: an infinity is what a division by zero
// or an overflow leaves, and it often makes the nan of a later operation.
void FloatingPointGuard::check() const {
    if (recorded & kOverflow) throw ArithmeticError(msg::kOverflow);
    if (recorded & kInvalid) throw ArithmeticError(msg::kInvalidOperation);
}

void noteResult(double value) {
    if (std::isnan(value)) recorded |= kInvalid;
    else if (std::isinf(value)) recorded |= kOverflow;
}

FloatingPointRecordKept::FloatingPointRecordKept() : saved_(recorded) {}

FloatingPointRecordKept::~FloatingPointRecordKept() { recorded = saved_; }

#else

FloatingPointGuard::FloatingPointGuard() {
    std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

void FloatingPointGuard::check() const {
    // A trapping unit stops at the first fault, so name that one: a division
    // by zero or an overflow gives an infinity, which often makes a later
    // invalid operation, while an invalid result is a nan that raises nothing
    // after it.
    if (std::fetestexcept(FE_DIVBYZERO)) throw ArithmeticError(msg::kDivisionByZero);
    if (std::fetestexcept(FE_OVERFLOW)) throw ArithmeticError(msg::kOverflow);
    if (std::fetestexcept(FE_INVALID)) throw ArithmeticError(msg::kInvalidOperation);
}

void noteResult(double) {}

static_assert(sizeof(std::fexcept_t) <= sizeof(unsigned long));

FloatingPointRecordKept::FloatingPointRecordKept() : saved_(0) {
    std::fexcept_t flags;
    std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
    std::memcpy(&saved_, &flags, sizeof flags);
}

FloatingPointRecordKept::~FloatingPointRecordKept() {
    std::fexcept_t flags;
    std::memcpy(&flags, &saved_, sizeof flags);
    std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
}

#endif

}  // namespace mirtel
