// The reference material of the main window: the theory document carried
// inside the program and the help window.
#pragma once

class QWidget;

namespace ui {

// Help button: writes the built-in theory document (resource "FILE1") byte
// for byte to "ТЕОРИЯ.pdf" in the results folder (resultsFolder()) and hands
// it to the desktop's PDF viewer without waiting. Only the program's own
// earlier copy of that name is replaced; a file of the student's keeps its
// name and the document takes the first free one, "ТЕОРИЯ (2).pdf", ….
// A file that cannot be written is reported in a message box naming it, and
// nothing is opened; a desktop without a PDF viewer is reported in a box
// naming the written file.
void openTheoryDocument(QWidget* parent);

// F1: the program's help window showing "TERBA_KPD.html" at the given topic
// (1 is the main window). One window is kept and brought to the front again.
void showHelp(QWidget* parent, int topic);

}  // namespace ui
