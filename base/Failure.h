// The program's own failures, told apart from faults of the program itself.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace terba {

// A failure the program expects and words for its user: a property outside
// its range, a text that is not a number, a question file that cannot be
// read, a workbook that cannot be written, a console call used wrongly.
// what() is the exact message shown.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kInternalError = "внутренняя ошибка программы";

// The text shown for an exception: a Failure's own message; anything else
// (std::logic_error and the like) is a fault of the program and is shown as
// one, with its details, so that it is never taken for an input error.
inline std::string failureText(const std::exception& e) {
    if (dynamic_cast<const Failure*>(&e)) return e.what();
    return std::string(kInternalError) + ": " + e.what();
}

// The text of the exception being handled, for a handler of anything thrown
// (catch (...)): failureText of a std::exception, the internal error alone of
// whatever else was thrown, which carries no words of its own.
inline std::string currentFailureText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return failureText(e);
    } catch (...) {
        return kInternalError;
    }
}

}  // namespace terba
