// The study options of the command line, read alike by `terba-cli study` and
// `terba-report`: the scheme, the argument, the fresh steam, the two switches
// and every field by its name (--FIELD=TEXT).
#pragma once

#include "UsageError.h"

#include "study/Study.h"

#include <functional>
#include <string>
#include <vector>

namespace cli {

// What a program takes beside the study options. Each hook answers whether
// it took what it was given; what no hook takes is a UsageError.
struct ExtraOptions {
    // A word that is not an option.
    std::function<bool(const std::string& word)> word;
    // An option written without a value, such as --balance; asked before the
    // next word is taken as a value.
    std::function<bool(const std::string& name)> flag;
    // An option and its value; `option` is the word as written, for messages.
    std::function<bool(const std::string& option, const std::string& name,
                       const std::string& value)>
        valued;
};

// The study the options describe, the defaults where they say nothing.
// Options take their value as the next word or after '=', fields only after
// '='. --assignment CODE takes the whole study from an assignment's code, and
// then no other study option is taken. Throws UsageError.
// `assignment`, when given, receives the code of --assignment (as written),
// and stays empty without one.
study::StudyInput readStudyOptions(const std::vector<std::string>& args,
                                   const ExtraOptions& extra = {},
                                   std::string* assignment = nullptr);

// The text of an option taken as a whole number from lo to hi, or a
// UsageError naming the option.
int wholeIn(const std::string& option, const std::string& text, int lo, int hi);

}  // namespace cli
