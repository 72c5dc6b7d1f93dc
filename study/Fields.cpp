/*
 * Serves every lookup about the study's input fields from one constant table whose row position
 * equals the field's enumeration value. Going from a field to its data is therefore an array
 * index, while going from a text to a field is a scan that may find nothing. The window's control
 * names are derived from the same rows once and then kept. The parameter order is built from the
 * argument catalogue plus the tail of the enumeration, and FieldTexts stores the typed texts
 * sparsely, keyed by the same identity.
 */
#include "Fields.h"
#include "Study.h"

#include <array>
#include <stdexcept>

namespace study {

namespace {

using enum Field;

// In the order of the enumeration.
constexpr FieldInfo kFields[kAllFields] = {
    {P0, "P0", "6", "Po", "МПа", "Давление свежего пара, МПа"},
    {T0, "T0", "400", "To", "°C", "Температура  свежего пара, С"},
    {Pk, "Pk", "0,01", "Pк", "МПа", "Давление отработавшего пара, МПа"},
    {Prasd, "Prasd", "2", "Pр", "МПа", "Разделительное давление, МПа"},
    {Prasd2, "Prasd2", "0,2", "Pр2", "МПа", "Разделительное давление, МПа"},
    {Tpp, "Tpp", "450", "Tпп", "°C", "Температура ПП, С"},
    {Tpp2, "Tpp2", "450", "Tпп2", "°C", "Температура ПП, С"},
    {Pq, "Pq", "4,497", "Pq ", "МПа", "1, МПа"},
    {P0min, "P0min", "6", "PoMin", "МПа", nullptr},
    {P0max, "P0max", "8", "PoMax", "МПа", nullptr},
    {T0min, "T0min", "450", "ToMin", "°C", nullptr},
    {T0max, "T0max", "600", "ToMax", "°C", nullptr},
    {Pkmin, "Pkmin", "0,01", "PкMin", "МПа", nullptr},
    {Pkmax, "Pkmax", "0,09", "PкMax", "МПа", nullptr},
    {PrasdMin, "PrasdMin", "2", "PрMin", "МПа", nullptr},
    {PrasdMax, "PrasdMax", "4", "PрMax", "МПа", nullptr},
    {Prasd2min, "Prasd2min", "0,1", "Pр2min", "МПа", nullptr},
    {Prasd2max, "Prasd2max", "2", "Pр2max", "МПа", nullptr},
    {TppMin, "TppMin", "450", "TппMin", "°C", nullptr},
    {TppMax, "TppMax", "600", "TппMax", "°C", nullptr},
    {Tpp2min, "Tpp2min", "450", "Tпп2min", "°C", nullptr},
    {Tpp2max, "Tpp2max", "600", "Tпп2max", "°C", nullptr},
    {PqMin, "PqMin", "4", "PqMin", "МПа", nullptr},
    {PqMax, "PqMax", "6", "PqMax", "МПа", nullptr},
    {KPDoiW, "KPDoiW", "0,85", "КПДoi(вд)= ", "", "Внутренний относительный КПД ЦВД"},
    {KPDoiS, "KPDoiS", "0,85", "КПДoi(сд)= ", "", "Внутренний относительный КПД ЦСД"},
    {KPDoiN, "KPDoiN", "0,85", "КПДoi(нд)= ", "", "Внутренний относительный КПД ЦНД"},
    {KPDnas, "KPDnas", "0,65", "КПДнас= ", "", "КПД питательного насоса"},
    {dPspp, "dPspp", "0", "dPспп= ", "%",
     "Относительная потеря давления в тракте промперегрева (сепарации), %"},
    {dPspp2, "dPspp2", "0", "dPспп2= ", "%",
     "Относительная потеря давления во втором тракте промперегрева (сепарации), %"},
    {dTspp, "dTspp", "15", "dTспп= ", "К", "Недогрев пара в первой ступени парового ПП, К"},
    {dTspp2, "dTspp2", "10", "dTспп2= ", "К", "Недогрев пара во второй ступени парового ПП, К"},
    {Nvar, "Nvar", "15", "Nвар= ", "", "Число вариантов расчета"},
};

// Guards the indexing in fieldInfo at compile time: two swapped rows would otherwise give one
// field the label and default of another. A missing row fails too, because the array's last
// element is then value-initialised with id P0, and 0 is not 32.
constexpr bool inEnumOrder() {
    for (int i = 0; i < kAllFields; ++i)
        if (static_cast<int>(kFields[i].id) != i) return false;
    return true;
}
static_assert(inEnumOrder(), "the field rows stand in the order of Field");

// Built on the first call and kept until the program ends, since fieldName hands out views into
// these strings. A temporary built per call would leave those views dangling.
const std::array<std::string, kAllFields>& controlNames() {
    static const std::array<std::string, kAllFields> names = [] {
        std::array<std::string, kAllFields> n;
        for (int i = 0; i < kAllFields; ++i) n[i] = std::string("LbEd_") + kFields[i].name;
        return n;
    }();
    return names;
}

}  // namespace

// The value must be one of the enumerators, as the index is not checked.
const FieldInfo& fieldInfo(Field f) { return kFields[static_cast<int>(f)]; }

std::string_view shortName(Field f) { return fieldInfo(f).name; }

std::string fieldCaption(Field f) {
    std::string_view label = fieldInfo(f).label;
    // The "= " goes first, then the blanks that remain: "КПДнас= " becomes "КПДнас", while "Pq "
    // has no equals sign and only loses its blank.
    if (label.ends_with("= ")) label.remove_suffix(2);
    while (label.ends_with(' ')) label.remove_suffix(1);
    return std::string(label);
}
std::string_view fieldName(Field f) { return controlNames()[static_cast<int>(f)]; }

// The match is exact, prefix and case included: "LbEd_P0" gives P0, but "P0" alone gives nothing.
std::optional<Field> fieldByName(std::string_view controlName) {
    for (int i = 0; i < kAllFields; ++i)
        if (controlNames()[i] == controlName) return static_cast<Field>(i);
    return std::nullopt;
}

std::optional<Field> fieldByShortName(std::string_view name) {
    for (const FieldInfo& f : kFields)
        if (name == f.name) return f.id;
    return std::nullopt;
}

// Three fields per argument, then the nine from KPDoiW to Nvar; with eight arguments that is 8 * 3
// + 9 = 33, the whole enumeration.
const std::vector<Field>& fieldOrder() {
    static const std::vector<Field> order = [] {
        std::vector<Field> o;
        for (int k = 1; k <= kArguments; ++k) {
            const ArgumentInfo& a = argumentInfo(k);
            o.insert(o.end(), {a.fixed, a.min, a.max});
        }
        // Relies on these fields standing together at the end of the enumeration; a field added
        // between KPDoiW and Nvar joins the order by itself.
        for (int i = static_cast<int>(KPDoiW); i <= static_cast<int>(Nvar); ++i)
            o.push_back(static_cast<Field>(i));
        return o;
    }();
    return order;
}

FieldTexts::FieldTexts(std::initializer_list<std::pair<const Field, std::string>> texts)
    : texts_(texts) {}

// Each pair goes through the name lookup, so an unknown name throws out of the constructor, and a
// repeated name keeps its last text.
FieldTexts::FieldTexts(std::initializer_list<std::pair<std::string_view, std::string>> texts) {
    for (const auto& [name, text] : texts) (*this)[name] = text;
}

// The name is resolved before the map is touched, so a failed lookup adds nothing. A known but
// absent field gets an empty entry, which iteration then shows.
std::string& FieldTexts::operator[](std::string_view name) {
    const std::optional<Field> f = fieldByShortName(name);
    if (!f) throw std::invalid_argument("no study field is named '" + std::string(name) + "'");
    return texts_[*f];
}

// Unlike operator[], reading an absent field adds no entry. The shared static string gives the
// returned reference something lasting to point to.
const std::string& FieldTexts::text(Field f) const {
    static const std::string kEmpty;
    const auto it = texts_.find(f);
    return it == texts_.end() ? kEmpty : it->second;
}

FieldTexts defaultFieldTexts() {
    FieldTexts texts;
    for (const FieldInfo& f : kFields) texts[f.id] = f.defaultText;
    return texts;
}

}  // namespace study
