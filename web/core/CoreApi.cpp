#include "CoreApi.h"
#include "PageCatalogue.h"

#include "base/Failure.h"
#include "cycles/Schemes.h"
#include "cycles/Tabl1.h"
#include "export/Operations.h"
#include "properties/Errors.h"
#include "quiz/QuestionFile.h"
#include "quiz/Session.h"
#include "study/Assignment.h"
#include "study/ReportTexts.h"
#include "study/SelectionModel.h"
#include "study/Study.h"
#include "plot/CycleDiagramCurves.h"
#include "console/StudyAnswer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace webcore {

namespace {

using Json = answer::Json;

// A request that cannot be served as asked.
struct RequestError : terba::Failure {
    using terba::Failure::Failure;
};

// An empty value becomes null, so a result that was not computed stays distinct from a computed 0.
Json optionalNumber(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

// A missing key gives the fallback, but a key that is present must convert: null is refused and
// does not ask for the default. Numbers convert loosely, so 2.7 read as an int passes as 2.
template <class T>
T member(const Json& request, const char* key, T fallback) {
    if (!request.contains(key)) return fallback;
    try {
        return request.at(key).get<T>();
    } catch (const Json::exception&) {
        throw RequestError(std::string("\"") + key + "\" has the wrong type");
    }
}

// A JSON number that is a whole number from lo to hi. The library's own
// conversion would wrap 4294967297 to 1, cut 9.99 to 9, take true for 1 and
// leave 1e300 undefined, so the value is judged as the number it denotes.
std::optional<int> wholeIn(const Json& value, int lo, int hi) {
    if (!value.is_number()) return std::nullopt;
    // Exact for every integer near the range: one that rounds is far beyond it.
    const double d = value.get<double>();
    if (!(d >= lo && d <= hi) || d != std::floor(d)) return std::nullopt;
    return static_cast<int>(d);
}

std::string rangeText(int lo, int hi) {
    return "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
}

int wholeMember(const Json& request, const char* key, int fallback, int lo, int hi) {
    if (!request.contains(key)) return fallback;
    if (const auto v = wholeIn(request.at(key), lo, hi)) return *v;
    throw RequestError(std::string("\"") + key + "\" takes " + rangeText(lo, hi));
}

std::vector<int> wholeList(const Json& request, const char* key, int lo, int hi) {
    std::vector<int> out;
    if (!request.contains(key)) return out;
    const Json& list = request.at(key);
    const std::string wanted = std::string("\"") + key + "\" takes a list of whole numbers from " +
                               std::to_string(lo) + " to " + std::to_string(hi);
    if (!list.is_array()) throw RequestError(wanted);
    for (const Json& item : list) {
        const auto v = wholeIn(item, lo, hi);
        if (!v) throw RequestError(wanted);
        out.push_back(*v);
    }
    return out;
}

bool boolMember(const Json& request, const char* key, bool fallback) {
    if (!request.contains(key)) return fallback;
    const Json& v = request.at(key);
    if (!v.is_boolean()) throw RequestError(std::string("\"") + key + "\" takes true or false");
    return v.get<bool>();
}

// A JSON number (never a switch), finite as every temperature is.
double numberMember(const Json& request, const char* key, double fallback) {
    if (!request.contains(key)) return fallback;
    const Json& v = request.at(key);
    if (!v.is_number() || !std::isfinite(v.get<double>()))
        throw RequestError(std::string("\"") + key + "\" takes a number");
    return v.get<double>();
}

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// --- the study ------------------------------------------------------------------

// {"fields": {"P0min": "6", …}, "scheme": a scheme of the catalogue,
//  "argument": 1..kArguments, "freshSteam": 1|2, "pumpWork": bool,
//  "wetness": bool, "separator": ","}
study::StudyInput studyInput(const Json& request) {
    study::StudyInput in;
    if (request.contains("fields")) {
        const Json& fields = request.at("fields");
        if (!fields.is_object()) throw RequestError("\"fields\" is not an object");
        for (const auto& [name, text] : fields.items()) {
            if (!text.is_string()) throw RequestError("field " + name + " is not a text");
            const auto field = study::fieldByShortName(name);
            if (!field) throw RequestError("no field named " + name);
            in.fields[*field] = text.get<std::string>();
        }
    }
    auto& sel = in.selection;
    sel.Scheme = wholeMember(request, "scheme", sel.Scheme, 1,
                             static_cast<int>(tabl1::schemes().size()));
    sel.Argument = wholeMember(request, "argument", sel.Argument, 1, study::kArguments);
    sel.FreshSteam = wholeMember(request, "freshSteam", 1, 1, 2);
    sel.PumpWork = boolMember(request, "pumpWork", true) ? 1.0 : 0.0;
    sel.WetnessCoef = boolMember(request, "wetness", true) ? 1.2 : 0.0;
    return in;
}

answer::StudyRun runStudy(const Json& request) {
    const study::StudyInput input = studyInput(request);
    const auto separator = member<std::string>(request, "separator", ",");
    if (separator != "," && separator != ".")
        throw RequestError("\"separator\" takes \",\" or \".\"");
    return answer::runStudy(input, separator);
}

// A watched variant must be one of a finished run's.
void checkWatched(const answer::StudyRun& run, int variant) {
    if (run.finished && !run.error && (variant < 1 || variant > run.nvar))
        throw RequestError("\"points\" takes a variant of the study, 1 to " +
                           std::to_string(run.nvar));
}

// The study request; "points": V for the state points of variant V, and with
// them "balance": true for its energy balance and "exergy": true for its
// exergy analysis at "ambient" °C (20 unless given); "textVariants": true
// adds the variant of each message and warning. The answer is the one
// terba-cli gives, with the rows of the cycle window's tables beside.
Json studyCall(const Json& request) {
    // The request is judged whole before anything runs.
    answer::Asked asked;
    asked.windowTables = true;
    const bool withPoints = request.contains("points");
    asked.balance = boolMember(request, "balance", false);
    if (asked.balance && !withPoints) throw RequestError("\"balance\" needs \"points\"");
    if (withPoints) asked.points = wholeMember(request, "points", 0, 1, study::kMaxVariants);
    asked.textVariants = boolMember(request, "textVariants", false);
    asked.exergy = boolMember(request, "exergy", false);
    if (asked.exergy && !withPoints) throw RequestError("\"exergy\" needs \"points\"");
    asked.ambient = numberMember(request, "ambient", study::kDefaultAmbient);
    answer::StudyRun run = runStudy(request);
    if (asked.points) checkWatched(run, *asked.points);
    const auto watched = answer::watchVariant(run, asked);
    return answer::studyAnswer(run, asked, watched ? &*watched : nullptr);
}

// --- the selection model ----------------------------------------------------------

// {"actions": ["RB_C", "RB_X02", "argumentFreeArea", …]} after the window's
// initial selection: whether each was taken, then every flag and code.
Json selectionCall(const Json& request) {
    study::SelectionModel model;
    std::vector<std::string> pictures;
    // The loader loads nothing and just notes each file name. It is set before the initial
    // selection, so that a picture asked for there is listed too.
    model.setPictureLoader([&](const std::string& file) { pictures.push_back(file); });
    model.initialSelection();
    Json taken = Json::array();
    for (const auto& action : member(request, "actions", std::vector<std::string>{})) {
        // A click on the free area is not a named choice and brings no verdict from the model, so
        // it counts as taken. That keeps "taken" at one entry per action.
        if (action == "argumentFreeArea") {
            model.clickArgumentFreeArea();
            taken.push_back(true);
            continue;
        }
        const auto choice = study::choiceByName(action);
        // One unknown name fails the whole call, and the outcome of the actions before it is not
        // reported.
        if (!choice) throw RequestError("no choice named " + action);
        taken.push_back(model.choose(*choice));
    }
    Json choices = Json::object();
    // The flags are read once, after the last action. The cast relies on the choices being
    // numbered from 0 without gaps, as the one for the fields below does.
    for (int c = 0; c < study::kChoiceCount; ++c) {
        const auto choice = static_cast<study::Choice>(c);
        choices[std::string(study::choiceName(choice))] =
            Json{{"selected", model.selected(choice)}, {"enabled", model.enabled(choice)}};
    }
    Json fields = Json::object();
    for (int f = 0; f < study::kFieldCount; ++f) {
        const auto field = static_cast<study::Field>(f);
        fields[std::string(study::fieldName(field))] =
            Json{{"enabled", model.enabled(field)}, {"shown", model.shown(field)}};
    }
    return Json{{"taken", taken},
                {"choices", choices},
                {"fields", fields},
                {"scheme", model.schemeKind()},
                {"argument", model.argumentKind()},
                {"freshSteam", model.freshSteamKind()},
                {"picture", model.pictureFile()},
                {"picturesLoaded", pictures}};
}

// --- an assignment's code -----------------------------------------------------------

// {"code": "…"}: the assignment it holds, with the choices a student makes
// for it in the window's order, every field's text and what it asks; a code
// that cannot be read is the call's failure, with its message.
Json assignmentCall(const Json& request) {
    const study::Assignment a = study::decodeAssignment(member(request, "code", std::string()));
    Json fields = Json::object();
    for (const auto& [f, text] : study::assignmentStudy(a).fields)
        fields[std::string(study::shortName(f))] = text;
    const std::vector<std::string> choices{
        std::string(a.FreshSteam == 2 ? "RB_X02" : "RB_X01"),
        std::string(study::choiceName(study::schemeChoice(a.Scheme))),
        std::string(study::choiceName(study::argumentChoice(a.Argument)))};
    return Json{{"code", study::encodeAssignment(a)},
                {"scheme", a.Scheme},
                {"argument", a.Argument},
                {"freshSteam", a.FreshSteam},
                {"pumpWork", a.PumpWork},
                {"wetness", a.Wetness},
                {"choices", choices},
                {"fields", fields},
                {"lines", study::assignmentLines(a)}};
}

// --- the export -------------------------------------------------------------------

const char* opKindName(exportx::OpKind k) {
    using K = exportx::OpKind;
    // Without a default branch a compiler can warn when a new kind has no name here; the "?" is
    // left for a value outside the list.
    switch (k) {
    case K::CreateApplication: return "CreateApplication";
    case K::AddWorkbook: return "AddWorkbook";
    case K::ShowApplication: return "ShowApplication";
    case K::Select: return "Select";
    case K::SetHorizontalAlignment: return "SetHorizontalAlignment";
    case K::SetFontColor: return "SetFontColor";
    case K::SetBold: return "SetBold";
    case K::SetFontSize: return "SetFontSize";
    case K::SetFillColor: return "SetFillColor";
    case K::WriteCell: return "WriteCell";
    case K::ReleaseApplication: return "ReleaseApplication";
    }
    return "?";
}

const char* targetName(exportx::Target t) {
    switch (t) {
    case exportx::Target::None: return "none";
    case exportx::Target::Selection: return "selection";
    case exportx::Target::Range: return "range";
    }
    return "?";
}

// The JSON type tells the reader what the cell holds: a string is text, an object is a number,
// null is neither. A number goes out unrounded, with its decimals and notation beside it for the
// reader to apply.
Json cellJson(const exportx::CellValue& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    if (const auto* n = std::get_if<exportx::Number>(&cell))
        return Json{{"value", n->value}, {"decimals", n->decimals}, {"scientific", n->scientific}};
    return nullptr;
}

// The study request; the operations of exporting its finished run.
Json exportCall(const Json& request) {
    const auto run = runStudy(request);
    if (!run.finished) throw RequestError("only a finished study is exported");
    const auto ops = exportx::exportOperations(run.result, run.nvar, run.input.selection.Argument,
                                               run.input.selection.Scheme);
    Json list = Json::array();
    for (const auto& op : ops)
        list.push_back(Json{{"kind", opKindName(op.kind)},
                            {"target", targetName(op.target)},
                            {"range", op.range},
                            {"value", op.value},
                            {"row", op.row},
                            {"column", op.column},
                            {"cell", cellJson(op.cell)},
                            {"text", exportx::describe(op)}});
    return Json{{"operations", list}};
}

// --- the cycle diagrams -------------------------------------------------------------

Json curveJson(const diagram::Curve& curve) {
    // Each point is the triple s, t, h, so one list can be drawn over s with either t or h as the
    // height.
    Json list = Json::array();
    for (const auto& p : curve) list.push_back(Json::array({p.s, p.t, p.h}));
    return list;
}

Json diagramJson(int scheme, const std::vector<tabl1::StatePoint>& pass) {
    Json lines = Json::array();
    for (const auto& line : diagram::cycleLines(scheme, pass))
        lines.push_back(Json{{"sideStream", line.sideStream}, {"points", curveJson(line.points)}});
    Json labels = Json::array();
    // Only the names go out; the values of the points with these names are in the study call's
    // "points".
    for (const auto* p : diagram::labelledPoints(pass)) labels.push_back(p->name);
    return Json{{"lines", lines}, {"labels", labels}};
}

// The study request and "variant": V; the saturation dome and the lines of
// both passes of variant V.
Json curvesCall(const Json& request) {
    const int variant = wholeMember(request, "variant", 1, 1, study::kMaxVariants);
    auto run = runStudy(request);
    checkWatched(run, variant);
    const auto watched = answer::watchVariant(run, answer::Asked{.points = variant});
    if (!watched)
        throw RequestError(run.error ? *run.error : "the study did not finish");
    const mirtel::ScopedWarningSink quiet([](const std::string&) {});
    const int scheme = run.input.selection.Scheme;
    return Json{{"dome", curveJson(diagram::saturationDome())},
                {"thermal", diagramJson(scheme, watched->log.thermal)},
                {"internal", diagramJson(scheme, watched->log.internal)}};
}

// --- the knowledge test -------------------------------------------------------------

// Draws given in advance, so that a session can be repeated exactly.
class ScriptedRandom final : public quiz::Random {
public:
    explicit ScriptedRandom(std::vector<int> draws) : draws_(draws.begin(), draws.end()) {}
    // Hands out the draws in the order given and refuses one that does not fit the range asked
    // for, rather than bending it: a 3 where 1 to 2 is wanted ends the call. A script must
    // therefore match the session draw by draw.
    int uniform(int lo, int hi) override {
        if (draws_.empty()) throw RequestError("the draws are used up");
        const int d = draws_.front();
        draws_.pop_front();
        if (d < lo || d > hi)
            throw RequestError("draw " + std::to_string(d) + " is outside " + std::to_string(lo) +
                               " to " + std::to_string(hi));
        return d;
    }

private:
    std::deque<int> draws_;
};

// Reads the session as it stands, so it has to be called after a start or an answer and before the
// next one.
Json shownJson(const quiz::Session& s) {
    return Json{{"question", s.questionText()}, {"options", s.optionTexts()},
                {"asked", s.progress().Asked}, {"score", s.progress().Score}};
}

// {"bytes": [the question file's bytes], "askCount": "5", "draws": [..],
//  "answers": [choice, …]}: a refusal of Start, or each question shown and
// the grade once the answers reach the end.
Json quizCall(const Json& request) {
    const auto bytes = wholeList(request, "bytes", 0, 255);
    std::string text;
    text.reserve(bytes.size());
    for (int b : bytes) text += static_cast<char>(b);
    const auto answers = wholeList(request, "answers", kIntMin, kIntMax);
    std::unique_ptr<quiz::Random> random;
    if (request.contains("draws"))
        random = std::make_unique<ScriptedRandom>(wholeList(request, "draws", kIntMin, kIntMax));
    else
        random = std::make_unique<quiz::EntropyRandom>();
    quiz::Session session(std::move(random));
    try {
        session.startWithLines(member<std::string>(request, "askCount", ""),
                               quiz::splitLines(quiz::decodeQuestionText(text)));
    } catch (const quiz::QuizError& e) {
        return Json{{"refusal", e.what()}};
    }
    Json shown = Json::array({shownJson(session)});
    Json grade = nullptr;
    for (int choice : answers) {
        if (!session.running()) throw RequestError("an answer after the test ended");
        const quiz::AnswerOutcome outcome = session.answer(choice);
        if (outcome.finished) {
            grade = Json{{"grade", outcome.grade}, {"message", quiz::gradeMessage(outcome.grade)}};
        } else {
            shown.push_back(shownJson(session));
        }
    }
    return Json{{"refusal", nullptr},
                {"shown", shown},
                {"score", session.progress().Score},
                {"grade", grade}};
}

Json tableRowsJson(const std::vector<study::BalanceTableRow>& rows) {
    Json out = Json::array();
    for (const study::BalanceTableRow& r : rows)
        out.push_back({{"label", r.label}, {"ideal", r.ideal}, {"real", r.real}, {"total", r.total}});
    return out;
}

// The best variant v of a finished run as the printed page shows it: the
// steps worked by hand, the energy balance's rows and its first-law
// sentence, and the exergy analysis at the environment's default (its rows
// and closure, or the sentence of its refusal, which is also all there is
// when the variant cannot be computed again).
Json bestVariantJson(answer::StudyRun& run, int v) {
    const auto watched = answer::watchVariant(run, {.points = v, .balance = true, .exergy = true});
    if (!watched)
        return Json{{"steps", Json::array()}, {"balance", Json::array()}, {"firstLaw", ""},
                    {"exergy", run.error ? Json{{"refused", study::exergyRefusedText(v, *run.error)}} : Json(nullptr)}};
    const study::StudyRequest& q = run.outcome.request;
    const std::string& sep = run.separator;
    const study::EnergyBalance& balance = *watched->balance;
    Json exergy = nullptr;
    if (watched->exergy && (watched->exergy->thermal || watched->exergy->internal))
        exergy = {{"rows", tableRowsJson(study::exergyTableRows(*watched->exergy, watched->result.KPDt,
                                                                watched->result.KPDi, sep))},
                  {"closure", study::exergyClosureText(*watched->exergy, sep)}};
    else if (run.error)
        exergy = {{"refused", study::exergyRefusedText(v, *run.error)}};
    return Json{{"steps", study::workedSteps(q, run.result, v, watched->log, balance, watched->result, sep,
                                             study::WetnessStep::Left)},
                {"balance", tableRowsJson(study::balanceTableRows(balance, watched->result, sep))},
                {"firstLaw", study::firstLawText(balance, watched->result, sep)},
                {"exergy", exergy}};
}

// What the report shows of one finished study beside its cells: the columns
// its scheme uses and the rows of its results table, the fresh steam's real
// temperature per variant, the
// variants that stopped with their messages and the sentences under the
// table, the variant of highest KPDt and its calculation, the maxima under
// the chart, the heads of the tables' columns, whether the Rankine cycle
// stands beside the scheme and the rows of the gain over it, the environment of the exergy analysis, and
// the questions of the study's conclusions.
Json reportStudy(const Json& request) {
    auto run = runStudy(request);
    if (run.error || run.outcome.rejection || !run.finished) return nullptr;
    const study::StudyRequest& q = run.outcome.request;
    const std::string& sep = run.separator;
    Json temperatures = Json::array(), stopped = Json::array();
    for (int v = 1; v <= q.Nvar; ++v) temperatures.push_back(optionalNumber(study::freshSteamTemperature(q, run.result, v)));
    const auto stoppedVariants = study::stoppedVariants(q, run.result);
    for (const auto& [v, messages] : stoppedVariants) stopped.push_back({{"variant", v}, {"messages", messages}});
    const std::optional<int> best = study::bestVariant(q, run.result);
    const tabl1::SchemeInfo* scheme = tabl1::findScheme(q.Scheme);
    // The heads of the results table's columns, and of the gain table's
    // on one line each: the page's table breaks them where it needs.
    Json headers = Json::object(), gainHeaders = Json::array();
    for (int c = 1; c <= study::kResultColumns; ++c) headers[std::to_string(c)] = study::reportHeader(c);
    for (std::string h : study::gainHeaders(q.Argument)) {
        std::replace(h.begin(), h.end(), '\n', ' ');
        gainHeaders.push_back(h);
    }
    // The results table's rows as the report shows them.
    Json table = Json::array();
    std::vector<int> columns = study::reportInputColumns(q);
    for (int c : study::reportOutputColumns(q.Scheme)) columns.push_back(c);
    for (int v = 1; v <= std::min(q.Nvar, study::kTableVariants); ++v) {
        Json row = Json::array();
        for (int c : columns) row.push_back(study::reportCell(q, run.result, c, v, sep));
        table.push_back(row);
    }
    Json answer{{"argumentTitle", study::argumentInfo(q.Argument).title},
                {"cycleName", scheme ? scheme->cycleName : ""},
                {"argumentRange", {q.ArgMin, q.ArgMax}},
                {"inputColumns", study::reportInputColumns(q)},
                {"outputColumns", study::reportOutputColumns(q.Scheme)},
                {"freshSteamTemperature", temperatures},
                {"stopped", stopped},
                {"stoppedTexts", study::stoppedTexts(stoppedVariants)},
                {"best", best ? Json(*best) : Json(nullptr)},
                {"maxima", study::maximaTexts(q, run.result, sep, study::Maxima::TableVariants)},
                {"rankineCompared", study::comparedWithRankine(q.Scheme)},
                {"headers", headers},
                {"table", table},
                {"gainHeaders", gainHeaders},
                {"gain", study::gainRows(q, run.result, sep, study::GainArgument::WindowCell)},
                {"ambient", study::shortestText(study::kDefaultAmbient, sep)},
                {"ambientPressure", study::shortestText(study::kAmbientPressure, sep)},
                {"prompts", study::studyPrompts(q, run.result, stoppedVariants, "", sep)}};
    answer["bestVariant"] = best ? bestVariantJson(run, *best) : Json(nullptr);
    return answer;
}

// The fixed texts of the lab report: "schemes" are the schemes whose
// formulas the method shows and whose symbols are wanted; with "study" (a
// study request) also what the report shows of that study, null when it
// does not finish.
Json reportCall(const Json& request) {
    const std::vector<int> schemes = member(request, "schemes", std::vector<int>{});
    Json method = Json::array(), symbols = Json::object();
    for (const study::MethodItem& m : study::methodItems(schemes))
        method.push_back({{"text", m.text}, {"formula", m.formula}});
    for (int scheme : schemes) {
        if (!tabl1::findScheme(scheme)) throw RequestError("no scheme " + std::to_string(scheme));
        Json list = Json::array();
        for (const auto& [symbol, meaning] : study::schemeSymbols(scheme)) list.push_back({symbol, meaning});
        symbols[std::to_string(scheme)] = list;
    }
    Json institution = Json::object();
    for (const auto& [key, text] : study::institutionDefaults()) institution[key] = text;
    Json answer{{"institution", institution}, {"aim", study::aimText()}, {"method", method}, {"symbols", symbols},
                {"prompts", study::generalPrompts()}};
    if (request.contains("study")) answer["study"] = reportStudy(request.at("study"));
    return answer;
}

}  // namespace

namespace {

// The answer of a failed call. The text may hold what the parser quoted of a
// broken request, half a character included, so the writer mends it rather
// than refusing it.
std::string failureAnswer(const std::string& text) {
    return Json{{"failure", text}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string answer(const std::string& name, const std::string& request) {
    static const std::map<std::string, std::function<Json(const Json&)>> calls{
        {"catalogue", catalogueCall}, {"numbers", numbersCall}, {"messages", messagesCall},
        {"study", studyCall},   {"selection", selectionCall}, {"export", exportCall},
        {"curves", curvesCall}, {"quiz", quizCall},           {"report", reportCall},
        {"assignment", assignmentCall}};
    try {
        const auto it = calls.find(name);
        if (it == calls.end()) throw RequestError("no call named " + name);
        const Json parsed = request.empty() ? Json::object() : Json::parse(request);
        if (!parsed.is_object()) throw RequestError("the request is not a JSON object");
        return it->second(parsed).dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const terba::Failure& e) {
        return failureAnswer(e.what());
    } catch (const Json::exception& e) {  // a request that is no JSON
        return failureAnswer(e.what());
    } catch (...) {  // a fault of the program, told as such
        return failureAnswer(terba::currentFailureText());
    }
}

}  // namespace

std::string call(const std::string& name, const std::string& request) {
    try {
        return answer(name, request);
    } catch (...) {
        // The module's edge: what escapes here would reach JavaScript as a
        // WebAssembly exception that no page handles. Only the making of the
        // failure's own answer can get here (no memory left for it).
        return std::string(R"({"failure":")") + terba::kInternalError + R"("})";
    }
}

}  // namespace webcore
