// Where the program puts the files a student keeps: the workbooks of the
// Excel button and, as the first folder its dialog offers, the saved charts.
#pragma once

#include <QString>

namespace ui {

// "TERBA" in the user's documents folder, made when missing; the folder for
// temporary files when that cannot be made or written; empty when neither
// is there.
QString resultsFolder();

// Gives the finished file `temporary` the first free one of the names
// folder/stem + suffix, folder/stem + " (2)" + suffix, " (3)", … and returns
// that path. The name is claimed by the file system itself (a rename that
// refuses to replace, or a hard link), so two programs saving at the same
// moment never take the same name and no file is ever replaced. On failure
// returns an empty text, puts the reason into `error` and leaves
// `temporary` where it is.
QString claimFreeName(const QString& temporary, const QString& folder, const QString& stem,
                      const QString& suffix, QString* error);

}  // namespace ui
