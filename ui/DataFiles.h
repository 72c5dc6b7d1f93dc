// Where the program finds the files delivered with it.
#pragma once

#include <QString>

namespace ui {

// The folder an administrator fills with a site's own question bank and,
// if wanted, scheme pictures ("DopFile/TestVopr.txt", "Ris_SXEM/Sx1B.bmp"):
// /etc/terba, or the folder named by the environment variable
// TERBA_SITE_DIR when it is set.
QString siteDataFolder();

// The path of a delivered file given by its relative name
// ("Ris_SXEM/Sx1B.bmp"). An installed program (one with a share/terba
// folder beside its bin folder) reads from the site folder, for the
// question bank and the pictures, and from that share folder, never from
// the working folder. A program that is not installed (in the build tree,
// or a test program) reads from the working folder, then from its own
// folder, where the build stages the data. Returns the relative name when
// none has the file, so a message can name it.
QString findDataFile(const QString& relativePath);

}  // namespace ui
