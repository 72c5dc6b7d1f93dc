// PDF documents that are the same bytes for the same content: the writer
// stamps the time of writing and a random document id, which a handout set
// drawn with one seed must not carry.
#pragma once

#include <QByteArray>

namespace assign {

// The XMP packet to hand to the writer in place of its own, with fixed
// dates.
QByteArray fixedXmp(const QString& title);

// `pdf` with its creation date and document id replaced by fixed ones of
// the same length, so that no offset of the file moves.
QByteArray withFixedStamps(QByteArray pdf);

}  // namespace assign
