// The input fields of the study, by one identity from the window to the run.
//
// Each field has one row: its name, its text when the window is created, its
// label and its hint. The window's control is "LbEd_" followed by the name,
// the console's option "--" followed by it; a rejection names the fields it
// empties by the same identity.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace study {

enum class Field : int {
    // fixed values, in argument order 1..8
    P0, T0, Pk, Prasd, Prasd2, Tpp, Tpp2, Pq,
    // range fields, min then max, in argument order
    P0min, P0max, T0min, T0max, Pkmin, Pkmax, PrasdMin, PrasdMax,
    Prasd2min, Prasd2max, TppMin, TppMax, Tpp2min, Tpp2max, PqMin, PqMax,
    // efficiencies and reheat losses
    KPDoiW, KPDoiS, KPDoiN, KPDnas, dPspp, dPspp2, dTspp, dTspp2,
    // the variant count, which no choice enables or hides
    Nvar,
};
// The fields that a choice can enable or hide: all but Nvar.
inline constexpr int kFieldCount = 32;
inline constexpr int kAllFields = 33;

struct FieldInfo {
    Field id;
    const char* name;         // "P0", "PrasdMin", "Nvar", …
    const char* defaultText;  // the text at window creation
    const char* label;        // the label beside the field
    const char* unit;         // "МПа", "°C", "%", "К"; "" for a fraction or a count
    const char* hint;         // its tool tip; nullptr: none
};
const FieldInfo& fieldInfo(Field f);

std::string_view shortName(Field f);  // "P0"
std::string_view fieldName(Field f);  // the window's control, "LbEd_P0"
// The field as messages and legends name it: its label without the "= " or
// the blanks after it ("КПДoi(вд)", "Pq").
std::string fieldCaption(Field f);
std::optional<Field> fieldByName(std::string_view controlName);
std::optional<Field> fieldByShortName(std::string_view name);

// Every field the run reads, in the window's parameter order: P0, P0min,
// P0max, T0, …, Pq, PqMin, PqMax, KPDoiW, KPDoiS, KPDoiN, KPDnas, dPspp,
// dPspp2, dTspp, dTspp2, Nvar.
const std::vector<Field>& fieldOrder();

// Field texts by field. A field that is absent reads as an empty text. A
// field may be named by its name ("P0"); a name that no field has throws
// std::invalid_argument, so that a misspelt name fails where it is written.
class FieldTexts {
public:
    using Map = std::map<Field, std::string>;

    FieldTexts() = default;
    FieldTexts(std::initializer_list<std::pair<const Field, std::string>> texts);
    FieldTexts(std::initializer_list<std::pair<std::string_view, std::string>> texts);

    std::string& operator[](Field f) { return texts_[f]; }
    std::string& operator[](std::string_view name);
    const std::string& text(Field f) const;

    Map::const_iterator begin() const { return texts_.begin(); }
    Map::const_iterator end() const { return texts_.end(); }

private:
    Map texts_;
};

// The texts every field holds when the window is created.
FieldTexts defaultFieldTexts();

}  // namespace study
