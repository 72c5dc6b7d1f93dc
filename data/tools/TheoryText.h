// The text of the theory document: its HTML source turned into a laid-out
// document with figures, tables, fractions and contents in place.
//
// Markers the source may hold, each as the whole of a paragraph unless said:
//   {{scheme:N|caption}}   the drawing of scheme N
//   {{chart:ID|caption}}   a chart computed by the study run
//   {{cycle:ID|caption}}   one variant's cycle on T-s and h-s diagrams
//   {{table:ID|caption}}   a table computed by the study run
//   {{toc}}                the contents: every chapter heading with its page
//   {{frac:NUM||DEN}}      inside a formula: NUM over DEN (rich text)
//   {{num:ID}}             inside text: a number of the worked example
#pragma once

#include "LineBinding.h"

#include <QString>

class QTextDocument;

namespace theory {

class Figures;
class Fractions;

// Sets `html` as the content of `doc` and replaces every marker.
void buildText(QTextDocument& doc, const QString& html, Figures& figures, Fractions& fractions);

}  // namespace theory
