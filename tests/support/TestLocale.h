// The tests run under the C locale and under the Russian one our users run.
// A run that asks for Russian checks that it really got it: a locale that
// is not installed falls back to C without a word, and the test would then
// prove nothing about the Russian desktop.
#pragma once

#include <cstdlib>
#include <cstring>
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

// A test program started with --locale=ru or --locale=C takes that locale
// through its environment (the Russian one from the build's folder) before
// anything reads it; the argument is removed.
inline void takeLocaleArgument(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const bool ru = std::strcmp(argv[i], "--locale=ru") == 0;
        if (!ru && std::strcmp(argv[i], "--locale=C") != 0) continue;
        const char* name = ru ? "ru_RU.UTF-8" : "C";
#ifdef TERBA_RU_LOCPATH
        if (ru) ::setenv("LOCPATH", TERBA_RU_LOCPATH, 1);
#endif
        ::unsetenv("LANGUAGE");
        ::unsetenv("LC_NUMERIC");
        ::setenv("LANG", name, 1);
        ::setenv("LC_ALL", name, 1);
        for (int k = i; k + 1 < argc; ++k) argv[k] = argv[k + 1];
        argv[--argc] = nullptr;
        return;
    }
}

}  // namespace testsupport
