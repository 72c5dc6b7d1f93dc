// The study run: one parametric sweep of a plant scheme, without any window.
//
// The run reads its request from field texts (Fields.h), checks the argument's range, sweeps the
// argument, calls the Rankine comparison and the scheme's calculator for every
// variant and keeps everything in a StudyResult that outlives the run. The
// window follows the run through a StudyObserver, so that it can set its
// table selection, axis title and cells at the moments the run reaches them.
#pragma once

#include "Fields.h"
#include "base/Failure.h"
#include "cycles/Tabl1.h"

#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace study {

inline constexpr int kMaxVariants = 25;   // series length
inline constexpr int kTableVariants = 15; // variant rows of the window's table
inline constexpr int kArguments = 8;      // ArgumentKind 1..8, also result columns 1..8
// The result columns: the arguments' input series in argument order, then the
// outputs KPDt, KPDi, YkVD, YkSD and YkND.
inline constexpr int kOutputColumns = 5;
inline constexpr int kResultColumns = kArguments + kOutputColumns;
inline constexpr int kFirstOutputColumn = kArguments + 1;
inline constexpr int kKPDtColumn = kFirstOutputColumn, kKPDiColumn = kFirstOutputColumn + 1;

// Series indexed 1..25 (index 0 unused), as the run leaves them. Inputs are
// always written; an output that a calculator did not reach is empty ("not
// computed"), except the cylinders a scheme lacks, which hold 0.
struct StudyResult {
    using Series = std::array<double, kMaxVariants + 1>;
    using OptSeries = std::array<std::optional<double>, kMaxVariants + 1>;
    Series X{}, P0{}, T0{}, Pk{}, Prasd{}, Prasd2{}, Tpp{}, Tpp2{}, Pq{};
    OptSeries KPDt, KPDi, YkVD, YkSD, YkND, KPDtR;
    StudyResult();  // every entry 0, as at program start

    // The input series that ArgumentKind 1..8 sweeps (P0, T0, …, Pq);
    // throws std::out_of_range for any other code.
    Series& input(int argument);
    const Series& input(int argument) const;
};

// A failed range check: the message, the argument's max and min fields to
// empty, and the field to focus, if any. The refusal of a variant count
// outside 2..25 empties nothing: both are empty then.
struct StudyRejection {
    std::string message;
    std::optional<Field> emptyMax, emptyMin;
    std::optional<Field> focus;
};

// --- input ------------------------------------------------------------------

// Selections and switches as the window holds them.
struct StudySelection {
    int Scheme = 1;            // SchemeKind 1..9
    int Argument = 1;          // ArgumentKind 1..8
    double FreshSteam = 1.0;   // 1.0 dry saturated, 2.0 superheated
    double PumpWork = 1.0;     // 1.0 taken into account, 0.0 not
    double WetnessCoef = 1.2;  // 1.2 taken into account, 0.0 not
};

struct StudyInput {
    FieldTexts fields = defaultFieldTexts();
    StudySelection selection;
};

// The parameter set of one run, as read from the texts.
struct StudyRequest {
    int Scheme = 1, Argument = 1;
    double FreshSteam = 1.0;
    double P0 = 0, T0 = 0, Pk = 0, Prasd = 0, Prasd2 = 0, Tpp = 0, Tpp2 = 0, Pq = 0;
    double ArgMin = 0, ArgMax = 0;
    double KPDoiW = 0, KPDoiS = 0, KPDoiN = 0, KPDnas = 0;
    double dPspp = 0, dPspp2 = 0, dTspp = 0, dTspp2 = 0;
    double PumpWork = 1.0, WetnessCoef = 1.2;
    int Nvar = 0;
};

// --- reading numbers ------------------------------------------------------------

// A text that is not a number; what() is "'TEXT' is not a valid floating
// point value" or "'TEXT' is not a valid integer value", TEXT being the text
// as handed to the conversion (after the separator replacement).
class ConversionError : public terba::Failure {
public:
    using terba::Failure::Failure;
};

// The same met in a field of the study: what() stays the conversion's own
// text; the field and its text as it was typed say where, so that a window
// can name the field and take the student there.
class FieldConversionError : public ConversionError {
public:
    FieldConversionError(const ConversionError& e, Field field, std::string typed, bool integer)
        : ConversionError(e.what()), field_(field), typed_(std::move(typed)), integer_(integer) {}
    Field field() const { return field_; }
    const std::string& typed() const { return typed_; }
    bool wholeNumber() const { return integer_; }  // a whole number was wanted

private:
    Field field_;
    std::string typed_;
    bool integer_;
};

// The first comma or full stop of `text` becomes `decimalSeparator` (the
// locale's, UTF-8), then the text is converted under that separator: "8.5"
// and "8,5" give 8.5, "8,5,1" and "" throw ConversionError. Blanks around the
// number are allowed; an exponent (e/E) is allowed; thousands groups are not.
double readReal(const std::string& text, const std::string& decimalSeparator);
// A whole number (optional leading blanks and sign, decimal digits, 32-bit).
int readInteger(const std::string& text);

// --- arguments ------------------------------------------------------------------

// One row per argument: everything the program keeps about it.
struct ArgumentInfo {
    int code;                // ArgumentKind
    const char* control;     // the window's choice: "Rb_P0", "RB_T0", …
    const char* caption;     // the choice's caption
    const char* name;        // "Po", "To", "Pк", …
    Field fixed, min, max;   // its fixed-value field and its range fields
    const char* title;       // bottom-axis title of the chart
    const char* sheetText;   // the spreadsheet's C21
    StudyResult::Series StudyResult::* series;  // the input series it sweeps
    double StudyRequest::* value;               // its fixed value in a request
};
// ArgumentKind 1..8; throws std::out_of_range for any other code.
const ArgumentInfo& argumentInfo(int argument);

// --- cell texts -----------------------------------------------------------------

// One row per result column. Columns 1..8 show the arguments' input series
// in argument order, 9..13 the outputs.
struct ColumnFormat {
    const char* header;       // the window's and the console's: "Po,МПа", …, "Yк.нд"
    const char* sheetHeader;  // the spreadsheet's, whose wetness columns differ: "Yк(нд)"
    int D;                    // digits after the decimal separator
    int P;                    // most significant digits
    StudyResult::OptSeries StudyResult::* output;  // columns 9..13; null for an input
};
// The header of the variant-number column before column 1.
inline constexpr const char* kVariantHeader = "N, вар";
// Result columns 1..13; throws std::out_of_range for any other column.
const ColumnFormat& columnFormat(int column);

// Fixed notation: rounded at D decimals or P significant digits, whichever
// comes first (an exact halfway value rounds away from zero), written with
// exactly D decimals and `decimalSeparator`; a value that rounds to zero has
// no minus sign. More than P digits before the separator: scientific form
// "d,ddd…E+XX" (P significant digits, trailing zeros dropped, exponent of at
// least two digits).
std::string fixedText(double value, int D, int P, const std::string& decimalSeparator);

// The value of column 1..13 in variant v (empty when not computed).
std::optional<double> columnValue(const StudyResult& result, int column, int v);
// The text of column 1..13 in variant v; "" for a value not computed.
std::string cellText(const StudyResult& result, int column, int v,
                     const std::string& decimalSeparator);

// --- the run ------------------------------------------------------------------

// The moments of a run that the window shows. Every hook has an empty default.
class StudyObserver {
public:
    virtual ~StudyObserver() = default;
    // After the fields are read: the table's selection goes to columns 9..10,
    // rows 1..nvar.
    virtual void selectEfficiencyColumns(int nvar);
    // Before the range fields are read: the chart's bottom-axis title. Comes
    // before a rejection too.
    virtual void argumentTitle(const std::string& title);
    // The input series 1..nvar are written, before any calculation: columns
    // 1..8 of rows 1..nvar are to be written now.
    virtual void inputsReady(const StudyResult& result, int nvar);
    // Variant v's calculations begin (the Rankine comparison, then the
    // scheme); messages and warnings until the next call belong to it.
    virtual void variantStarted(int v);
    // A message that a calculator shows; the run goes on when this returns.
    // The floating-point flags are kept across the call, so the hook may do
    // any arithmetic.
    virtual void calculatorMessage(const std::string& text);
    // Every variant is computed: columns 9..13 of rows 1..nvar are to be
    // written now. The run has succeeded when runStudy returns after this.
    virtual void resultsReady(const StudyResult& result, int nvar);
};

struct StudyOutcome {
    std::optional<StudyRejection> rejection;  // empty: the study finished
    StudyRequest request;                     // as far as it was read
};

// One run of the OK button. Reads Nvar, then the sixteen fixed fields (KPDoiW,
// KPDoiS, KPDoiN, dPspp, dPspp2, dTspp, dTspp2, KPDnas, P0, T0, Pk, Prasd,
// Prasd2, Tpp, Tpp2, Pq), then the argument's max and min fields; checks
// that the efficiencies, losses and temperature differences the scheme takes
// are possible (the first that is not is rejected with the focus on its
// field and nothing emptied); checks the range; sweeps; computes each variant (Rankine comparison, then the scheme's
// calculator) under a floating-point guard.
//
// An Argument outside 1..8 throws std::out_of_range before anything is read;
// a Scheme without a calculator (outside 1..9) computes nothing, its outputs
// stay "not computed". A variant count outside 2..25 is refused right after
// it is read, with the message "  Ошибка в поле Nвар". A rejection leaves
// `result` unchanged. Throws FieldConversionError at the first text that is not
// a number (nothing written); mirtel::PropertyError or mirtel::ArithmeticError
// from the range check's saturation functions (nothing written) or from a
// variant (the input series and the variants before the failing one are
// rewritten, and inputsReady has been called).
StudyOutcome runStudy(const StudyInput& input, const std::string& decimalSeparator,
                      StudyResult& result, StudyObserver& observer);

// The same with an observer that shows nothing and drops calculator messages.
StudyOutcome runStudy(const StudyInput& input, const std::string& decimalSeparator,
                      StudyResult& result);

// --- one variant again ------------------------------------------------------------

// What the run hands to the calculator for variant v: the request's
// efficiencies, losses and switches with the variant's input series.
tabl1::CycleInputs variantInputs(const StudyRequest& request, const StudyResult& result, int v);

// Variant v (1..request.Nvar) of a finished run, computed once more by the
// scheme's calculator with an observer of its state points. Inputs and the
// handed-in result are the run's own, so the returned result is bit for bit
// the one the run kept. Calculator messages go to `show` (none: dropped).
// Throws std::out_of_range for v outside 1..Nvar or a scheme outside 1..9,
// and whatever the run's variant would throw.
tabl1::CycleResult observeVariant(const StudyRequest& request, const StudyResult& result, int v,
                                  tabl1::CycleObserver& observer,
                                  const tabl1::MessageSink& show = {});

}  // namespace study
