// What the toolkit says on standard error. The programs keep it quiet in
// normal use: notes about the session that a student cannot act on are
// dropped, and a window program that finds no display says so in one line.
#pragma once

namespace ui {

// Installs the filter before the application object is made; it passes on
// everything it does not know. `noDisplayLine` (for the window program) is
// printed instead of the toolkit's report when no display can be opened,
// after which the program exits with status 1; nullptr leaves that report
// as it is.
void quietToolkitMessages(const char* noDisplayLine = nullptr);

}  // namespace ui
