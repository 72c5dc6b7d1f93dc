// What the help (and so the manual pages) says about each property function
// and each field of a study: the meaning, the arguments and the units.
#pragma once

#include "study/Fields.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace cli {

// The meaning of a property function with its arguments' and its answer's
// units ("saturation temperature at pressure p (MPa), °C"); empty for a
// name that is not one.
std::string_view propMeaning(std::string_view function);

// The meaning of a field with its unit, as the field catalogue gives it
// ("fresh-steam pressure, MPa"; a range field "lowest P0 of the sweep when
// P0 is the argument, MPa").
std::string fieldMeaning(study::Field f);

// The arguments by code as the help names them: "1 Po, 2 To, 3 Pk, …".
std::string argumentList();

// The entries "  --NAME=DEFAULT  meaning, unit" of every field, in the
// window's order, under the heading "Fields:".
void fieldsUsage(std::FILE* to);

}  // namespace cli
