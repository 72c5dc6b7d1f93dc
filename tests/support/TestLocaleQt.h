// The check of TestLocale.h for a test program with an application object:
// under Russian both the C library and QLocale::system() must see it, and
// under C the window must really write numbers with a full stop.
#pragma once

#include "TestLocale.h"

#include <QLocale>
#include <QRegularExpression>

#include <cstdio>

namespace testsupport {

// Call after the application object exists. False (with a line on standard
// error) when the process is not in the locale its environment asks for.
inline bool localeAsAsked() {
    const QChar point = QLocale::system().decimalPoint().at(0);
    if (environmentAsksForRussian()) {
        const std::string problem = russianLocaleProblem();
        if (!problem.empty() || point != QLatin1Char(',')) {
            std::fprintf(stderr, "not really in the Russian locale: %s\n",
                         problem.empty() ? "QLocale::system() has no decimal comma" : problem.c_str());
            return false;
        }
        return true;
    }
    if (point != QLatin1Char('.')) {
        std::fprintf(stderr, "expected the C locale, but QLocale::system() has '%s'\n",
                     QString(point).toUtf8().constData());
        return false;
    }
    return true;
}

// `text` with its commas as the system's decimal separator: the number
// texts of the tests are written the Russian way.
inline QString localNumber(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char(','), QLocale::system().decimalPoint());
    return out;
}

// A number text the window shows, as it reads under Russian: the expected
// texts of the window's tests are written that way. Under C a full stop
// between digits becomes the comma, and a comma between digits (which the
// window must not show there) becomes a mark that matches nothing.
inline QString inRussianWriting(const QString& shown) {
    if (QLocale::system().decimalPoint() == QLatin1String(",")) return shown;
    QString out = shown;
    out.replace(QRegularExpression(QStringLiteral("(\\d),(\\d)")), QStringLiteral("\\1<comma under C>\\2"));
    out.replace(QRegularExpression(QStringLiteral("(\\d)\\.(\\d)")), QStringLiteral("\\1,\\2"));
    return out;
}

}  // namespace testsupport
