/*
 * Runs a study, records what it says on the way, and turns the record into an ordered JSON tree.
 * runStudy fills a StudyRun through an observer and a warning sink, watchVariant computes one
 * variant again to get its state points, and studyAnswer only reads what the two left behind. They
 * must be called in that order, because watchVariant can still set the run's error, which
 * studyAnswer writes out. The flags inputsWritten and finished, with nvar, decide how much of the
 * result is shown.
 */
#include "StudyAnswer.h"

#include "base/Failure.h"
#include "properties/Errors.h"
#include "study/BalanceTable.h"
#include "study/ExergyTable.h"

#include <type_traits>
#include <utility>

namespace answer {

namespace {

// The moments of the run that the answer tells of; each text gets the
// variant the run announced last.
struct Recorder : study::StudyObserver {
    // Both references are borrowed, so the run and the listener must outlive the recorder.
    StudyRun& run;
    const Listener& listener;
    // Stays 0 until the first variant starts. The warning sink in runStudy reads it too, so
    // messages and warnings are numbered alike.
    int variant = 0;
    Recorder(StudyRun& r, const Listener& l) : run(r), listener(l) {}
    void selectEfficiencyColumns(int n) override { run.nvar = n; }
    void inputsReady(const study::StudyResult&, int) override { run.inputsWritten = true; }
    void variantStarted(int v) override { variant = v; }
    void calculatorMessage(const std::string& text) override {
        // Stored before the listener is called, so the answer holds the text whether or not anyone
        // listens.
        run.messages.push_back({text, variant});
        // Calling an empty std::function throws, hence the test.
        if (listener.message) listener.message(text);
    }
    void resultsReady(const study::StudyResult&, int) override { run.finished = true; }
};

// A missing value becomes null, not 0, so that "not computed" cannot be mistaken for a result.
Json optionalNumber(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

Json texts(const std::vector<Said>& said) {
    Json list = Json::array();
    for (const Said& s : said) list.push_back(s.text);
    return list;
}

// Walks the list in the same order as texts, so entry i here belongs to text i there.
Json variants(const std::vector<Said>& said) {
    Json list = Json::array();
    for (const Said& s : said) list.push_back(s.variant);
    return list;
}

Json rejectionJson(const std::optional<study::StudyRejection>& rejection) {
    if (!rejection) return nullptr;
    // Holds none, one or two field names, the emptied maximum before the emptied minimum.
    Json emptied = Json::array();
    for (const auto& f : {rejection->emptyMax, rejection->emptyMin})
        if (f) emptied.push_back(std::string(study::shortName(*f)));
    return Json{{"message", rejection->message},
                {"emptied", emptied},
                {"focus", rejection->focus ? Json(std::string(study::shortName(*rejection->focus)))
                                           : Json(nullptr)}};
}

// The sweep, then each argument's series under its fixed field's name, then
// the outputs.
Json seriesJson(const study::StudyResult& r, int nvar) {
    // One generic lambda serves the plain and the optional series. Series are indexed from 1, so
    // variant 1 lands at position 0 of the JSON array.
    const auto list = [nvar](const auto& series) {
        Json out = Json::array();
        for (int v = 1; v <= nvar; ++v) {
            // decay_t removes the const and the reference from the parameter's type; without it
            // the comparison would not hold for any series.
            if constexpr (std::is_same_v<std::decay_t<decltype(series)>, study::StudyResult::OptSeries>)
                out.push_back(optionalNumber(series[v]));
            else
                out.push_back(series[v]);
        }
        return out;
    };
    Json out = Json::object();
    // Json keeps keys in the order they are inserted, so the order of these assignments is the
    // order in the output.
    out["X"] = list(r.X);
    for (int k = 1; k <= study::kArguments; ++k)
        out[std::string(study::shortName(study::argumentInfo(k).fixed))] = list(r.input(k));
    const std::pair<const char*, const study::StudyResult::OptSeries*> outputs[] = {
        {"KPDt", &r.KPDt}, {"KPDi", &r.KPDi}, {"YkVD", &r.YkVD},
        {"YkSD", &r.YkSD}, {"YkND", &r.YkND}, {"KPDtR", &r.KPDtR}};
    for (const auto& [name, s] : outputs) out[name] = list(*s);
    return out;
}

// Rows 1..nvar of the table without the variant number; the input columns
// always, the results only of a finished run.
Json cellsJson(const StudyRun& run) {
    Json rows = Json::array();
    // A run that never got its inputs gives an empty array here, while its "series" is null.
    if (!run.inputsWritten) return rows;
    for (int v = 1; v <= run.nvar; ++v) {
        Json row = Json::array();
        // Result cells of an unfinished run are empty strings, so each row still has
        // kResultColumns cells. If an error stops a run at variant 3, outputs already stored
        // appear in "series" but not here.
        for (int c = 1; c <= study::kResultColumns; ++c)
            row.push_back(c <= study::kArguments || run.finished
                              ? study::cellText(run.result, c, v, run.separator)
                              : std::string());
        rows.push_back(row);
    }
    return rows;
}

Json passPointsJson(const std::vector<tabl1::StatePoint>& points) {
    Json list = Json::array();
    for (const auto& p : points)
        list.push_back(Json{{"name", p.name},         {"p", p.p},
                            {"t", optionalNumber(p.t)}, {"h", p.h},
                            {"s", optionalNumber(p.s)}, {"x", optionalNumber(p.x)},
                            {"flow", p.flow}});
    return list;
}

Json cycleResultJson(const tabl1::CycleResult& r) {
    return Json{{"KPDt", optionalNumber(r.KPDt)}, {"KPDi", optionalNumber(r.KPDi)},
                {"YkVD", optionalNumber(r.YkVD)}, {"YkSD", optionalNumber(r.YkSD)},
                {"YkND", optionalNumber(r.YkND)}};
}

// The rows of the cycle window's table with their texts and the number
// behind each (none for a heading).
Json tableRowsJson(const std::vector<study::BalanceRow>& rows, const std::string& separator) {
    Json list = Json::array();
    // The two "per" entries are formatted texts using the run's separator; "value" is the
    // unformatted number behind the first of them.
    for (const study::BalanceRow& r : rows)
        list.push_back(Json{{"label", r.label},
                            {"perFreshSteam", study::balanceText(r, r.perFreshSteam, separator)},
                            {"perBoilerSteam", study::balanceText(r, r.perBoilerSteam, separator)},
                            {"value", r.kind == study::BalanceRow::Kind::Heading
                                          ? Json(nullptr)
                                          : Json(r.perFreshSteam)}});
    return list;
}

// A pass of the watched variant, with the efficiency the study kept for it.
struct Pass {
    const char* key;
    const char* efficiencyName;
    // Empty if the study kept no efficiency for this variant.
    std::optional<double> efficiency;
};

// Pairs each pass with its own efficiency: thermal with KPDt, internal with KPDi. The variant is
// used directly as an index, so it must lie in 1..nvar.
std::pair<Pass, Pass> passes(const StudyRun& run, int v) {
    return {{"thermal", "КПДt", run.result.KPDt[v]}, {"internal", "КПДi", run.result.KPDi[v]}};
}

Json passBalanceJson(const study::PassBalance& p, const Pass& pass, const StudyRun& run,
                     const Asked& asked) {
    Json lines = Json::array();
    // Line values are per unit of fresh steam; dividing by boilerSteam rebases them. With a value
    // of 1000 and boilerSteam 0.8, perBoilerSteam is 1250.
    for (const study::BalanceLine& l : p.lines)
        lines.push_back(Json{{"kind", study::balanceKindWord(l.kind)},
                             {"name", l.name},
                             {"perFreshSteam", l.value},
                             {"perBoilerSteam", l.value / p.boilerSteam}});
    // "efficiency" is derived from the balance itself and "KPD" is the figure the study stored, so
    // a reader can compare the two.
    Json out{{"boilerSteam", p.boilerSteam}, {"heatAdded", p.heatAdded},
             {"netWork", p.netWork},         {"rejected", p.rejected},
             {"remainder", p.remainder},     {"efficiency", p.efficiency()},
             {"KPD", optionalNumber(pass.efficiency)}, {"lines", lines}};
    // A missing efficiency goes to the table rows as 0, although "KPD" above shows it as null.
    if (asked.windowTables)
        out["rows"] = tableRowsJson(
            study::balanceRows(p, pass.efficiency.value_or(0), pass.efficiencyName), run.separator);
    return out;
}

// Has the same parameters as passBalanceJson, which lets bothPasses take either one as its
// callback.
Json passExergyJson(const study::PassExergy& p, const Pass& pass, const StudyRun& run,
                    const Asked& asked) {
    Json lines = Json::array();
    for (const study::ExergyLine& l : p.lines)
        lines.push_back(Json{{"kind", study::exergyKindWord(l.kind)},
                             {"name", l.name},
                             {"label", study::exergyLabel(l)},
                             {"perFreshSteam", l.value},
                             {"perBoilerSteam", l.value / p.boilerSteam}});
    Json out{{"boilerSteam", p.boilerSteam}, {"supplied", p.supplied},
             {"netWork", p.netWork},         {"condenser", p.condenser},
             {"destroyed", p.destroyed},     {"closure", p.closure()},
             {"efficiency", p.efficiency()}, {"KPD", optionalNumber(pass.efficiency)},
             {"lines", lines}};
    if (asked.windowTables)
        out["rows"] = tableRowsJson(
            study::exergyRows(p, pass.efficiency.value_or(0), pass.efficiencyName), run.separator);
    return out;
}

// Both passes of the variant; null for one that stopped.
template <class Both, class Each>
Json bothPasses(Json out, const Both& both, const StudyRun& run, int v, const Asked& asked,
                Each each) {
    // The balance and the analysis need only share the member names thermal and internal. Because
    // out comes in by value, the caller can put keys of its own ahead of the passes, as the exergy
    // branch does with "ambient".
    const auto [thermal, internal] = passes(run, v);
    out["thermal"] = both.thermal ? each(*both.thermal, thermal, run, asked) : Json(nullptr);
    out["internal"] = both.internal ? each(*both.internal, internal, run, asked) : Json(nullptr);
    return out;
}

}  // namespace

StudyRun runStudy(const study::StudyInput& input, const std::string& separator,
                  const Listener& listener) {
    StudyRun run;
    // The input stays with the run because watchVariant later reads the scheme from it.
    run.input = input;
    run.separator = separator;
    // Outputs start as "not computed", so that variants an error kept from
    // being reached show as such.
    for (auto* s : {&run.result.KPDt, &run.result.KPDi, &run.result.YkVD, &run.result.YkSD,
                    &run.result.YkND, &run.result.KPDtR})
        s->fill(std::nullopt);
    // Declared before the sink, whose lambda refers to it; locals are destroyed in reverse order,
    // so the sink goes first.
    Recorder recorder(run, listener);
    // Must be a named object: a temporary would be gone before the study starts. The lambda reads
    // recorder.variant at the moment of each warning, so one raised before the first variant gets
    // 0.
    const mirtel::ScopedWarningSink sink([&](const std::string& w) {
        run.warnings.push_back({w, recorder.variant});
        if (listener.warning) listener.warning(w);
    });
    try {
        // The qualified name calls the study's own runStudy, not this function. If it throws,
        // outcome keeps its default, while the messages, flags and values recorded so far remain
        // in run.
        run.outcome = study::runStudy(run.input, separator, run.result, recorder);
    } catch (const terba::Failure& e) {
        run.error = e.what();
    }
    return run;
}

std::optional<Watched> watchVariant(StudyRun& run, const Asked& asked) {
    // An unfinished or failed run is not computed again, and its error is left as it was.
    if (!asked.points || !run.finished || run.error) return std::nullopt;
    Watched w;
    w.variant = *asked.points;
    {
        // The run's warnings are listed already; the same calls warn the same.
        const mirtel::ScopedWarningSink quiet([](const std::string&) {});
        try {
            // Fills w.log with the state points of both passes, which the balance and the analysis
            // below work from.
            w.result = study::observeVariant(run.outcome.request, run.result, w.variant, w.log);
        } catch (const terba::Failure& e) {
            run.error = e.what();
            // The partly filled log is dropped along with w, so "points" comes out as null.
            return std::nullopt;
        }
    }
    const int scheme = run.input.selection.Scheme;
    if (asked.balance) w.balance = study::energyBalance(scheme, w.log);
    if (asked.exergy) {
        try {
            w.exergy = study::exergyAnalysis(scheme, w.log, asked.ambient);
        } catch (const terba::Failure& e) {
            // Here w is still returned: its exergy stays empty and is written as null, next to the
            // points and the balance.
            run.error = e.what();
        }
    }
    return w;
}

// watched may be null; the parts that were asked for then appear as null instead of being left
// out, so a reader can tell "not asked" from "not available".
Json studyAnswer(const StudyRun& run, const Asked& asked, const Watched* watched) {
    Json out = Json::object();
    out["rejection"] = rejectionJson(run.outcome.rejection);
    out["error"] = run.error ? Json(*run.error) : Json(nullptr);
    out["messages"] = texts(run.messages);
    out["warnings"] = texts(run.warnings);
    // The variants go into arrays of their own, so "messages" and "warnings" remain plain lists of
    // strings either way.
    if (asked.textVariants) {
        out["messageVariants"] = variants(run.messages);
        out["warningVariants"] = variants(run.warnings);
    }
    out["series"] = run.inputsWritten ? seriesJson(run.result, run.nvar) : Json(nullptr);
    out["cells"] = cellsJson(run);
    if (asked.points) {
        out["points"] = watched ? Json{{"thermal", passPointsJson(watched->log.thermal)},
                                       {"internal", passPointsJson(watched->log.internal)}}
                                : Json(nullptr);
        // Nested under points, so "variant" needs both a watched variant asked for and
        // windowTables.
        if (asked.windowTables)
            out["variant"] = watched ? cycleResultJson(watched->result) : Json(nullptr);
    }
    if (asked.balance)
        out["balance"] = watched && watched->balance
                             ? bothPasses(Json::object(), *watched->balance, run, watched->variant,
                                          asked, passBalanceJson)
                             : Json(nullptr);
    if (asked.exergy)
        out["exergy"] = watched && watched->exergy
                            ? bothPasses(Json{{"ambient", asked.ambient}}, *watched->exergy, run,
                                         watched->variant, asked, passExergyJson)
                            : Json(nullptr);
    return out;
}

}  // namespace answer
