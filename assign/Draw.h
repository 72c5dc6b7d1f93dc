// Drawing the assignments of a group: each student a scheme, an argument and
// values of their own, from the working ranges of the theory document's
// table of ranges, rounded as a teacher writes them, each one run before it
// is handed out.
#pragma once

#include "study/Assignment.h"

#include <cstdint>
#include <set>
#include <vector>

namespace assign {

struct DrawOptions {
    std::uint64_t seed = 1;
    std::set<int> schemes{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::set<int> arguments{1, 2, 3, 4, 5, 6, 7, 8};
};

// `count` assignments, no two with the same scheme, argument and fixed
// values, each computing all its variants without a message, warning or
// rejection. The same options give the same assignments on every machine.
// Throws terba::Failure when the schemes and arguments allowed leave no
// assignment, or too few distinct ones for the group.
std::vector<study::Assignment> drawAssignments(int count, const DrawOptions& options);

// "1-9", "4,6,8", "2-4,7" as a set of codes lo..hi; throws terba::Failure.
std::set<int> readCodeList(const std::string& text, int lo, int hi, const std::string& what);

}  // namespace assign
