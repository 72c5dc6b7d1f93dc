/*
 * Runs one assignment's study and gathers messages, warnings, a rejection and a failure into one
 * list of notes, so that an empty list means a complete, silent run. The best variant is then
 * picked from the stored results.
 */
#include "AssignmentRun.h"

#include "properties/Errors.h"

namespace assign {

namespace {

struct Notes : study::StudyObserver {
    std::vector<std::string>* notes = nullptr;
    void calculatorMessage(const std::string& text) override { notes->push_back(text); }
};

}  // namespace

AssignmentRun runAssignment(const study::Assignment& a) {
    AssignmentRun run;
    // Emptied first, so that a value the study never reaches reads as missing.
    for (auto* s : {&run.result.KPDt, &run.result.KPDi, &run.result.YkVD, &run.result.YkSD,
                    &run.result.YkND, &run.result.KPDtR})
        s->fill(std::nullopt);
    Notes observer;
    observer.notes = &run.notes;
    const mirtel::ScopedWarningSink sink([&](const std::string& w) { run.notes.push_back(w); });
    try {
        const study::StudyOutcome outcome =
            study::runStudy(study::assignmentStudy(a), ",", run.result, observer);
        run.request = outcome.request;
        if (outcome.rejection) run.notes.push_back(outcome.rejection->message);
    } catch (const terba::Failure& e) {
        run.notes.push_back(e.what());
        return run;
    }
    // Looks for gaps only while nothing has been noted, so it adds at most one note.
    for (int v = 1; v <= a.Nvar && run.notes.empty(); ++v)
        if (!run.result.KPDt[v] || !run.result.KPDi[v])
            run.notes.push_back("вариант " + std::to_string(v) + " не рассчитан");
    return run;
}

int bestVariant(const AssignmentRun& run) {
    int best = 1;
    // The strict comparison keeps the first of equals: 0.41, 0.43, 0.43 gives 2. A missing value
    // counts as 0.
    for (int v = 2; v <= run.request.Nvar; ++v)
        if (run.result.KPDt[v].value_or(0) > run.result.KPDt[best].value_or(0)) best = v;
    return best;
}

}  // namespace assign
