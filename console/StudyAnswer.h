// The answer of one study, as every front end gives it: terba-cli's
// `study --format json` and the web module's study call run the study
// through here and build the same tree of values, which each writes in its
// own way (answerText for the console, the JSON library's writer for the
// module).
#pragma once

#include "cycles/Tabl1.h"
#include "study/EnergyBalance.h"
#include "study/Exergy.h"
#include "study/Study.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace answer {

using Json = nlohmann::ordered_json;

// A text a run said, with the variant being computed when it was said
// (0: before the first, as the range check's warnings).
struct Said {
    std::string text;
    int variant = 0;
};

// One run of a study and what it told on the way.
struct StudyRun {
    study::StudyInput input;
    std::string separator;
    study::StudyResult result;  // outputs "not computed" where no variant reached them
    study::StudyOutcome outcome;
    int nvar = 0;               // as the run read it; 0 before it did
    bool inputsWritten = false;
    bool finished = false;
    std::vector<Said> messages;  // calculator messages, in order
    std::vector<Said> warnings;  // property warnings, in order
    std::optional<std::string> error;  // a text that is no number, a property failure
};

// Who hears the texts as they come (the console's text and csv formats
// show them on the error stream at once); either may be empty.
struct Listener {
    std::function<void(const std::string&)> message, warning;
};

// Runs the study with the decimal separator `separator` ("," or "."): a
// failure of the run is kept as its error, never thrown.
StudyRun runStudy(const study::StudyInput& input, const std::string& separator,
                  const Listener& listener = {});

// What is asked beside the table.
struct Asked {
    std::optional<int> points;  // the variant whose state points are shown
    bool balance = false;       // its energy balance (needs points)
    bool exergy = false;        // its exergy analysis (needs points)
    double ambient = study::kDefaultAmbient;  // T0 of the analysis, °C
    // What the page's module adds for its windows: the variant of each
    // message and warning ("messageVariants", "warningVariants"), the
    // watched calculator's own result ("variant" after "points") and the
    // rows of the cycle window's tables in each pass ("rows").
    bool textVariants = false;
    bool windowTables = false;
};

// The watched variant of a finished run: its state points, what its
// calculator delivered, and its balance and analysis when asked for.
struct Watched {
    int variant = 0;
    tabl1::StatePointLog log;
    tabl1::CycleResult result;
    std::optional<study::EnergyBalance> balance;
    std::optional<study::ExergyAnalysis> exergy;
};

// The asked variant of a run that finished without an error, computed once
// more (its warnings, said by the run already, are not heard again). A
// failure of that computation or of the analysis becomes the run's error:
// without points nothing is watched, without the analysis the points and
// the balance stay. The variant must be one of the run's (1..nvar).
std::optional<Watched> watchVariant(StudyRun& run, const Asked& asked);

// The answer: "rejection", "error", "messages", "warnings", then
// "messageVariants" and "warningVariants" when asked, "series" (null before
// the inputs were written), "cells" (the table's rows 1..nvar without the
// variant number; the results empty unless the run finished), and with
// points "points" (null unless watched), "variant" for the windows,
// "balance" and "exergy" when asked.
Json studyAnswer(const StudyRun& run, const Asked& asked, const Watched* watched);

}  // namespace answer
