/*
 * Takes the system locale's separator from Qt, keeping Qt types out of the header.
 */
#include "LocaleSeparator.h"

#include <QLocale>
#include <QString>

namespace cli {

std::string localeDecimalSeparator() {
    return QLocale::system().decimalPoint().toStdString();
}

}  // namespace cli
