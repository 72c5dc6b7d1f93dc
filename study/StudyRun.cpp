// The run behind the OK button.
#include "Study.h"
#include "StudyTexts.h"

#include "properties/Errors.h"
#include "properties/Mirtel.h"
#include "cycles/Schemes.h"

namespace study {

StudyResult::StudyResult() {
    for (OptSeries* s : {&KPDt, &KPDi, &YkVD, &YkSD, &YkND, &KPDtR}) s->fill(0.0);
}

void StudyObserver::selectEfficiencyColumns(int) {}
void StudyObserver::argumentTitle(const std::string&) {}
void StudyObserver::inputsReady(const StudyResult&, int) {}
void StudyObserver::variantStarted(int) {}
void StudyObserver::calculatorMessage(const std::string&) {}
void StudyObserver::resultsReady(const StudyResult&, int) {}

namespace {

StudyRejection reject(const char* message, const ArgumentInfo& arg,
                      std::optional<Field> focus = std::nullopt) {
    return StudyRejection{message, arg.max, arg.min, focus};
}

// The range check of the argument. Only one of the rows after the swapped
// bounds applies to a run; the saturation functions are called only for the
// row that needs them, once, after the swapped-bounds test.
std::optional<StudyRejection> checkRange(const StudyRequest& q) {
    const ArgumentInfo& arg = argumentInfo(q.Argument);
    if (q.ArgMin > q.ArgMax)
        return reject(texts::kMsgSwapped, arg,
                      q.Argument == 1 ? std::optional<Field>(Field::P0min) : std::nullopt);

    mirtel::FloatingPointGuard guard;
    bool rejected = false;
    const char* message = nullptr;
    switch (q.Argument) {
    case 1:
        message = texts::kMsgPo;
        if (q.FreshSteam == 2.0 && q.T0 < 373.0)
            rejected = q.ArgMax >= mirtel::PS_T(q.T0) || q.ArgMin <= q.Pk;
        else if (q.FreshSteam == 1.0)
            rejected = q.ArgMax >= 21.5 || q.ArgMin <= q.Pk;
        break;
    case 2:
        message = texts::kMsgTo;
        if (q.FreshSteam == 2.0 && q.P0 < 21.5) rejected = q.ArgMin <= mirtel::TS_P(q.P0);
        break;
    case 4:
        message = texts::kMsgPrasd;
        rejected = q.ArgMax >= q.P0 || q.ArgMin <= q.Pk;
        break;
    case 5:
        message = texts::kMsgPrasd2;
        rejected = q.ArgMax >= q.Prasd || q.ArgMin <= q.Pk;
        break;
    case 8:
        message = texts::kMsgPq;
        rejected = q.ArgMax >= q.P0 || q.ArgMin <= q.Prasd;
        break;
    default:
        break;
    }
    guard.check();
    if (rejected) return reject(message, arg);
    return std::nullopt;
}

// The efficiencies, losses and temperature differences that a scheme's
// calculator takes, in the window's order, with the rule each must obey.
enum class Sense { efficiency, loss, difference };

struct SenseField {
    Field field;
    Sense rule;
    double StudyRequest::*value;
};

constexpr SenseField kSenseFields[] = {
    {Field::KPDoiW, Sense::efficiency, &StudyRequest::KPDoiW},
    {Field::KPDoiS, Sense::efficiency, &StudyRequest::KPDoiS},
    {Field::KPDoiN, Sense::efficiency, &StudyRequest::KPDoiN},
    {Field::dPspp, Sense::loss, &StudyRequest::dPspp},
    {Field::dPspp2, Sense::loss, &StudyRequest::dPspp2},
    {Field::dTspp, Sense::difference, &StudyRequest::dTspp},
    {Field::dTspp2, Sense::difference, &StudyRequest::dTspp2},
    {Field::KPDnas, Sense::efficiency, &StudyRequest::KPDnas},
};

// Whether the scheme's calculator (or the Rankine comparison) takes the field:
// a scheme without a row takes only what the comparison does.
bool takes(const StudyRequest& q, Field f) {
    const tabl1::SchemeInfo* s = tabl1::findScheme(q.Scheme);
    switch (f) {
    case Field::KPDoiW: return true;
    case Field::KPDoiS:
    case Field::dPspp2: return s && s->hasIP;
    case Field::KPDoiN:
    case Field::dPspp: return s && s->hasLP;  // every scheme with a reheat or a separator
    case Field::dTspp: return s && s->steamReheatStages >= 1;
    case Field::dTspp2: return s && s->steamReheatStages == 2;
    case Field::KPDnas: return q.PumpWork != 0;
    default: return false;
    }
}



// Fails also for a nan, which no comparison lets through.
bool sensible(Sense rule, double x) {
    switch (rule) {
    case Sense::efficiency: return x > 0 && x <= 1;
    case Sense::loss: return x >= 0 && x < 100;
    case Sense::difference: return x >= 0;
    }
    return false;
}

// The first field, in the window's order, whose value no plant can have.
std::optional<StudyRejection> checkSense(const StudyRequest& q) {
    for (const SenseField& f : kSenseFields) {
        if (!takes(q, f.field) || sensible(f.rule, q.*f.value)) continue;
        const char* rule = f.rule == Sense::efficiency ? texts::kMsgEfficiencyRange
                           : f.rule == Sense::loss     ? texts::kMsgLossRange
                                                       : texts::kMsgNegativeDifference;
        return StudyRejection{std::string(texts::kMsgValue) + fieldCaption(f.field) + rule,
                              std::nullopt, std::nullopt, f.field};
    }
    return std::nullopt;
}

// What the run hands to the scheme's calculator: nothing computed yet,
// except the cylinders the scheme does not have, which show 0.
tabl1::CycleResult handedIn(int scheme) {
    tabl1::CycleResult r;
    if (const tabl1::SchemeInfo* s = tabl1::findScheme(scheme)) {
        if (!s->hasIP) r.YkSD = 0.0;
        if (!s->hasLP) r.YkND = 0.0;
    }
    return r;
}

// The results a variant stores, for a guard that cannot see the operations.
void noteResults(const tabl1::CycleResult& r) {
    for (const auto* field : {&r.KPDt, &r.KPDi, &r.YkVD, &r.YkSD, &r.YkND})
        mirtel::noteResult(*field);
}
void noteResults(const tabl1::CycleResult& comparison, const tabl1::CycleResult& r) {
    mirtel::noteResult(comparison.KPDt);
    noteResults(r);
}

}  // namespace

StudyOutcome runStudy(const StudyInput& input, const std::string& sep, StudyResult& result,
                      StudyObserver& observer) {
    StudyOutcome outcome;
    StudyRequest& q = outcome.request;
    const StudySelection& sel = input.selection;
    q.Scheme = sel.Scheme;
    q.Argument = sel.Argument;
    q.FreshSteam = sel.FreshSteam;
    q.PumpWork = sel.PumpWork;
    q.WetnessCoef = sel.WetnessCoef;

    // A text that is not a number names its field.
    auto read = [&](Field f, bool integer, auto convert) {
        const std::string& text = input.fields.text(f);
        try {
            return convert(text);
        } catch (const ConversionError& e) {
            throw FieldConversionError(e, f, text, integer);
        }
    };
    auto real = [&](Field f) { return read(f, false, [&](const std::string& t) { return readReal(t, sep); }); };
    const ArgumentInfo& arg = argumentInfo(q.Argument);  // a code the window cannot hold throws

    // 1. The variant count; the series hold 25 variants and the step needs two.
    q.Nvar = read(Field::Nvar, true, [](const std::string& t) { return readInteger(t); });
    if (q.Nvar < 2 || q.Nvar > kMaxVariants) {
        outcome.rejection = StudyRejection{texts::kMsgNvar, std::nullopt, std::nullopt, std::nullopt};
        return outcome;
    }

    // 2. Every fixed field, whatever the scheme uses: the efficiencies and
    // losses, then the arguments' fixed values in argument order.
    q.KPDoiW = real(Field::KPDoiW);
    q.KPDoiS = real(Field::KPDoiS);
    q.KPDoiN = real(Field::KPDoiN);
    q.dPspp = real(Field::dPspp);
    q.dPspp2 = real(Field::dPspp2);
    q.dTspp = real(Field::dTspp);
    q.dTspp2 = real(Field::dTspp2);
    q.KPDnas = real(Field::KPDnas);
    for (int k = 1; k <= kArguments; ++k) {
        const ArgumentInfo& a = argumentInfo(k);
        q.*a.value = real(a.fixed);
    }

    // 3. and 4.
    observer.selectEfficiencyColumns(q.Nvar);
    observer.argumentTitle(arg.title);
    q.ArgMax = real(arg.max);
    q.ArgMin = real(arg.min);
    if (auto rejection = checkSense(q)) {
        outcome.rejection = std::move(rejection);
        return outcome;
    }
    if (auto rejection = checkRange(q)) {
        outcome.rejection = std::move(rejection);
        return outcome;
    }

    // 5. The sweep, computed aside first so that an overflow writes nothing.
    StudyResult::Series x{};
    {
        mirtel::FloatingPointGuard guard;
        const double step = (q.ArgMax - q.ArgMin) / (q.Nvar - 1);
        for (int v = 1; v <= q.Nvar; ++v) mirtel::noteResult(x[v] = q.ArgMin + (v - 1) * step);
        guard.check();
    }
    for (int v = 1; v <= q.Nvar; ++v) {
        result.X[v] = x[v];
        for (int k = 1; k <= kArguments; ++k) result.input(k)[v] = q.*argumentInfo(k).value;
        result.input(q.Argument)[v] = x[v];
    }
    // 6.
    observer.inputsReady(result, q.Nvar);

    // 7. The message hook may be a window with arithmetic of its own, so the
    // variant's floating-point flags are kept across it.
    const tabl1::MessageSink show = [&observer](const std::string& message) {
        const mirtel::FloatingPointRecordKept kept;
        observer.calculatorMessage(message);
    };
    const tabl1::Calculator rankine = tabl1::calculatorFor(1);
    const tabl1::Calculator scheme = tabl1::calculatorFor(q.Scheme);
    for (int v = 1; v <= q.Nvar; ++v) {
        observer.variantStarted(v);
        const tabl1::CycleInputs in = variantInputs(q, result, v);
        mirtel::FloatingPointGuard guard;
        tabl1::CycleResult comparison;
        if (rankine) rankine(in, comparison, show);
        tabl1::CycleResult r = handedIn(q.Scheme);
        if (scheme) scheme(in, r, show);
        noteResults(comparison, r);
        guard.check();  // no nan or inf reaches the series
        result.KPDtR[v] = comparison.KPDt;
        result.KPDt[v] = r.KPDt;
        result.KPDi[v] = r.KPDi;
        result.YkVD[v] = r.YkVD;
        result.YkSD[v] = r.YkSD;
        result.YkND[v] = r.YkND;
    }
    // 8.
    observer.resultsReady(result, q.Nvar);
    return outcome;
}

tabl1::CycleInputs variantInputs(const StudyRequest& q, const StudyResult& result, int v) {
    return tabl1::CycleInputs{
        .WetnessCoef = q.WetnessCoef, .PumpWork = q.PumpWork,
        .P0 = result.P0[v],           .T0 = result.T0[v],
        .FreshSteam = q.FreshSteam,   .Pk = result.Pk[v],
        .Prasd = result.Prasd[v],     .Prasd2 = result.Prasd2[v],
        .Tpp = result.Tpp[v],         .Tpp2 = result.Tpp2[v],
        .Pq = result.Pq[v],           .KPDoiW = q.KPDoiW,
        .KPDoiS = q.KPDoiS,           .KPDoiN = q.KPDoiN,
        .KPDnas = q.KPDnas,           .dPspp = q.dPspp,
        .dPspp2 = q.dPspp2,           .dTspp = q.dTspp,
        .dTspp2 = q.dTspp2,
    };
}

tabl1::CycleResult observeVariant(const StudyRequest& q, const StudyResult& result, int v,
                                  tabl1::CycleObserver& observer,
                                  const tabl1::MessageSink& show) {
    if (v < 1 || v > q.Nvar || v > kMaxVariants)
        throw std::out_of_range("variant " + std::to_string(v) + " of a run of " +
                                std::to_string(q.Nvar));
    const tabl1::ObservedCalculator scheme = tabl1::observedCalculatorFor(q.Scheme);
    if (!scheme) throw std::out_of_range("no calculator for scheme " + std::to_string(q.Scheme));
    // As in the run, the hook may do arithmetic of its own.
    const tabl1::MessageSink keepFlags = [&show](const std::string& message) {
        if (!show) return;
        const mirtel::FloatingPointRecordKept kept;
        show(message);
    };
    tabl1::CycleResult r = handedIn(q.Scheme);
    mirtel::FloatingPointGuard guard;
    scheme(variantInputs(q, result, v), r, keepFlags, &observer);
    noteResults(r);
    guard.check();
    return r;
}

StudyOutcome runStudy(const StudyInput& input, const std::string& sep, StudyResult& result) {
    StudyObserver quiet;
    return runStudy(input, sep, result, quiet);
}

}  // namespace study
