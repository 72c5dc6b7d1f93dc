// The Excel button: the results of the last run as a new spreadsheet workbook.
#pragma once

#include "study/Study.h"

class QWidget;

namespace ui {

// Writes the results (variants 1..Nvar, labelled by the current argument and
// scheme codes) into a new workbook "Результаты расчета YYYY-MM-DD HH-MM-SS.xlsx"
// in the results folder (ResultsFolder.h: "TERBA" of the user's documents,
// or where it falls back to, which a message then names), with " (2)",
// " (3)", … added when the name is taken, and hands it to the desktop's
// default application, which then owns it. A workbook that cannot be
// written, or that no application opens, is reported in a message box
// naming the file. Nothing else is changed.
void exportResultsToSpreadsheet(QWidget* parent, const study::StudyResult& result, int Nvar,
                                int ArgumentKind, int SchemeKind);

}  // namespace ui
