// Where the program puts the files a student keeps: the workbooks of the
// Excel button, the reports of the Report button and, as the first folder
// its dialog offers, the saved charts.
#pragma once

#include <QString>

#include <functional>
#include <string>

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

// Writes the whole of `write`'s file at the draft path it is given; throws
// an exception whose text is the user's line when it cannot.
using DraftWriter = std::function<void(const std::string& draft)>;

// A new file stem + suffix (or " (2)", " (3)", … when taken) in
// resultsFolder(): `write` fills a hidden draft of that folder, which only
// then takes the first free name, so a failure leaves no file and no file
// is ever replaced. Returns the path; on failure an empty text, with the
// user's line (Не удалось записать файл "<имя>": <причина>) in `failure`.
QString writeNewResultFile(const QString& stem, const QString& suffix, const DraftWriter& write,
                           QString* failure);

}  // namespace ui
