/*
 * Answers three page requests as JSON, keeping no state between calls. One call ignores its
 * request and assembles static tables of the study core and its fixed texts into a single object
 * through the helpers of the unnamed namespace. The other two check the request piece by piece,
 * hand the values to the study unit's own formatting and grouping, and wrap the resulting texts. A
 * bad request leaves by an exception before any answer is returned, so the caller gets a whole
 * answer or none. The JSON type keeps insertion order, so keys come out in the order they are
 * written here.
 */
#include "PageCatalogue.h"

#include "base/Failure.h"
#include "cycles/Schemes.h"
#include "study/BalanceTable.h"
#include "study/ReportTexts.h"
#include "study/RunMessages.h"
#include "study/Study.h"
#include "study/WindowTexts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace webcore {

namespace {

using Json = PageJson;

// Thrown when the request itself is malformed. It derives from terba::Failure and inherits its
// constructors, so a handler for terba::Failure catches it too, while its own type still tells a
// bad request from a fault in the core's tables.
struct PageRequestError : terba::Failure {
    using terba::Failure::Failure;
};

// A null pointer has to be caught before Json sees it, because building a JSON string from a null
// char pointer is undefined. The page gets JSON null for a missing text, which stays distinct from
// an empty one.
Json textOrNull(const char* text) { return text ? Json(text) : Json(nullptr); }

Json schemesJson() {
    Json list = Json::array();
    for (const tabl1::SchemeInfo& s : tabl1::schemes())
        list.push_back(Json{{"code", s.code},
                            {"control", s.control},
                            {"place", s.place},
                            {"caption", s.caption},
                            {"name", std::string(tabl1::trimmedCaption(s))},
                            {"cycleName", s.cycleName}});
    return list;
}

// Arguments are numbered from 1 to kArguments inclusive, unlike the fields, which count from 0.
// Each argument refers to three fields, its fixed value and the two ends of its range, and sends
// them by short name. The unit is not stored with the argument but read from its fixed field.
Json argumentsJson() {
    Json list = Json::array();
    for (int k = 1; k <= study::kArguments; ++k) {
        const study::ArgumentInfo& a = study::argumentInfo(k);
        list.push_back(Json{{"code", a.code},
                            {"control", a.control},
                            {"caption", a.caption},
                            {"name", a.name},
                            {"fixed", std::string(study::shortName(a.fixed))},
                            {"min", std::string(study::shortName(a.min))},
                            {"max", std::string(study::shortName(a.max))},
                            {"unit", study::fieldInfo(a.fixed).unit},
                            {"title", a.title},
                            {"sheetText", a.sheetText}});
    }
    return list;
}

// Walks the Field enumeration by casting 0 to kAllFields - 1, so it relies on the enumerators
// being contiguous from 0. The hint is the one text here that may be absent, hence textOrNull.
Json fieldsJson() {
    Json list = Json::array();
    for (int f = 0; f < study::kAllFields; ++f) {
        const auto field = static_cast<study::Field>(f);
        const study::FieldInfo& info = study::fieldInfo(field);
        list.push_back(Json{{"name", info.name},
                            {"control", std::string(study::fieldName(field))},
                            {"default", info.defaultText},
                            {"label", info.label},
                            {"caption", study::fieldCaption(field)},
                            {"unit", info.unit},
                            {"hint", textOrNull(info.hint)}});
    }
    return list;
}

// The series a result column shows, by its name in a study's answer: an
// input column its argument's, an output column its own.
std::string columnSeries(int column) {
    using R = study::StudyResult;
    // Pairs each output series' member pointer with its name in the answer. A column whose format
    // points to another member of StudyResult needs an entry here, or the lookup below throws and
    // the whole catalogue call fails with it.
    const std::pair<R::OptSeries R::*, const char*> outputs[] = {
        {&R::KPDt, "KPDt"}, {&R::KPDi, "KPDi"}, {&R::YkVD, "YkVD"}, {&R::YkSD, "YkSD"}, {&R::YkND, "YkND"}};
    const study::ColumnFormat& f = study::columnFormat(column);
    // A column without an output member is an input column, and its number doubles as the argument
    // number: column 2, if it is an input, shows argument 2. The input columns must therefore keep
    // the numbering of the arguments.
    if (!f.output) return std::string(study::shortName(study::argumentInfo(column).fixed));
    // Member pointers are compared, not values, so no study result is needed to find the name.
    for (const auto& [series, name] : outputs)
        if (series == f.output) return name;
    // A plain Failure, not a PageRequestError: the mismatch lies between the column table and the
    // list above, and no request can cause or cure it.
    throw terba::Failure("result column " + std::to_string(column) + " shows no series of the answer");
}

// Columns are numbered from 1, as columnSeries expects. The member pointer itself cannot go into
// JSON, so it is sent as two things: the series' name and a flag telling output columns from input
// ones.
Json columnsJson() {
    Json list = Json::array();
    for (int c = 1; c <= study::kResultColumns; ++c) {
        const study::ColumnFormat& f = study::columnFormat(c);
        list.push_back(Json{{"header", f.header}, {"sheetHeader", f.sheetHeader}, {"decimals", f.D},
                            {"digits", f.P}, {"series", columnSeries(c)}, {"output", f.output != nullptr}});
    }
    return list;
}

// A template so that lists of different types or lengths can share it; the elements only have to
// bind to ChoiceText. The order of the list is kept.
template <class Items>
Json choicesJson(const Items& items) {
    Json list = Json::array();
    for (const study::window::ChoiceText& c : items)
        list.push_back(Json{{"control", c.control}, {"caption", c.caption}});
    return list;
}

// The main window's texts beside the catalogues.
Json windowJson() {
    namespace w = study::window;
    // Uses the same shortName as argumentsJson does for "fixed", "min" and "max", so the names in
    // both places can be matched as they stand.
    Json middle = Json::array();
    for (const study::Field f : w::kMiddleFields) middle.push_back(std::string(study::shortName(f)));
    // A braced list in which every element is a pair starting with a string becomes a JSON object,
    // so "groups" nests as an object. An element of another shape would silently turn the whole
    // list into an array.
    return Json{{"programName", w::kProgramName},
                {"groups", {{"freshSteam", w::kFreshSteamGroup},
                            {"scheme", w::kSchemeGroup},
                            {"argument", w::kArgumentGroup}}},
                {"freshSteam", choicesJson(w::kFreshSteamChoices)},
                {"switches", choicesJson(w::kSwitches)},
                {"switchItems", w::kSwitchItems},
                {"efficiencyFieldsCaption", w::kEfficiencyFieldsCaption},
                {"middleFields", middle},
                {"resultsTitle", w::kResultsTitle},
                {"addToReport", w::kAddToReport},
                {"efficiencyAxis", w::kEfficiencyAxis},
                {"maxima", w::kMaxima},
                {"curves", w::kCurves},
                {"emptyField", w::kEmptyField},
                {"errorTitle", w::kErrorTitle},
                {"notANumber", w::kNotANumber},
                {"wholeNumberWanted", w::kWholeNumberWanted},
                {"numberWanted", w::kNumberWanted}};
}

// The cycle window's texts, its state points' table and its two tabs.
Json cycleJson() {
    namespace w = study::window;
    // Built beforehand as an explicit array, one object per column, so that the order of the
    // table's columns survives.
    Json columns = Json::array();
    for (const w::PointColumn& c : w::kPointColumns)
        columns.push_back(Json{{"header", c.header}, {"decimals", c.decimals}});
    // The two "per" texts come from the study namespace itself and not from the window texts.
    // "balance" and "exergy" are nested objects, which lets both have their own "tab",
    // "chartTitle" and "notComputed".
    return Json{{"title", w::kCycleTitle},
                {"efficiencies", w::kCycleEfficiencies},
                {"variantCycle", w::kVariantCycle},
                {"idealCycle", w::kIdealCycle},
                {"realCycle", w::kRealCycle},
                {"notComputed", w::kNotComputed},
                {"calculationStopped", w::kCalculationStopped},
                {"tsTab", w::kTsTab},
                {"hsTab", w::kHsTab},
                {"saturationLine", w::kSaturationLine},
                {"tsTitle", w::kTsTitle},
                {"hsTitle", w::kHsTitle},
                {"pointColumns", columns},
                {"pointDigits", w::kPointDigits},
                {"item", w::kItem},
                {"perFreshSteam", study::kPerFreshSteam},
                {"perBoilerSteam", study::kPerBoilerSteam},
                {"balance", {{"tab", w::kBalanceTab},
                             {"chartTitle", w::kBalanceChartTitle},
                             {"destinations", w::kBalanceDestinations},
                             {"notComputed", w::kBalanceNotComputed}}},
                {"exergy", {{"tab", w::kExergyTab},
                            {"chartTitle", w::kExergyChartTitle},
                            {"notComputed", w::kExergyNotComputed},
                            {"condenserShare", w::kCondenserShare},
                            {"ambientLabel", w::kAmbientLabel}}}};
}

// The lab report's fixed texts.
Json reportJson() {
    namespace r = study::reportText;
    // Each key is the constant's name without its leading k and with a small first letter; keep to
    // that when adding a text. "efficiencyAxis" also occurs among the window's texts, but here it
    // is the report's own constant.
    return Json{{"figure", r::kFigure},
                {"table", r::kTable},
                {"course", r::kCourse},
                {"student", r::kStudent},
                {"group", r::kGroup},
                {"checker", r::kChecker},
                {"date", r::kDate},
                {"aimSection", r::kAimSection},
                {"methodSection", r::kMethodSection},
                {"studySection", r::kStudySection},
                {"schemeSubsection", r::kSchemeSubsection},
                {"inputsSubsection", r::kInputsSubsection},
                {"resultsSubsection", r::kResultsSubsection},
                {"chartsSubsection", r::kChartsSubsection},
                {"gainSubsection", r::kGainSubsection},
                {"bestSubsection", r::kBestSubsection},
                {"exergySubsection", r::kExergySubsection},
                {"studyConclusions", r::kStudyConclusions},
                {"comparisonSection", r::kComparisonSection},
                {"conclusionsSection", r::kConclusionsSection},
                {"referencesSection", r::kReferencesSection},
                {"schemeName", r::kSchemeName},
                {"seeFigure", r::kSeeFigure},
                {"symbols", r::kSymbols},
                {"cycleLine", r::kCycleLine},
                {"freshSteamLine", r::kFreshSteamLine},
                {"drySteam", r::kDrySteam},
                {"switchesLine", r::kSwitchesLine},
                {"fixedInputsLine", r::kFixedInputsLine},
                {"argumentLine", r::kArgumentLine},
                {"resultsTable", r::kResultsTable},
                {"efficiencyHeaders", r::kEfficiencyHeaders},
                {"drySteamNote", r::kDrySteamNote},
                {"tableShows", r::kTableShows},
                {"interrupted", r::kInterrupted},
                {"notComputedVariants", r::kNotComputedVariants},
                {"efficiencyAxis", r::kEfficiencyAxis},
                {"efficiencyCurves", r::kEfficiencyCurves},
                {"wetnessAxis", r::kWetnessAxis},
                {"chartOf", r::kChartOf},
                {"efficiencyFigure", r::kEfficiencyFigure},
                {"wetnessFigure", r::kWetnessFigure},
                {"rankineItself", r::kRankineItself},
                {"gainPercent", r::kGainPercent},
                {"gainTable", r::kGainTable},
                {"tsFigure", r::kTsFigure},
                {"pointsTable", r::kPointsTable},
                {"balanceItem", r::kBalanceItem},
                {"balanceTable", r::kBalanceTable},
                {"exergyRefused", r::kExergyRefused},
                {"exergyMethod", r::kExergyMethod},
                {"exergyItem", r::kExergyItem},
                {"exergyTable", r::kExergyTable},
                {"exergyClosure", r::kExergyClosure},
                {"closureTiny", r::kClosureTiny},
                {"bestPrompt", r::kBestPrompt},
                {"bestAtEdge", r::kBestAtEdge},
                {"bestInside", r::kBestInside},
                {"gainPrompt", r::kGainPrompt},
                {"wetnessPrompt", r::kWetnessPrompt},
                {"stoppedPrompt", r::kStoppedPrompt},
                {"comparisonFigure", r::kComparisonFigure},
                {"references", r::kReferences},
                {"signatureDate", r::kSignatureDate}};
}

// A whole number from lo to hi, as the JSON number it is.
int wholeIn(const Json& value, int lo, int hi, const char* what) {
    // Anything that is not a JSON number, such as the string "3", true or null, becomes NaN and is
    // turned away by the range test below.
    const double d = value.is_number() ? value.get<double>() : std::nan("");
    // The range is tested in the negated form because every comparison with NaN is false, so NaN
    // fails here, where d < lo || d > hi would let it through. With a range of 0 to 20, 3.0 passes
    // as 3, 2.5 fails the floor test and 21 fails the range.
    if (!(d >= lo && d <= hi) || d != std::floor(d))
        throw PageRequestError(std::string(what) + " takes a whole number from " + std::to_string(lo) + " to " +
                               std::to_string(hi));
    // The cast is exact and cannot overflow, since d is by now whole and lies between two ints.
    return static_cast<int>(d);
}

}  // namespace

// The parameter is unnamed because nothing in the request matters. The tables are read anew on
// each call, and the one failure raised here comes from columnSeries.
PageJson catalogueCall(const PageJson&) {
    return Json{{"schemes", schemesJson()},
                {"arguments", argumentsJson()},
                {"fields", fieldsJson()},
                {"variantHeader", study::kVariantHeader},
                {"columns", columnsJson()},
                {"tableVariants", study::kTableVariants},
                {"maxVariants", study::kMaxVariants},
                {"window", windowJson()},
                {"cycle", cycleJson()},
                {"report", reportJson()}};
}

PageJson numbersCall(const PageJson& request) {
    const std::string separator = request.value("separator", std::string(","));
    if (separator != "," && separator != ".") throw PageRequestError("\"separator\" takes \",\" or \".\"");
    // The conditional yields a temporary, a copy of the list or an empty array, and binding it to
    // a const reference keeps it alive to the end of the function. A request without "numbers"
    // thus gives an empty "texts".
    const Json& numbers = request.contains("numbers") ? request.at("numbers") : Json::array();
    if (!numbers.is_array()) throw PageRequestError("\"numbers\" takes a list of [value, D, P]");
    Json texts = Json::array();
    for (const Json& n : numbers) {
        // The order of the tests matters: the type and the size are settled before n[0] is
        // touched, because indexing a const array past its end is not checked.
        if (!n.is_array() || n.size() != 3 || !(n[0].is_number() || n[0].is_null()))
            throw PageRequestError("\"numbers\" takes a list of [value, D, P]");
        // D and P are checked even when the value is null, so [null, 2, 0] is refused although its
        // text would not have used them.
        const int D = wholeIn(n[1], 0, 20, "D");
        const int P = wholeIn(n[2], 1, 17, "P");
        // A null adds an empty text instead of being skipped, so texts[i] always belongs to
        // numbers[i].
        texts.push_back(n[0].is_null() ? std::string() : study::fixedText(n[0].get<double>(), D, P, separator));
    }
    return Json{{"texts", texts}};
}

PageJson messagesCall(const PageJson& request) {
    // Starts as an object, so a request with neither key is answered by {} and not by null. Each
    // part below adds its key only if its own key was in the request.
    Json answer = Json::object();
    if (request.contains("entries")) {
        const Json& entries = request.at("entries");
        if (!entries.is_array()) throw PageRequestError("\"entries\" takes a list of {text, variant}");
        // Local to the call, so the messages of one request never join those of another.
        study::RunMessages messages;
        for (const Json& e : entries) {
            if (!e.is_object() || !e.contains("text") || !e.at("text").is_string())
                throw PageRequestError("\"entries\" takes a list of {text, variant}");
            // The default makes a missing "variant" the same as an explicit null; both become 0
            // below, the number that means no variant.
            const Json variant = e.value("variant", Json(nullptr));
            const int v = variant.is_null() ? 0 : wholeIn(variant, 0, study::kMaxVariants, "variant");
            messages.add(e.at("text").get<std::string>(), v, false);
        }
        // Taken only after the loop, so that the grouping covers all the entries.
        answer["report"] = messages.report();
    }
    if (request.contains("variants")) {
        const Json& list = request.at("variants");
        if (!list.is_array()) throw PageRequestError("\"variants\" takes a list of variants");
        std::vector<int> variants;
        // The lower bound is 1 here, not 0 as for the entries: a list of variants has no place for
        // "none".
        for (const Json& v : list) variants.push_back(wholeIn(v, 1, study::kMaxVariants, "variants"));
        // Sorting has to come first, because unique drops only neighbouring duplicates. For
        // example, [5, 3, 1, 4, 3] is sorted to [1, 3, 3, 4, 5] and then cut to [1, 3, 4, 5], so
        // the page may send variants in any order and more than once.
        std::sort(variants.begin(), variants.end());
        variants.erase(std::unique(variants.begin(), variants.end()), variants.end());
        answer["variantList"] = study::variantList(variants);
    }
    return answer;
}

}  // namespace webcore
