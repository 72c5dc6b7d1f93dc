// Prints the decimal separator of the environment's locale twice: as
// terba-cli finds it through the C library, and as the toolkit's
// QLocale::system() gives it. The two must agree for every locale the
// program's users run; test_console_loading.py starts this under each.
#include "LocaleSeparator.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    std::printf("c %s\nqt %s\n", cli::localeDecimalSeparator().c_str(),
                QLocale::system().decimalPoint().toUtf8().constData());
    return 0;
}
