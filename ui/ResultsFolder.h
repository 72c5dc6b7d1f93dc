// Where the program puts the files a student keeps: the workbooks of the
// Excel button, the reports of the Report button and, as the first folder
// its dialog offers, the saved charts.
#pragma once

#include <QString>

#include <functional>
#include <string>

namespace ui {

// The user's home: $HOME, or the system's record of the user without it.
QString homeFolder();

// "TERBA" in the user's documents folder: where the files usually go.
QString usualResultsFolder();

// The usual folder, made when missing; when that cannot be made or written,
// "terba" in $XDG_DATA_HOME (~/.local/share), then the home, then the folder
// for temporary files; empty when none is there.
QString resultsFolder();

// The sentence that tells where `writtenFile` went when that is not the
// usual folder; empty when it is.
QString elsewhereNotice(const QString& writtenFile);

// Gives the finished file `temporary` the first free one of the names
// folder/stem + suffix, folder/stem + " (2)" + suffix, " (3)", … and returns
// that path. The name is claimed by the file system itself (a rename that
// refuses to replace, or a hard link), so two programs saving at the same
// moment never take the same name and no file is ever replaced. On failure
// returns an empty text, puts the reason into `error` and leaves
// `temporary` where it is.
QString claimFreeName(const QString& temporary, const QString& folder, const QString& stem,
                      const QString& suffix, QString* error);

// Writes the whole of `write`'s file at the draft path it is given; throws
// an exception whose text is the user's line when it cannot.
using DraftWriter = std::function<void(const std::string& draft)>;

// A new file stem + suffix (or " (2)", " (3)", … when taken) in
// resultsFolder(): `write` writes the file at a draft name of that folder
// (through the safe writer, which names it only when whole), which then
// takes the first free name, so a failure leaves no file and no file is
// ever replaced. Returns the path; on failure an empty text, with the
// user's line (Не удалось записать файл "<имя>": <причина>) in `failure`.
QString writeNewResultFile(const QString& stem, const QString& suffix, const DraftWriter& write,
                           QString* failure);

}  // namespace ui
