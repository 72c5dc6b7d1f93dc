// Why a standard stream could not be read or written, in the user's words.
#pragma once

#include "export/SafeFile.h"

#include <cerrno>
#include <string>

namespace cli {

// The reason for an errno value of a failed read or write of a standard
// stream: the stream's own cases, then those of files, in Russian for the
// common ones.
inline std::string streamFailureReason(int err) {
    switch (err) {
    case EBADF: return "поток закрыт";
    case EPIPE: return "читающая программа завершилась";
    case EIO: return "ошибка ввода-вывода";
    case EISDIR: return "это папка, а не файл";
    default: return exportx::writeFailureReason(err);
    }
}

}  // namespace cli
