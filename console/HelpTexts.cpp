/*
 * Supplies the wording of the console help from two constant tables and the study's own
 * catalogues. The text of a property function is a plain lookup. The text of a field is put
 * together from a meaning and a unit, and for the ends of a sweep the meaning is built from the
 * argument catalogue. An empty lookup result is a signal here: it tells the field text that it has
 * a range field before it. The usage list is then printed from these parts, and no state is kept
 * between calls.
 */
#include "HelpTexts.h"

#include "study/Study.h"

#include <utility>

namespace cli {

namespace {

// Both views point at string literals, which live as long as the program, so a text can be handed
// out without a copy.
struct Meaning {
    std::string_view name, text;
};

// Units: p MPa, t °C, h kJ/kg, s kJ/(kg K), v m3/kg, x a fraction.
constexpr Meaning kProp[] = {
    {"POWI", "x raised to the whole power n"},
    {"TS_P", "saturation temperature at pressure p (MPa), C"},
    {"PS_T", "saturation pressure at temperature t (C), MPa"},
    {"REGION_PT", "the IAPWS-IF97 region of the state p (MPa), t (C): its code and title"},
    {"HW_PT", "specific enthalpy of water (region 1) at p (MPa), t (C), kJ/kg; refuses steam"},
    {"SW_PT", "specific entropy of water (region 1) at p, t, kJ/(kg K); refuses steam"},
    {"VW_PT", "specific volume of water (region 1) at p, t, m3/kg; refuses steam"},
    {"V1_PT", "specific volume by the region 1 equation at p, t, m3/kg, unchecked"},
    {"H2_PT", "specific enthalpy by the region 2 (steam) equation at p, t, kJ/kg, unchecked"},
    {"S2_PT", "specific entropy by the region 2 equation at p, t, kJ/(kg K), unchecked"},
    {"V2_PT", "specific volume by the region 2 equation at p, t, m3/kg, unchecked"},
    {"VSW1_P", "specific volume of saturated water at p (MPa), below 350 C, m3/kg"},
    {"HSW_P", "specific enthalpy of saturated water at pressure p (MPa), kJ/kg"},
    {"SSW_P", "specific entropy of saturated water at p (MPa), kJ/(kg K)"},
    {"VSW_P", "specific volume of saturated water at p (MPa), m3/kg"},
    {"HSP_P", "specific enthalpy of dry saturated steam at p (MPa), kJ/kg"},
    {"SSP_P", "specific entropy of dry saturated steam at p (MPa), kJ/(kg K)"},
    {"HSW_T", "specific enthalpy of saturated water at temperature t (C), kJ/kg"},
    {"SSW_T", "specific entropy of saturated water at t (C), kJ/(kg K)"},
    {"HSP_T", "specific enthalpy of dry saturated steam at t (C), kJ/kg"},
    {"SSP_T", "specific entropy of dry saturated steam at t (C), kJ/(kg K)"},
    {"Z3_VT", "the region 3 term delta times d(phi)/d(delta) at v (m3/kg), t (C), no unit"},
    {"VKR_PT", "the liquid-side and the vapour-side specific volume of region 3 at p, t, m3/kg"},
    {"H3_PT", "specific enthalpy in region 3 at p, t on branch 1 (liquid) or 2 (vapour), kJ/kg"},
    {"S3_PT", "specific entropy in region 3 at p, t on branch 1 or 2, kJ/(kg K)"},
    {"H5_PT", "specific enthalpy by the region 5 (hot steam) equation at p, t, kJ/kg"},
    {"S5_PT", "specific entropy by the region 5 equation at p, t, kJ/(kg K)"},
    {"h_pt", "specific enthalpy of water or steam at p (MPa), t (C) in any region, kJ/kg"},
    {"S_PT", "specific entropy of water or steam at p (MPa), t (C) in any region, kJ/(kg K)"},
    {"H_PX", "specific enthalpy of wet steam at p (MPa) and dryness x (0 to 1), kJ/kg"},
    {"S_PX", "specific entropy of wet steam at p (MPa) and dryness x, kJ/(kg K)"},
    {"REGION_PH", "the region of the state p (MPa), h (kJ/kg): its code and title"},
    {"REGION_PS", "the region of the state p (MPa), s (kJ/(kg K)): its code and title"},
    {"T_PH1", "temperature of region 1 at p (MPa), h (kJ/kg), C"},
    {"T_PH2a", "temperature of subregion 2a at p, h, C"},
    {"T_PH2b", "temperature of subregion 2b at p, h, C"},
    {"T_PH2c", "temperature of subregion 2c at p, h, C"},
    {"T_PH3", "temperature of region 3 at p, h, C"},
    {"T_PH", "temperature at p (MPa), h (kJ/kg) in any region, wet steam included, C"},
    {"S_PH", "specific entropy at p (MPa), h (kJ/kg), kJ/(kg K)"},
    {"T_PS1", "temperature of region 1 at p (MPa), s (kJ/(kg K)), C"},
    {"T_PS2a", "temperature of subregion 2a at p, s, C"},
    {"T_PS2b", "temperature of subregion 2b at p, s, C"},
    {"T_PS2c", "temperature of subregion 2c at p, s, C"},
    {"T_PS3", "temperature of region 3 at p, s, C"},
    {"T_PS", "temperature at p (MPa), s (kJ/(kg K)) in any region, wet steam included, C"},
    {"H_PS", "specific enthalpy at p (MPa), s (kJ/(kg K)), kJ/kg"},
    {"PSP_S", "pressure of dry saturated steam of entropy s (kJ/(kg K)), MPa"},
    {"OTSEK", "expansion in one turbine section from P1 (MPa), h1 (kJ/kg) to P2 (MPa) with "
              "internal efficiency KPDoi and the wetness coefficient (1.2 counted, 0 not): the "
              "isentropic and the real exit enthalpy, kJ/kg"},
};

// The fields that are not a range: what each one is. Units come from the
// field catalogue.
constexpr std::pair<study::Field, std::string_view> kFieldMeanings[] = {
    {study::Field::P0, "fresh-steam pressure"},
    {study::Field::T0, "fresh-steam temperature (superheated steam)"},
    {study::Field::Pk, "condenser pressure"},
    {study::Field::Prasd, "separation pressure after the high-pressure cylinder"},
    {study::Field::Prasd2, "separation pressure after the intermediate-pressure cylinder"},
    {study::Field::Tpp, "temperature after the first reheat"},
    {study::Field::Tpp2, "temperature after the second reheat"},
    {study::Field::Pq, "pressure of the heating steam of the first steam-reheat stage"},
    {study::Field::KPDoiW, "internal relative efficiency of the high-pressure cylinder"},
    {study::Field::KPDoiS, "internal relative efficiency of the intermediate-pressure cylinder"},
    {study::Field::KPDoiN, "internal relative efficiency of the low-pressure cylinder"},
    {study::Field::KPDnas, "efficiency of the feed pump"},
    {study::Field::dPspp, "relative pressure loss of the first reheat or separation path"},
    {study::Field::dPspp2, "relative pressure loss of the second reheat or separation path"},
    {study::Field::dTspp, "temperature shortfall of the first steam-reheat stage"},
    {study::Field::dTspp2, "temperature shortfall of the second steam-reheat stage"},
    {study::Field::Nvar, "number of variants of the study, 2 to 25"},
};

// The catalogue's units in the Latin letters of the help.
std::string_view latinUnit(std::string_view unit) {
    // The comparison is with the whole unit, so a compound unit that merely contains one of these
    // passes through unchanged.
    if (unit == "МПа") return "MPa";
    if (unit == "°C") return "C";
    if (unit == "К") return "K";
    // An empty unit must come back empty, since fieldMeaning takes that as the sign of a quantity
    // without a unit.
    return unit;
}

// Finds a field's fixed meaning by a linear search of kFieldMeanings.
std::string_view meaningOf(study::Field f) {
    for (const auto& [field, text] : kFieldMeanings)
        if (field == f) return text;
    // Empty stands for "not in the table", which sends fieldMeaning on to look among the sweep
    // ranges.
    return {};
}

}  // namespace

// The name must match exactly, case included: "h_pt" is found, "H_PT" is not.
std::string_view propMeaning(std::string_view function) {
    for (const Meaning& m : kProp)
        if (m.name == function) return m.text;
    return {};
}

// Takes the meaning from the table or, failing that, from the argument whose range the field
// bounds, then appends the unit. A new field needs an entry in kFieldMeanings or a place as the
// min or max of an argument; with neither, its text would begin with the comma before the unit.
std::string fieldMeaning(study::Field f) {
    const study::FieldInfo& info = study::fieldInfo(f);
    // An own copy, because the range wording and the unit are added to it below. If it is filled
    // already, the loop does not run at all; otherwise the loop ends at the first argument that
    // matches.
    std::string text(meaningOf(f));
    // A range field: the ends of the sweep of its argument.
    for (int k = 1; text.empty() && k <= study::kArguments; ++k) {
        const study::ArgumentInfo& a = study::argumentInfo(k);
        if (f != a.min && f != a.max) continue;
        // Made a std::string so that the pieces around it can be joined with +, which two plain
        // character pointers do not allow.
        const std::string fixed = study::fieldInfo(a.fixed).name;
        // For the lower end of argument 1, whose fixed field is P0, this gives "lowest P0 of the
        // sweep when P0 is the argument (1)", and the unit step then adds ", MPa".
        text = (f == a.min ? "lowest " : "highest ") + fixed + " of the sweep when " + fixed +
               " is the argument (" + std::to_string(k) + ")";
    }
    const std::string_view unit = latinUnit(info.unit);
    // A field without a unit is described as a fraction, except Nvar, which is a count and gets no
    // ending. Another count added to the catalogue without a unit would need the same exception.
    if (unit.empty())
        text += f == study::Field::Nvar ? "" : ", a fraction";
    else
        text += ", " + std::string(unit);
    return text;
}

// Each argument by the name of its fixed field, the fresh steam's index
// written as the letter o, as the window's captions write it ("Po", "To").
std::string argumentList() {
    std::string list;
    for (int k = 1; k <= study::kArguments; ++k) {
        // A copy, so that changing the last letter leaves the catalogue's name as it is. The name
        // must not be empty, as back() needs a character.
        std::string name = study::fieldInfo(study::argumentInfo(k).fixed).name;
        // Only a final zero is replaced: "P0" becomes "Po", while "Pk" stays as it is.
        if (name.back() == '0') name.back() = 'o';
        // The separator goes before each entry but the first, so the list grows as "1 Po", then "1
        // Po, 2 To", with no comma left at the end.
        list += (k > 1 ? ", " : "") + std::to_string(k) + " " + name;
    }
    return list;
}

// Goes through study::fieldOrder(), so the catalogue decides which fields are listed and in what
// order; a field added there appears here without a change.
void fieldsUsage(std::FILE* to) {
    std::fputs("Fields:\n", to);
    const auto defaults = study::defaultFieldTexts();
    // The string returned by fieldMeaning is a temporary that lives until the whole fprintf call
    // is over, so its c_str() may be passed directly but must not be stored in a pointer
    // beforehand.
    for (const study::Field f : study::fieldOrder())
        std::fprintf(to, "  --%s=%s  %s\n", study::fieldInfo(f).name, defaults.text(f).c_str(),
                     fieldMeaning(f).c_str());
}

}  // namespace cli
