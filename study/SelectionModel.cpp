/*
 * Keeps which radio choice of each group is selected and which input fields are enabled and shown,
 * and changes these flags as choices are picked. A pick passes through choose, select and
 * runAction to the action of its group; a fresh-steam action selects a scheme and an argument in
 * turn, and a scheme action selects an argument, so one click can cascade through all three
 * groups. Codes and positions in the Choice enum convert into each other by fixed offsets, which
 * the static_asserts guard. The flags depend on the order of picks, because an action leaves the
 * controls it has no say over as they were.
 */
#include "SelectionModel.h"

#include "cycles/Schemes.h"
#include "Study.h"

#include <stdexcept>
#include <utility>

namespace study {

namespace {

// The fresh-steam choices; the schemes' and the arguments' come from their
// catalogues.
constexpr std::array<std::string_view, 2> kFreshSteamNames{"RB_X01", "RB_X02"};

// With two fresh-steam and nine scheme choices these come to 2 and 11; a group's code is the enum
// position minus its offset plus 1.
constexpr int kFirstScheme = static_cast<int>(Choice::RB_REN);
constexpr int kFirstArgument = static_cast<int>(Choice::Rb_P0);

static_assert(kFirstScheme == static_cast<int>(std::size(kFreshSteamNames)),
              "the fresh-steam choices come first");
// Only the counts are compared: two scheme choices swapped in the enum would still compile, and
// each would then run the other's action.
static_assert(kFirstArgument - kFirstScheme == tabl1::kSchemeCount,
              "every scheme of the catalogue has its choice, and every scheme choice its row");
static_assert(kChoiceCount - kFirstArgument == kArguments,
              "every argument of the catalogue has its choice, and every argument choice its row");

// What a scheme action does to one control, one cell per scheme in code
// order: '+' enable, '-' disable, 'h' hide (enabled flag kept), '.' leave
// alone. Everything else about a scheme is its row of the scheme catalogue;
// these flags stay a table of their own, one line per control, because a
// control's line across the schemes is what one checks against the scheme
// table, and 34 cells in a catalogue row would read as noise. A line takes
// exactly one cell per scheme: a scheme added without its column, or a
// column too many, does not compile.
using SchemeCells = char[tabl1::kSchemeCount + 1];

// `index` is a Choice or a Field number, as `isChoice` says; the same number can occur in both, so
// neither member identifies a control alone.
struct FlagRow {
    bool isChoice;
    int index;
    char cells[tabl1::kSchemeCount];
};

// Copies the cells without the literal's terminating null, so that cellsKnown can walk the whole
// array and meet nothing but cells.
constexpr FlagRow flagRow(bool isChoice, int index, const SchemeCells& cells) {
    FlagRow r{isChoice, index, {}};
    for (int i = 0; i < tabl1::kSchemeCount; ++i) r.cells[i] = cells[i];
    return r;
}
constexpr FlagRow choiceRow(Choice c, const SchemeCells& cells) {
    return flagRow(true, static_cast<int>(c), cells);
}
constexpr FlagRow fieldRow(Field f, const SchemeCells& cells) {
    return flagRow(false, static_cast<int>(f), cells);
}

// The cell for scheme s is at position s - 1. RB_Tpp's "-++------" thus enables that choice for
// schemes 2 and 3 and disables it for the other seven.
constexpr FlagRow kSchemeFlags[] = {
    choiceRow(Choice::Rb_P0,     "+..++++++"),
    choiceRow(Choice::RB_T0,     "...------"),
    choiceRow(Choice::RB_Pk,     "+..++++++"),
    choiceRow(Choice::RB_Prasd,  "-++++++++"),
    choiceRow(Choice::RB_Prasd2, "-.+-+---+"),
    choiceRow(Choice::RB_Tpp,    "-++------"),
    choiceRow(Choice::RB_Tpp2,   "-.+------"),
    choiceRow(Choice::RB_Pq,     "-..---+-+"),
    fieldRow(Field::P0,          "+....+..."),
    fieldRow(Field::T0,          ".....-..."),
    fieldRow(Field::Pk,          "+....+..."),
    fieldRow(Field::Prasd,       "-++++++++"),
    fieldRow(Field::PrasdMin,    "h++++++++"),
    fieldRow(Field::PrasdMax,    "h++++++++"),
    fieldRow(Field::Prasd2,      "-.+-+-.-+"),
    fieldRow(Field::Prasd2min,   "h.+-+..-+"),
    fieldRow(Field::Prasd2max,   "h.+-+..-+"),
    fieldRow(Field::Tpp,         "-++------"),
    fieldRow(Field::TppMin,      ".++--.---"),
    fieldRow(Field::TppMax,      ".++--.---"),
    fieldRow(Field::Tpp2,        "-.+..-..."),
    fieldRow(Field::Tpp2min,     "..+......"),
    fieldRow(Field::Tpp2max,     "..+......"),
    fieldRow(Field::Pq,          "------+-+"),
    fieldRow(Field::PqMin,       ".----.+-+"),
    fieldRow(Field::PqMax,       ".----.+-+"),
    fieldRow(Field::KPDoiW,      "...++++++"),
    fieldRow(Field::KPDoiS,      "-.+-+-+-+"),
    fieldRow(Field::KPDoiN,      "-++++++++"),
    fieldRow(Field::KPDnas,      "...++++++"),
    fieldRow(Field::dPspp,       "-++++++++"),
    fieldRow(Field::dPspp2,      "-.+-+-+-+"),
    fieldRow(Field::dTspp,       "-..--++++"),
    fieldRow(Field::dTspp2,      "-..---+-+"),
};

constexpr int rowsOf(bool isChoice, int index) {
    int n = 0;
    for (const FlagRow& row : kSchemeFlags) n += row.isChoice == isChoice && row.index == index;
    return n;
}

// Each control has at most one line, and every argument has one for its
// choice and one for its fixed field: which schemes offer it is a decision
// to write down, not a default.
constexpr bool everyArgumentHasItsLines() {
    // A second line for a control would make the result depend on row order, as schemeAction
    // applies the rows one after another and the last would win.
    for (const FlagRow& row : kSchemeFlags)
        if (rowsOf(row.isChoice, row.index) != 1) return false;
    for (int k = kFirstArgument; k < kChoiceCount; ++k)
        if (rowsOf(true, k) != 1) return false;
    // The fixed fields stand in argument order at the head of the fields.
    for (int k = 0; k < kArguments; ++k)
        if (rowsOf(false, k) != 1) return false;
    return true;
}
static_assert(everyArgumentHasItsLines(),
              "one flag line per control, and one for each argument's choice and fixed field");

// 'h' is refused for a choice because a choice has no shown flag: schemeAction would take any cell
// of a choice other than '+' and '.' as a disable.
constexpr bool cellsKnown() {
    for (const FlagRow& row : kSchemeFlags)
        for (char cell : row.cells)
            if (cell != '+' && cell != '-' && cell != '.' && (cell != 'h' || row.isChoice))
                return false;
    return true;
}
static_assert(cellsKnown(), "a cell is '+', '-', '.' or, for a field, 'h'");

}  // namespace

// RB_GPP, at enum position 3, gives scheme code 3 - 2 + 1 = 2 and so takes its name from the
// catalogue row of code 2.
std::string_view choiceName(Choice c) {
    const int i = static_cast<int>(c);
    switch (groupOf(c)) {
    case Group::FreshSteam: return kFreshSteamNames[i];
    case Group::Scheme: return tabl1::findScheme(i - kFirstScheme + 1)->control;
    case Group::Argument: return argumentInfo(i - kFirstArgument + 1).control;
    }
    return {};
}

// Searches through choiceName, so the two directions cannot disagree; the match is exact,
// including case.
std::optional<Choice> choiceByName(std::string_view name) {
    for (int i = 0; i < kChoiceCount; ++i)
        if (choiceName(static_cast<Choice>(i)) == name) return static_cast<Choice>(i);
    return std::nullopt;
}


Group groupOf(Choice c) {
    const int i = static_cast<int>(c);
    if (i < kFirstScheme) return Group::FreshSteam;
    if (i < kFirstArgument) return Group::Scheme;
    return Group::Argument;
}

// The check must precede the arithmetic: code 10 would give 2 + 10 - 1 = 11, which is Rb_P0, an
// argument and not a scheme.
Choice schemeChoice(int schemeKind) {
    if (!tabl1::findScheme(schemeKind)) throw std::out_of_range("SchemeKind");
    return static_cast<Choice>(kFirstScheme + schemeKind - 1);
}
Choice argumentChoice(int argumentKind) {
    return static_cast<Choice>(kFirstArgument + argumentInfo(argumentKind).code - 1);
}
Field fixedField(int argumentKind) { return argumentInfo(argumentKind).fixed; }
Field minField(int argumentKind) { return argumentInfo(argumentKind).min; }
Field maxField(int argumentKind) { return argumentInfo(argumentKind).max; }

std::string schemePicture(int schemeKind) {
    const tabl1::SchemeInfo* s = tabl1::findScheme(schemeKind);
    if (!s) throw std::out_of_range("SchemeKind");
    return s->picture;
}

// Does not look at the enabled flag, so actions may select a disabled choice; only choose refuses
// one. The early return means that selecting the current choice again does not rerun its action.
// The new flag is set before the action runs, so nested selects already see it.
void SelectionModel::select(Choice c) {
    if (selected(c)) return;
    const Group g = groupOf(c);
    for (int i = 0; i < kChoiceCount; ++i)
        if (groupOf(static_cast<Choice>(i)) == g) choices_[i].selected = false;
    choices_[idx(c)].selected = true;
    runAction(c);
}

bool SelectionModel::choose(Choice c) {
    if (!enabled(c)) return false;
    select(c);
    return true;
}

void SelectionModel::runAction(Choice c) {
    const int i = idx(c);
    switch (groupOf(c)) {
    case Group::FreshSteam:
        if (c == Choice::RB_X01)
            drySaturatedAction();
        else
            superheatedAction();
        break;
    case Group::Scheme: schemeAction(i - kFirstScheme + 1); break;
    case Group::Argument: argumentAction(i - kFirstArgument + 1); break;
    }
}

// Sets all eight arguments afresh, so the previous one need not be known: the swept argument shows
// its range fields, the others their fixed field. Enabled flags are not touched.
void SelectionModel::argumentAction(int k) {
    argumentKind_ = k;
    for (int a = 1; a <= kArguments; ++a) {
        const bool isArgument = a == k;
        setShown(minField(a), isArgument);
        setShown(maxField(a), isArgument);
        setShown(fixedField(a), !isArgument);
    }
}

void SelectionModel::schemeAction(int s) {
    schemeKind_ = static_cast<std::uint8_t>(s);
    pictureFile_ = schemePicture(s);
    if (loader_) loader_(pictureFile_);
    // Comes before the flag loop because argumentAction shows and hides fields; run afterwards, it
    // could undo what an 'h' cell hides.
    select(argumentChoice(tabl1::findScheme(s)->argument));
    for (const FlagRow& row : kSchemeFlags) {
        const char cell = row.cells[s - 1];
        // The control keeps its earlier state. Schemes 1 to 3 leave RB_T0 this way, so the
        // fresh-steam action's setting survives them.
        if (cell == '.') continue;
        if (row.isChoice) {
            setEnabled(static_cast<Choice>(row.index), cell == '+');
        } else if (cell == 'h') {
            // No cell shows a field again; a hidden range field returns when argumentAction runs
            // for its argument.
            setShown(static_cast<Field>(row.index), false);
        } else {
            setEnabled(static_cast<Field>(row.index), cell == '+');
        }
    }
}

// Schemes with any other steam need keep their flag. A selected scheme is disabled without being
// deselected, which is why both callers also select RB_REN.
void SelectionModel::setSchemesForFreshSteam(bool superheated) {
    for (const tabl1::SchemeInfo& s : tabl1::schemes()) {
        if (s.steam == tabl1::SteamNeed::Superheated) setEnabled(schemeChoice(s.code), superheated);
        if (s.steam == tabl1::SteamNeed::DrySaturated) setEnabled(schemeChoice(s.code), !superheated);
    }
}

void SelectionModel::drySaturatedAction() {
    freshSteamKind_ = 1.0;
    select(Choice::RB_REN);
    // Needed besides the line above: if RB_REN was already selected, its action did not run and
    // the argument could still be another one.
    select(Choice::Rb_P0);
    setSchemesForFreshSteam(false);
    setEnabled(Choice::RB_T0, false);
    setEnabled(Field::T0, false);
    setEnabled(Field::T0min, false);
    setEnabled(Field::T0max, false);
}

// T0min and T0max have no line in kSchemeFlags, so picking a scheme never changes their enabled
// flags; they follow the fresh steam alone.
void SelectionModel::superheatedAction() {
    freshSteamKind_ = 2.0;
    setSchemesForFreshSteam(true);
    select(Choice::RB_REN);
    select(Choice::Rb_P0);
    setEnabled(Choice::RB_T0, true);
    setEnabled(Field::T0, true);
    setEnabled(Field::T0min, true);
    setEnabled(Field::T0max, true);
}

// Changes shown flags only: the selected choice and argumentKind_ stay as they are.
void SelectionModel::clickArgumentFreeArea() {
    setShown(Field::P0min, false);
    setShown(Field::P0max, false);
    setShown(Field::P0, true);
}

// A picture loader has to be set before this call to receive the first picture, which is loaded
// within the RB_X01 selection below.
void SelectionModel::initialSelection() {
    select(Choice::Rb_P0);
    argumentKind_ = 1;
    setShown(Field::P0min, true);
    setShown(Field::P0max, true);
    setShown(Field::P0, false);

    select(Choice::RB_X01);
    freshSteamKind_ = 1.0;
    for (Choice c : {Choice::RB_GPP, Choice::RB_T0}) setEnabled(c, false);
    for (Field f : {Field::T0, Field::T0max, Field::T0min}) setEnabled(f, false);

    // Returns at once on a new model, since drySaturatedAction has already selected RB_REN; the
    // picture is not loaded twice.
    select(Choice::RB_REN);
    schemeKind_ = 1;

    // Beyond a plain scheme action 1: the range fields of Pр, Tпп and Pq too.
    for (Choice c : {Choice::RB_Prasd, Choice::RB_Tpp, Choice::RB_Pq}) setEnabled(c, false);
    // Column 1 of the table only hides PrasdMin and PrasdMax and leaves TppMin, TppMax, PqMin and
    // PqMax alone, so they are disabled here.
    for (Field f : {Field::Tpp, Field::TppMax, Field::TppMin, Field::Pq, Field::PqMax, Field::PqMin,
                    Field::Prasd, Field::PrasdMax, Field::PrasdMin, Field::KPDoiN, Field::dPspp})
        setEnabled(f, false);
}

}  // namespace study
