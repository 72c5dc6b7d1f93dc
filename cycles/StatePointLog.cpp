/*
 * Files each state point under its pass, in arrival order.
 */
#include "Tabl1.h"

namespace tabl1 {

void StatePointLog::point(PassKind pass, const StatePoint& p) {
    (pass == PassKind::Thermal ? thermal : internal).push_back(p);
}

}  // namespace tabl1
