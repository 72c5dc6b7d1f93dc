// The default study of each scheme with its natural argument, as the window
// would run it after choosing the scheme.
#pragma once

#include "study/Study.h"

#include <string>

namespace bench {

struct StudyCase {
    const char* name;
    int scheme, argument;
    double freshSteam;
};

// Schemes 2 and 3 with superheated fresh steam. The Pq range of scheme 7 ends
// below its default P0 of 6 MPa, since a range reaching P0 is refused.
inline constexpr StudyCase kStudyCases[] = {
    {"scheme1", 1, 1, 1.0}, {"scheme2", 2, 4, 2.0}, {"scheme3", 3, 4, 2.0},
    {"scheme4", 4, 4, 1.0}, {"scheme5", 5, 4, 1.0}, {"scheme6", 6, 4, 1.0},
    {"scheme7", 7, 8, 1.0}, {"scheme8", 8, 4, 1.0}, {"scheme9", 9, 4, 1.0},
};

inline study::StudyInput studyInput(const StudyCase& c) {
    study::StudyInput in;
    in.selection.Scheme = c.scheme;
    in.selection.Argument = c.argument;
    in.selection.FreshSteam = c.freshSteam;
    if (c.scheme == 7) in.fields["PqMax"] = "5,9";
    return in;
}

}  // namespace bench
