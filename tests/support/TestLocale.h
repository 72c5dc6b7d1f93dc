// The tests run under the C locale and under the Russian one our users run.
// A run that asks for Russian checks that it really got it: a locale that
// is not installed falls back to C without a word, and the test would then
// prove nothing about the Russian desktop.
#pragma once

#include <cstdlib>
#include <string>

#include <langinfo.h>
#include <locale.h>

namespace testsupport {

// True when LC_ALL, LC_NUMERIC or LANG (the first one set) names ru_RU.
inline bool environmentAsksForRussian() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return std::string(value).rfind("ru_RU", 0) == 0;
    }
    return false;
}

// Empty when the C library loads the environment's locale and it writes
// numbers with a decimal comma; otherwise what is wrong.
inline std::string russianLocaleProblem() {
    locale_t loc = ::newlocale(LC_ALL_MASK, "", nullptr);
    if (loc == nullptr) return "the C library cannot load the locale the environment names (LOCPATH?)";
    const std::string radix = ::nl_langinfo_l(RADIXCHAR, loc);
    const std::string codeset = ::nl_langinfo_l(CODESET, loc);
    ::freelocale(loc);
    if (radix != ",") return "the environment's locale writes numbers with '" + radix + "'";
    if (codeset != "UTF-8") return "the environment's locale is in " + codeset + ", not UTF-8";
    return {};
}

}  // namespace testsupport
