// The theory document's exergy analysis of the worked example's variant:
// the program's own analysis of the first variant of the start-up study at
// t0 = 20 °C, with the condenser's exergy checked by hand.
#pragma once

#include <QString>

#include <map>

namespace theory {

// The numbers the text shows as {{num:ID}} (IDs starting with "ex"),
// written with the decimal comma. The build stops when the condenser's
// exergy parts from Q·(1 − T0/Tк) or the balance does not close.
std::map<QString, QString> exergyExample();

}  // namespace theory
