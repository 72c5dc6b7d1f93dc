// The worked example of the theory document: the first variant of the
// window's start-up study computed by hand from the property tables, with the
// digits a hand calculation keeps, and one separator example.
#pragma once

#include <QString>

#include <map>

namespace theory {

// The numbers the text shows as {{num:ID}}, written with the decimal comma.
// The build stops when a hand result parts from the program's own result by
// more than the rounding of the hand calculation explains.
std::map<QString, QString> workedExample();

}  // namespace theory
