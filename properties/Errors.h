// How the property unit fails and warns.
#pragma once

#include "base/Failure.h"

#include <functional>
#include <optional>
#include <string>
#include <type_traits>

namespace mirtel {

// A property function called outside its range; what() is the unit's message.
class PropertyError : public terba::Failure {
public:
    using terba::Failure::Failure;
};

// An invalid operation, a division by zero or an overflow met during a
// guarded evaluation.
class ArithmeticError : public terba::Failure {
public:
    using terba::Failure::Failure;
};

// The unit's one failure path: throws PropertyError(text), never returns.
[[noreturn]] void HALT_MSG(const std::string& text);

// The unit's one warning (T_PS on the saturation line) goes to this sink and
// the computation goes on. The default sink writes the line to stdout.
using WarningSink = std::function<void(const std::string&)>;
void WARN_MSG(const std::string& text);
WarningSink setWarningSink(WarningSink sink);  // returns the previous sink

// Sends warnings to `sink` for as long as it lives, then restores the old sink.
class ScopedWarningSink {
public:
    explicit ScopedWarningSink(WarningSink sink);
    ~ScopedWarningSink();
    ScopedWarningSink(const ScopedWarningSink&) = delete;
    ScopedWarningSink& operator=(const ScopedWarningSink&) = delete;

private:
    WarningSink previous_;
};

// Clears the record of floating-point faults when made; check() throws
// ArithmeticError if an invalid operation, a division by zero or an overflow
// happened since. Wrap one top-level evaluation (a property call, a variant).
//
// Natively the record is the processor's exception flags. WebAssembly has no
// such flags, so there the guard judges what the computation produced: every
// value handed to noteResult (each value a property function hands back, each
// result a study stores) that is a nan names an invalid operation, one that
// is infinite an overflow. A division by zero is then named an overflow, an
// infinity that turns into a nan before it is noted is named an invalid
// operation, and a nan or infinity that is never noted (one that only meets
// a comparison, say) goes unnoticed.
class FloatingPointGuard {
public:
    FloatingPointGuard();
    void check() const;
};

// A produced value, for the record of a guard where no flags exist; natively
// it does nothing, the flags having seen the operation already.
void noteResult(double value);
inline void noteResult(const std::optional<double>& value) {
    if (value) noteResult(*value);
}

// Keeps the record of faults as it was across a stretch of arithmetic that
// is not the guarded computation's own (a window's message hook, the extra
// states derived for an observer).
class FloatingPointRecordKept {
public:
    FloatingPointRecordKept();
    ~FloatingPointRecordKept();
    FloatingPointRecordKept(const FloatingPointRecordKept&) = delete;
    FloatingPointRecordKept& operator=(const FloatingPointRecordKept&) = delete;

private:
    unsigned long saved_;
};

// Runs f under a FloatingPointGuard and returns its result.
template <class F>
auto guarded(F&& f) {
    FloatingPointGuard guard;
    auto result = f();
    if constexpr (std::is_same_v<decltype(result), double>) noteResult(result);
    guard.check();
    return result;
}

}  // namespace mirtel
