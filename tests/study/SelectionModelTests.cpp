// The selection model as a table: every case starts from the window's initial
// selection, applies user actions and checks codes and flags. The expected
// flags were worked out by hand from the scheme table and the actions.
#include "study/SelectionModel.h"

#include "cycles/Schemes.h"
#include "study/Study.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using study::Choice;
using study::Field;
using study::SelectionModel;

namespace {

// Splits at white space, so runs of blanks give no empty words and an empty text gives an empty
// list. A case that leaves one of its flag lists empty therefore checks nothing for that list.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// One row of the table: the actions to apply and the state expected after the last of them. The
// loads and the selected choices are compared in full, while the enabled, disabled, shown and
// hidden lists are checked only for the names they hold.
struct Case {
    const char* name;
    // Names of choices picked by the user, in order; "free" is a click on the
    // free area of the argument group; "!NAME" a pick that must be refused
    // because the choice is disabled.
    const char* actions;
    // The three codes read from the model at the end: scheme 1 to 9, argument 1 to 8, and fresh
    // steam 1.0 for dry saturated or 2.0 for superheated.
    int scheme;
    int argument;
    double freshSteam;
    // Every picture loaded since the window's creation, in order.
    const char* loads;
    // Exactly these choices are selected.
    const char* selected;
    // Choices or fields.
    const char* enabled;
    // Choices or fields as well. A name left out of both lists is not checked, so a case can keep
    // to the flags it is about.
    const char* disabled;
    // Fields.
    const char* shown;
    // A null pointer here stands for P0 and the names in kAllRangeButPo, which the test puts in
    // before splitting.
    const char* hidden;
};

// The minimum and maximum fields of the seven arguments other than Po. The pieces are joined by
// the compiler, so each one but the last has to end in a blank or two names would run together.
constexpr const char* kAllRangeButPo =
    "LbEd_T0min LbEd_T0max LbEd_Pkmin LbEd_Pkmax LbEd_PrasdMin LbEd_PrasdMax LbEd_Prasd2min "
    "LbEd_Prasd2max LbEd_TppMin LbEd_TppMax LbEd_Tpp2min LbEd_Tpp2max LbEd_PqMin LbEd_PqMax";

// The start state has to stay first, because another test reads it as kCases[0]. Each list of
// loads begins with the picture of scheme 1, which the initial selection loads. In "RB_CPP2
// RB_Prasd RB_CPP2" the first pick moves the argument to 8, the second to 4, and the third changes
// nothing: the argument stays 4 and the picture of scheme 7 is loaded once. A range on show
// replaces the single field of the same argument, so with argument 4 PrasdMin and PrasdMax are
// shown and Prasd is hidden.
const Case kCases[] = {
    {"StartState", "", 1, 1, 1.0, "Ris_SXEM/Sx1B.bmp", "RB_REN Rb_P0 RB_X01",
     "RB_X01 RB_X02 RB_REN RB_C RB_C2 RB_CPP RB_CPP2 RB_GPP1 RadioButton1 Rb_P0 RB_Pk "
     "LbEd_P0 LbEd_P0min LbEd_P0max LbEd_Pk LbEd_Pkmin LbEd_Pkmax LbEd_Prasd2min LbEd_Prasd2max "
     "LbEd_Tpp2min LbEd_Tpp2max LbEd_KPDoiW LbEd_KPDnas",
     "RB_GPP RB_GPP2 RB_T0 RB_Prasd RB_Prasd2 RB_Tpp RB_Tpp2 RB_Pq "
     "LbEd_T0 LbEd_T0min LbEd_T0max LbEd_Prasd LbEd_PrasdMin LbEd_PrasdMax LbEd_Prasd2 LbEd_Tpp "
     "LbEd_TppMin LbEd_TppMax LbEd_Tpp2 LbEd_Pq LbEd_PqMin LbEd_PqMax LbEd_KPDoiS LbEd_KPDoiN "
     "LbEd_dPspp LbEd_dPspp2 LbEd_dTspp LbEd_dTspp2",
     "LbEd_P0min LbEd_P0max LbEd_T0 LbEd_Pk LbEd_Prasd LbEd_Prasd2 LbEd_Tpp LbEd_Tpp2 LbEd_Pq "
     "LbEd_KPDoiW LbEd_KPDoiS LbEd_KPDoiN LbEd_KPDnas LbEd_dPspp LbEd_dPspp2 LbEd_dTspp LbEd_dTspp2",
     nullptr /* filled below: P0 and every other range field */},

    {"Scheme7_SelectsPq_EnablesAllLossFields", "RB_CPP2", 7, 8, 1.0,
     "Ris_SXEM/Sx1B.bmp Ris_SXEM/Sx7B.bmp", "RB_CPP2 RB_Pq RB_X01",
     "Rb_P0 RB_Pk RB_Prasd RB_Pq LbEd_PqMin LbEd_PqMax LbEd_Prasd LbEd_PrasdMin LbEd_PrasdMax "
     "LbEd_KPDoiW LbEd_KPDoiS LbEd_KPDoiN LbEd_KPDnas LbEd_dPspp LbEd_dPspp2 LbEd_dTspp LbEd_dTspp2 "
     "LbEd_Prasd2min LbEd_Prasd2max",
     "RB_T0 RB_Prasd2 RB_Tpp RB_Tpp2 LbEd_Tpp LbEd_TppMin LbEd_TppMax LbEd_Prasd2 LbEd_T0",
     "LbEd_PqMin LbEd_PqMax LbEd_P0 LbEd_Prasd", "LbEd_Pq LbEd_P0min LbEd_P0max"},

    {"Scheme6_SelectsPrasd_ShowsItsRange", "RB_CPP", 6, 4, 1.0,
     "Ris_SXEM/Sx1B.bmp Ris_SXEM/Sx6B.bmp", "RB_CPP RB_Prasd RB_X01",
     "Rb_P0 RB_Pk RB_Prasd LbEd_P0 LbEd_Pk LbEd_Prasd LbEd_PrasdMin LbEd_PrasdMax LbEd_KPDoiW "
     "LbEd_KPDoiN LbEd_KPDnas LbEd_dPspp LbEd_dTspp LbEd_Prasd2min LbEd_Prasd2max",
     "RB_T0 RB_Prasd2 RB_Tpp RB_Tpp2 RB_Pq LbEd_T0 LbEd_Prasd2 LbEd_Tpp LbEd_TppMin LbEd_TppMax "
     "LbEd_Tpp2 LbEd_Pq LbEd_PqMin LbEd_PqMax LbEd_KPDoiS LbEd_dPspp2 LbEd_dTspp2",
     "LbEd_PrasdMin LbEd_PrasdMax LbEd_P0", "LbEd_Prasd LbEd_P0min LbEd_P0max"},

    {"ReselectingScheme_KeepsUsersArgument_NoReload", "RB_CPP2 RB_Prasd RB_CPP2", 7, 4, 1.0,
     "Ris_SXEM/Sx1B.bmp Ris_SXEM/Sx7B.bmp", "RB_CPP2 RB_Prasd RB_X01", "RB_Pq", "",
     "LbEd_PrasdMin LbEd_PrasdMax LbEd_Pq", "LbEd_Prasd LbEd_PqMin LbEd_PqMax"},

    {"Scheme4Then5_ArgumentAlreadyPrasd_RangeStaysShown", "RB_C RB_C2", 5, 4, 1.0,
     "Ris_SXEM/Sx1B.bmp Ris_SXEM/Sx4B.bmp Ris_SXEM/Sx5B.bmp", "RB_C2 RB_Prasd RB_X01",
     "RB_Prasd RB_Prasd2 LbEd_Prasd2 LbEd_Prasd2min LbEd_Prasd2max LbEd_KPDoiS LbEd_dPspp2 "
     "LbEd_PrasdMin LbEd_PrasdMax",
     "RB_Tpp RB_Tpp2 RB_Pq LbEd_Pq LbEd_PqMin LbEd_PqMax LbEd_Tpp LbEd_TppMin LbEd_dTspp LbEd_dTspp2",
     "LbEd_PrasdMin LbEd_PrasdMax", "LbEd_Prasd"},

    {"Superheated_FromScheme5WithPrasd2_BackToRankineAndPo", "RB_C2 RB_Prasd2 RB_X02", 1, 1, 2.0,
     "Ris_SXEM/Sx1B.bmp Ris_SXEM/Sx5B.bmp Ris_SXEM/Sx1B.bmp", "RB_REN Rb_P0 RB_X02",
     "RB_GPP RB_GPP2 RB_REN RB_T0 LbEd_T0 LbEd_T0min LbEd_T0max Rb_P0 RB_Pk",
     "RB_C RB_C2 RB_CPP RB_CPP2 RB_GPP1 RadioButton1 RB_Prasd RB_Prasd2 LbEd_Prasd2 LbEd_KPDoiS "
     "LbEd_dPspp2",
     "LbEd_P0min LbEd_P0max LbEd_Prasd2", "LbEd_P0 LbEd_Prasd2min LbEd_Prasd2max LbEd_PrasdMin"},

    {"DrySaturated_FromRankineWithTo_BackToPo", "RB_X02 RB_T0 RB_X01", 1, 1, 1.0,
     "Ris_SXEM/Sx1B.bmp", "RB_REN Rb_P0 RB_X01",
     "RB_C RB_C2 RB_CPP RB_CPP2 RB_GPP1 RadioButton1",
     "RB_T0 LbEd_T0 LbEd_T0min LbEd_T0max RB_GPP RB_GPP2",
     "LbEd_P0min LbEd_P0max LbEd_T0", "LbEd_P0 LbEd_T0min LbEd_T0max"},

    {"ReselectingFreshSteam_RunsNothing", "RB_Pk RB_X01", 1, 3, 1.0, "Ris_SXEM/Sx1B.bmp",
     "RB_REN RB_Pk RB_X01", "", "", "LbEd_Pkmin LbEd_Pkmax LbEd_P0", "LbEd_Pk LbEd_P0min LbEd_P0max"},

    {"FreeAreaClick_ShowsPoField_KeepsArgument", "free", 1, 1, 1.0, "Ris_SXEM/Sx1B.bmp",
     "RB_REN Rb_P0 RB_X01", "", "", "LbEd_P0", "LbEd_P0min LbEd_P0max"},

    {"FreeAreaClick_ThenAnotherArgumentAndPo_ShowsRangeAgain", "free RB_Pk Rb_P0", 1, 1, 1.0,
     "Ris_SXEM/Sx1B.bmp", "RB_REN Rb_P0 RB_X01", "", "", "LbEd_P0min LbEd_P0max LbEd_Pk",
     "LbEd_P0 LbEd_Pkmin LbEd_Pkmax"},

    {"DisabledChoice_IsRefused", "!RB_GPP !RB_Tpp", 1, 1, 1.0, "Ris_SXEM/Sx1B.bmp",
     "RB_REN Rb_P0 RB_X01", "", "RB_GPP RB_Tpp", "LbEd_P0min LbEd_P0max LbEd_Tpp", "LbEd_TppMin"},

    // With superheated steam, scheme 2 keeps what scheme 3 enabled before it ...
    {"Scheme2AfterScheme3_KeepsScheme3Flags", "RB_X02 RB_GPP2 RB_GPP", 2, 4, 2.0,
     "Ris_SXEM/Sx1B.bmp Ris_SXEM/Sx3B.bmp Ris_SXEM/Sx2B.bmp", "RB_GPP RB_Prasd RB_X02",
     "RB_Prasd2 RB_Tpp2 LbEd_Prasd2 LbEd_Tpp2 LbEd_KPDoiS LbEd_dPspp2 RB_Tpp LbEd_Tpp LbEd_TppMin "
     "LbEd_TppMax RB_T0",
     "LbEd_Pq LbEd_PqMin LbEd_PqMax", "LbEd_PrasdMin LbEd_PrasdMax", "LbEd_Prasd"},
    // ... whereas after scheme 1 it finds them disabled.
    {"Scheme2AfterScheme1_FindsThemDisabled", "RB_X02 RB_GPP", 2, 4, 2.0,
     "Ris_SXEM/Sx1B.bmp Ris_SXEM/Sx2B.bmp", "RB_GPP RB_Prasd RB_X02",
     "RB_Prasd RB_Tpp LbEd_Prasd LbEd_PrasdMin LbEd_PrasdMax LbEd_Tpp LbEd_TppMin LbEd_TppMax "
     "LbEd_KPDoiN LbEd_dPspp",
     "RB_Prasd2 RB_Tpp2 RB_Pq LbEd_Prasd2 LbEd_Tpp2 LbEd_KPDoiS LbEd_dPspp2 LbEd_Pq LbEd_PqMin",
     "LbEd_PrasdMin LbEd_PrasdMax", "LbEd_Prasd"},

    // Scheme 9 has separators: it varies Pр and needs dry saturated steam.
    {"Scheme9_SelectsPrasd", "RadioButton1", 9, 4, 1.0, "Ris_SXEM/Sx1B.bmp Ris_SXEM/Sx9B.bmp",
     "RadioButton1 RB_Prasd RB_X01",
     "Rb_P0 RB_Pk RB_Prasd RB_Prasd2 RB_Pq LbEd_Prasd LbEd_PrasdMin LbEd_PrasdMax LbEd_Prasd2 "
     "LbEd_Prasd2min LbEd_Prasd2max LbEd_Pq LbEd_PqMin LbEd_PqMax LbEd_KPDoiS LbEd_KPDoiN "
     "LbEd_dPspp LbEd_dPspp2 LbEd_dTspp LbEd_dTspp2",
     "RB_T0 RB_Tpp RB_Tpp2 LbEd_Tpp LbEd_TppMin LbEd_TppMax", "LbEd_PrasdMin LbEd_PrasdMax",
     "LbEd_Prasd"},
    {"Scheme9_UnavailableWithSuperheatedSteam", "RB_X02 !RadioButton1", 1, 1, 2.0,
     "Ris_SXEM/Sx1B.bmp", "RB_REN Rb_P0 RB_X02", "RB_GPP RB_GPP2", "RadioButton1 RB_C", "", ""},
    {"Scheme9_AvailableAgainWithDrySteam", "RB_X02 RB_X01 RadioButton1", 9, 4, 1.0,
     "Ris_SXEM/Sx1B.bmp Ris_SXEM/Sx9B.bmp", "RadioButton1 RB_Prasd RB_X01", "RadioButton1", "", "",
     ""},
};

// GoogleTest finds this by the namespace of Case and prints the name of a failing row with it;
// otherwise it would dump the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SelectionTable : public ::testing::TestWithParam<Case> {};

// Checks one flag of a named choice or field and reports the case and name.
void expectFlag(const SelectionModel& m, const std::string& name, const char* what, bool want) {
    // Adds the control's name to a failure that does not mention it itself.
    SCOPED_TRACE(name);
    const auto choice = study::choiceByName(name);
    const auto field = study::fieldByName(name);
    // An ASSERT leaves only this function, so a misspelt name is reported and the caller goes on
    // with its next one. It also guarantees that one of the two optionals may be dereferenced
    // below.
    ASSERT_TRUE(choice || field) << "unknown control " << name;
    const std::string kind = what;
    if (kind == "enabled") {
        EXPECT_EQ(choice ? m.enabled(*choice) : m.enabled(*field), want) << name << " enabled";
    } else {
        // Choices have no shown flag, so a choice listed under shown or hidden is an error in the
        // table.
        ASSERT_TRUE(field) << name << " is not a field";
        EXPECT_EQ(m.shown(*field), want) << name << " shown";
    }
}

// Replays the actions of a row on a new model, then compares codes, pictures, selection and flags.
// Nothing is checked between the actions except whether each pick was accepted.
TEST_P(SelectionTable, ActionsGiveExpectedFlags) {
    const Case& c = GetParam();
    SelectionModel m;
    std::vector<std::string> loads;
    // Set before the initial selection, or the first picture would be missing from the recorded
    // loads.
    m.setPictureLoader([&](const std::string& file) { loads.push_back(file); });
    m.initialSelection();

    for (const std::string& action : words(c.actions)) {
        if (action == "free") {
            m.clickArgumentFreeArea();
            continue;
        }
        // The mark is cut off before the lookup. Words are never empty, so front() has a character
        // to read.
        const bool refused = action.front() == '!';
        const std::string name = refused ? action.substr(1) : action;
        const auto choice = study::choiceByName(name);
        ASSERT_TRUE(choice) << "unknown choice " << name;
        // The result must be false for a marked pick. That such a pick also changes nothing is
        // shown by the codes, loads and selection compared afterwards.
        EXPECT_EQ(m.choose(*choice), !refused) << name;
    }

    EXPECT_EQ(m.schemeKind(), c.scheme);
    EXPECT_EQ(m.argumentKind(), c.argument);
    EXPECT_EQ(m.freshSteamKind(), c.freshSteam);
    // Compares the whole sequence, so a needless reload fails just as a missing one does.
    EXPECT_EQ(loads, words(c.loads));
    // The last picture loaded has to be the current one. back() needs at least one load in the
    // row.
    EXPECT_EQ(m.pictureFile(), words(c.loads).back());

    const std::vector<std::string> selected = words(c.selected);
    // Goes through every choice and not only the listed ones, so a choice that wrongly stays
    // selected beside the new one is found.
    for (int i = 0; i < study::kChoiceCount; ++i) {
        const auto choice = static_cast<Choice>(i);
        const std::string name(study::choiceName(choice));
        const bool want = std::find(selected.begin(), selected.end(), name) != selected.end();
        EXPECT_EQ(m.selected(choice), want) << name << " selected";
    }
    for (const auto& n : words(c.enabled)) expectFlag(m, n, "enabled", true);
    for (const auto& n : words(c.disabled)) expectFlag(m, n, "enabled", false);
    for (const auto& n : words(c.shown)) expectFlag(m, n, "shown", true);
    // A std::string must not be built from a null pointer, so the pointer is tested first. Only
    // the start case uses the replacement.
    const std::string hidden = c.hidden ? c.hidden : std::string("LbEd_P0 ") + kAllRangeButPo;
    for (const auto& n : words(hidden)) expectFlag(m, n, "shown", false);
}

// GoogleTest makes test names from these, so a case name has to be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Selection, SelectionTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The start case names every choice and every field once, so a control left
// out of the table of the start state would show here.
TEST(Selection, StartStateCase_CoversEveryControl) {
    const Case& start = kCases[0];
    // The blank between the lists keeps the last enabled and the first disabled name apart. A
    // count of 0 then means a forgotten control and a count of 2 one that is repeated or listed as
    // both.
    const auto en = words(std::string(start.enabled) + " " + start.disabled);
    for (int i = 0; i < study::kChoiceCount; ++i)
        EXPECT_EQ(std::count(en.begin(), en.end(), study::choiceName(static_cast<Choice>(i))), 1);
    for (int i = 0; i < study::kFieldCount; ++i)
        EXPECT_EQ(std::count(en.begin(), en.end(), study::fieldName(static_cast<Field>(i))), 1);
    // The hidden list of the start case is null, so the names that stand in for it are put
    // together again here. They must match the replacement in the table test, or this check covers
    // another set than the one tested.
    const auto sh = words(std::string(start.shown) + " LbEd_P0 " + kAllRangeButPo);
    for (int i = 0; i < study::kFieldCount; ++i)
        EXPECT_EQ(std::count(sh.begin(), sh.end(), study::fieldName(static_cast<Field>(i))), 1);
}

// Over long random sequences of user actions the codes always match the
// selected choices, each group has exactly one selection, and the fields that
// no action disables stay enabled.
TEST(Selection, RandomActions_CodesFollowSelectionAndFixedFieldsStayEnabled) {
    // The fixed seed repeats the same sequence on every run with one standard library. The
    // distribution's algorithm is left to the library, so another one may walk through other
    // actions.
    std::mt19937 rng(20240611);
    // Both ends are included, so the value kChoiceCount can come up; it is one past the last
    // choice and never reaches the cast below.
    std::uniform_int_distribution<int> pick(0, study::kChoiceCount);  // last = free-area click
    SelectionModel m;
    m.initialSelection();
    // Po and Pк with their ranges, and the two efficiencies used in every scheme: no scheme,
    // argument or fresh steam may switch these off.
    const Field neverDisabled[] = {Field::P0,    Field::Pk,    Field::KPDoiW, Field::KPDnas,
                                   Field::P0min, Field::P0max, Field::Pkmin,  Field::Pkmax};
    // The model is not reset between steps, so each action starts from whatever the earlier ones
    // left. The result of choose is not looked at: picks of disabled choices are part of the walk
    // and must leave the state consistent too.
    for (int step = 0; step < 5000; ++step) {
        const int a = pick(rng);
        if (a == study::kChoiceCount)
            m.clickArgumentFreeArea();
        else
            m.choose(static_cast<Choice>(a));

        // One counter for each group of choices: scheme, argument and fresh steam. Exactly one
        // means that a pick has released the previous choice of its group and that no group is
        // left empty.
        int perGroup[3] = {0, 0, 0};
        for (int i = 0; i < study::kChoiceCount; ++i)
            if (m.selected(static_cast<Choice>(i))) ++perGroup[static_cast<int>(study::groupOf(static_cast<Choice>(i)))];
        ASSERT_EQ(perGroup[0], 1);
        ASSERT_EQ(perGroup[1], 1);
        ASSERT_EQ(perGroup[2], 1);
        // Maps each code back to its choice, so a code that changed without its selection, or the
        // reverse, stops the test at the step where it happened.
        ASSERT_TRUE(m.selected(study::schemeChoice(m.schemeKind()))) << "step " << step;
        ASSERT_TRUE(m.selected(study::argumentChoice(m.argumentKind()))) << "step " << step;
        ASSERT_TRUE(m.selected(m.freshSteamKind() == 1.0 ? Choice::RB_X01 : Choice::RB_X02));
        // The picture has to follow the scheme also when the model changes the scheme by itself,
        // as when superheated steam sends scheme 5 back to scheme 1.
        ASSERT_EQ(m.pictureFile(), study::schemePicture(m.schemeKind()));
        for (Field f : neverDisabled) ASSERT_TRUE(m.enabled(f)) << study::fieldName(f);
        // With superheated steam the separation schemes are out of reach, and
        // with dry saturated steam the gas-reheat ones and the to argument.
        if (m.freshSteamKind() == 2.0) {
            // Two of the separation choices are sampled; the bounds on the scheme code then show
            // that none of schemes 4 to 9 can remain current after the steam has changed.
            ASSERT_FALSE(m.enabled(Choice::RB_C));
            ASSERT_FALSE(m.enabled(Choice::RadioButton1));
            ASSERT_GE(m.schemeKind(), 1);
            ASSERT_LE(m.schemeKind(), 3);
        } else {
            // The counterpart for dry saturated steam: argument 2 is To, so a switch of steam
            // while To is chosen has to move the argument away, as the table case ending in Po
            // shows.
            ASSERT_FALSE(m.enabled(Choice::RB_GPP));
            ASSERT_FALSE(m.enabled(Choice::RB_T0));
            ASSERT_NE(m.argumentKind(), 2);
        }
    }
}

// Casts every index to its enumerator and goes through the name and back, so two enumerators
// sharing a name, or one without a usable name, would fail.
TEST(Selection, NamesRoundTrip) {
    for (int i = 0; i < study::kChoiceCount; ++i)
        EXPECT_EQ(study::choiceByName(study::choiceName(static_cast<Choice>(i))), static_cast<Choice>(i));
    for (int i = 0; i < study::kFieldCount; ++i)
        EXPECT_EQ(study::fieldByName(study::fieldName(static_cast<Field>(i))), static_cast<Field>(i));
    // Spot checks of the lookups by code, which the round trips do not touch. Codes count from 1
    // while the enumerators are cast from 0, so a shift by one would show here: argument 5 is
    // Prasd2, 6 is Tpp and 8 is Pq.
    EXPECT_EQ(study::minField(5), Field::Prasd2min);
    EXPECT_EQ(study::maxField(8), Field::PqMax);
    EXPECT_EQ(study::fixedField(6), Field::Tpp);
    EXPECT_EQ(study::schemeChoice(8), Choice::RB_GPP1);
    EXPECT_EQ(study::argumentChoice(3), Choice::RB_Pk);
}

// Every row of the scheme and argument catalogues has its own choice, named
// as the row's control, and the scheme's line of flags lets the student work
// with the argument the scheme selects: its choice enabled, its range fields
// enabled and shown.
TEST(Selection, EveryCatalogueRow_HasItsChoiceAndFlags) {
    std::set<Choice> seen;
    for (const tabl1::SchemeInfo& s : tabl1::schemes()) {
        SCOPED_TRACE(s.control);
        const Choice c = study::schemeChoice(s.code);
        EXPECT_EQ(study::choiceName(c), s.control);
        EXPECT_EQ(study::groupOf(c), study::Group::Scheme);
        EXPECT_EQ(study::schemePicture(s.code), s.picture);
        seen.insert(c);

        SelectionModel m;
        m.initialSelection();
        if (s.steam == tabl1::SteamNeed::Superheated) {
            ASSERT_TRUE(m.choose(Choice::RB_X02));
        }
        ASSERT_TRUE(m.choose(c));
        ASSERT_EQ(m.argumentKind(), s.argument);
        EXPECT_TRUE(m.enabled(study::argumentChoice(s.argument)));
        for (Field f : {study::minField(s.argument), study::maxField(s.argument)}) {
            EXPECT_TRUE(m.enabled(f)) << study::fieldName(f);
            EXPECT_TRUE(m.shown(f)) << study::fieldName(f);
        }
    }
    for (int k = 1; k <= study::kArguments; ++k) {
        const Choice c = study::argumentChoice(k);
        EXPECT_EQ(study::choiceName(c), study::argumentInfo(k).control);
        EXPECT_EQ(study::groupOf(c), study::Group::Argument);
        seen.insert(c);
    }
    // The two fresh-steam choices are the only ones without a row.
    EXPECT_EQ(seen.size() + 2, static_cast<std::size_t>(study::kChoiceCount));
}

// Each choice stands where its catalogue row puts it: the enumerator spells
// the control that its row names, so code that names a choice means the
// scheme or argument it says.
TEST(Selection, EveryEnumerator_IsTheChoiceOfItsRow) {
    const std::pair<Choice, const char*> choices[] = {
        {Choice::RB_X01, "RB_X01"},     {Choice::RB_X02, "RB_X02"},       {Choice::RB_REN, "RB_REN"},
        {Choice::RB_GPP, "RB_GPP"},     {Choice::RB_GPP2, "RB_GPP2"},     {Choice::RB_C, "RB_C"},
        {Choice::RB_C2, "RB_C2"},       {Choice::RB_CPP, "RB_CPP"},       {Choice::RB_CPP2, "RB_CPP2"},
        {Choice::RB_GPP1, "RB_GPP1"},   {Choice::RadioButton1, "RadioButton1"},
        {Choice::Rb_P0, "Rb_P0"},       {Choice::RB_T0, "RB_T0"},         {Choice::RB_Pk, "RB_Pk"},
        {Choice::RB_Prasd, "RB_Prasd"}, {Choice::RB_Prasd2, "RB_Prasd2"}, {Choice::RB_Tpp, "RB_Tpp"},
        {Choice::RB_Tpp2, "RB_Tpp2"},   {Choice::RB_Pq, "RB_Pq"},
    };
    ASSERT_EQ(std::size(choices), static_cast<std::size_t>(study::kChoiceCount));
    for (const auto& [choice, name] : choices) EXPECT_EQ(study::choiceName(choice), name);
}

// A code without a row is refused, never taken for a neighbouring choice.
TEST(Selection, UnknownCode_IsRefused) {
    const int schemes = static_cast<int>(tabl1::schemes().size());
    for (int code : {0, -1, schemes + 1, 100}) {
        SCOPED_TRACE(code);
        EXPECT_THROW(study::schemeChoice(code), std::out_of_range);
        EXPECT_THROW(study::schemePicture(code), std::out_of_range);
    }
    for (int code : {0, -1, study::kArguments + 1}) {
        SCOPED_TRACE(code);
        EXPECT_THROW(study::argumentChoice(code), std::out_of_range);
        EXPECT_THROW(study::fixedField(code), std::out_of_range);
    }
}

}  // namespace
