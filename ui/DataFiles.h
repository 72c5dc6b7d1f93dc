// Where the program finds the files delivered beside it.
#pragma once

#include <QString>

namespace ui {

// The path of a delivered file given relative to the working directory
// ("Ris_SXEM/Sx1B.bmp"): the working directory first, then the folder of the
// executable, then the installed share folder. Returns the working-directory
// path when none has the file, so a message can name it.
QString findDataFile(const QString& relativePath);

}  // namespace ui
