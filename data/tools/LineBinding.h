// Where a line of the theory document may end: a value is never parted from
// its unit, a range from its second end, a number from the word "процент…"
// or "пункт…" it counts, nor a quotient such as Wн/ηн at its slash.
#pragma once

#include <QString>

namespace theory {

// The source with a value and its unit, "рис." and its number, both sides of
// " = " and " ≈ ", a number and "процентного пункта" bound by non-breaking
// spaces, the dash of a numeric range ("0,1–2") written so that it keeps to
// its digits and a slash glued to what follows, so that no line break parts
// them. The
// captions of the markers {{…}}, drawn as plain text, keep their slashes.
QString bindValuesToUnits(const QString& html);

// Whether a line that starts at `at` of the laid-out `text` parts one of the
// pairs above.
bool partsBoundPair(const QString& text, int at);

}  // namespace theory
