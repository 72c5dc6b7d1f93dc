// An individual assignment of the lab work and its code.
//
// The code is what a teacher hands to a student: a few groups of Crockford
// base-32 characters with a check character at the end, holding every input
// of the assignment itself (scheme, fresh steam, argument and its range, the
// fixed fields the scheme uses, the variant count and the two switches), so
// that no file or server is needed to open it. Values are kept on the grid a
// teacher writes them on (a fixed number of decimals per field), which keeps
// the code short; a value off its grid cannot be written into a code.
#pragma once

#include "Fields.h"
#include "Study.h"
#include "base/Failure.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace study {

// A code that cannot be read (a mistyped character, a foreign character, a
// code cut short) or an assignment that cannot be written into one.
class AssignmentError : public terba::Failure {
public:
    using terba::Failure::Failure;
};

struct Assignment {
    int Scheme = 1;          // SchemeKind 1..9
    int Argument = 1;        // ArgumentKind 1..8
    int FreshSteam = 1;      // 1 dry saturated, 2 superheated
    bool PumpWork = true;    // pump work taken into account
    bool Wetness = true;     // wetness losses taken into account
    int Nvar = 15;
    // The texts of the fields the assignment holds (assignmentFields), as a
    // teacher writes them: "0,85", "6". Fields left out keep their defaults.
    std::map<Field, std::string> values;

    bool operator==(const Assignment&) const = default;
};

// The fields an assignment of this scheme, argument and fresh steam holds:
// the argument's min and max, then every fixed field the scheme's calculator
// takes except the argument's own, in the window's order.
std::vector<Field> assignmentFields(int scheme, int argument, int freshSteam);

// The grid of a field in an assignment: decimals after the separator and
// the largest value.
struct FieldGrid {
    int decimals;
    long long maxUnits;  // the largest value in units of 10^-decimals
};
FieldGrid assignmentGrid(Field f);

// The text of a value on its field's grid as a teacher writes it: a comma,
// no trailing zeros ("0,85", "6", "0,0035"). Throws AssignmentError for a
// text that is not a plain non-negative number on the grid.
std::string gridText(Field f, const std::string& text);

// The code, in groups of four joined by '-'. Throws AssignmentError for an
// assignment the window cannot select or a value off its grid; a field the
// assignment should hold and lacks is written as its default.
std::string encodeAssignment(const Assignment& a);

// The assignment of a code. Case, blanks and '-' do not matter, and O, I, L
// read as 0, 1, 1. Throws AssignmentError with a Russian message for a code
// that fails its check character or cannot be read.
Assignment decodeAssignment(std::string_view code);

// The study the assignment describes: the defaults with its values.
StudyInput assignmentStudy(const Assignment& a);

// The assignment as the student reads it, one statement per line: scheme,
// fresh steam, argument and range, every fixed field with its unit, the
// switches and the variant count.
std::vector<std::string> assignmentLines(const Assignment& a);

// The inputs as data, one "name=text" pair per line in a fixed order
// (scheme, argument, fresh-steam, pump-work, wetness, Nvar, then the
// fields by their short names).
std::string assignmentData(const Assignment& a);

// The inputs of any study as data, for a report to carry: the selection and
// the switches, then every field's text by its short name, one "name=text"
// a line. studyFromData reads it back; a line it does not know is left out.
std::string studyData(const StudyInput& input);
StudyInput studyFromData(std::string_view data);

// The name of the copy of its inputs that a report carries as an
// attachment: for every study in turn a "study=N" line, an
// "assignment=CODE" line (empty for a study of the student's own), then its
// studyData.
inline constexpr const char* kReportInputsFile = "terba-inputs.txt";

struct ReportedStudy {
    int number = 0;          // from 1, in the report's order
    std::string assignment;  // the code it was opened from; empty: none
    StudyInput input;
};
std::string reportInputsData(const std::vector<ReportedStudy>& studies);
std::vector<ReportedStudy> readReportInputs(std::string_view data);

}  // namespace study
