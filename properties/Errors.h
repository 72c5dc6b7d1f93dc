// How the property unit fails and warns.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace mirtel {

// A property function called outside its range; what() is the unit's message.
class PropertyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An invalid operation, a division by zero or an overflow met during a
// guarded evaluation.
class ArithmeticError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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

// Clears the floating-point exception flags when made; check() throws
// ArithmeticError if an invalid operation, a division by zero or an overflow
// happened since. Wrap one top-level evaluation (a property call, a variant).
class FloatingPointGuard {
public:
    FloatingPointGuard();
    void check() const;
};

// Runs f under a FloatingPointGuard and returns its result.
template <class F>
auto guarded(F&& f) {
    FloatingPointGuard guard;
    auto result = f();
    guard.check();
    return result;
}

}  // namespace mirtel
