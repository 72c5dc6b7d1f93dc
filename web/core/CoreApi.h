// The computational core behind one door: each call takes a request as a JSON
// text and gives back a JSON text. Nothing is thrown out of a call: a failure
// of the call itself comes back as {"failure": "<the exact message>"}, and the
// failures of a study (a rejection, a text that is not a number, a property
// out of range, a floating-point fault) are part of the study's answer, as
// the console tool gives them.
#pragma once

#include <string>

namespace webcore {

// Calls: "study", "selection", "export", "curves", "quiz", "report",
// "assignment". An unknown name
// is a failure.
std::string call(const std::string& name, const std::string& request);

}  // namespace webcore
