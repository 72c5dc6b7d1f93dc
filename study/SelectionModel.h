// The choices of fresh steam, plant scheme and argument, and the enabled and
// shown flags they set on the study's input fields. No window here: the main
// window binds these flags to its controls by name.
#pragma once

#include "Fields.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace study {

// Every choice of the three groups, named as its control. The schemes' and
// the arguments' stand in the code order of their catalogues, which checks
// at compile time that each group holds exactly one choice per row.
enum class Choice : int {
    // fresh steam
    RB_X01, RB_X02,
    // schemes, in code order 1, 2, …
    RB_REN, RB_GPP, RB_GPP2, RB_C, RB_C2, RB_CPP, RB_CPP2, RB_GPP1, RadioButton1,
    // arguments, in code order 1, 2, …; the last choice of all
    Rb_P0, RB_T0, RB_Pk, RB_Prasd, RB_Prasd2, RB_Tpp, RB_Tpp2, RB_Pq,
};
inline constexpr int kChoiceCount = static_cast<int>(Choice::RB_Pq) + 1;

enum class Group { FreshSteam, Scheme, Argument };

// The fields a choice can enable or hide are Field's first kFieldCount.

std::string_view choiceName(Choice c);   // "RB_REN"
std::optional<Choice> choiceByName(std::string_view name);
Group groupOf(Choice c);

// The choice of a scheme or an argument of the catalogues; a code without a
// row throws std::out_of_range.
Choice schemeChoice(int schemeKind);
Choice argumentChoice(int argumentKind);
// The fields of an argument; std::out_of_range for a code without a row.
Field fixedField(int argumentKind);
Field minField(int argumentKind);
Field maxField(int argumentKind);

// The picture of a scheme, relative to the data folder; std::out_of_range for
// a code without a row.
std::string schemePicture(int schemeKind);

class SelectionModel {
public:
    // Called when a scheme action loads its picture, with the file name; the
    // rest of the action runs whatever the loader does with it.
    using PictureLoader = std::function<void(const std::string& file)>;

    // Every choice enabled and unselected, every field enabled and shown, no
    // codes yet: the state before the window's creation selects anything.
    SelectionModel() = default;

    void setPictureLoader(PictureLoader loader) { loader_ = std::move(loader); }

    // Once, when the window is created.
    void initialSelection();

    // The user picks a choice. A disabled choice cannot be picked (false is
    // returned); picking the selected one runs nothing.
    bool choose(Choice c);

    // A click on the "Аргумент" group outside its choices.
    void clickArgumentFreeArea();

    bool selected(Choice c) const { return choices_[idx(c)].selected; }
    bool enabled(Choice c) const { return choices_[idx(c)].enabled; }
    bool enabled(Field f) const { return fields_[idx(f)].enabled; }
    bool shown(Field f) const { return fields_[idx(f)].shown; }

    std::uint8_t schemeKind() const { return schemeKind_; }   // from 1, 0 before the initial selection
    std::int32_t argumentKind() const { return argumentKind_; } // from 1
    double freshSteamKind() const { return freshSteamKind_; } // 1.0 dry saturated, 2.0 superheated
    const std::string& pictureFile() const { return pictureFile_; }

private:
    struct ChoiceState {
        bool selected = false;
        bool enabled = true;
    };
    struct FieldState {
        bool enabled = true;
        bool shown = true;
    };

    static constexpr int idx(Choice c) { return static_cast<int>(c); }
    static constexpr int idx(Field f) { return static_cast<int>(f); }

    // The selection rule shared by the user and by the actions.
    void select(Choice c);
    void runAction(Choice c);
    void argumentAction(int k);
    void schemeAction(int s);
    void drySaturatedAction();
    void superheatedAction();

    void setEnabled(Choice c, bool on) { choices_[idx(c)].enabled = on; }
    void setEnabled(Field f, bool on) { fields_[idx(f)].enabled = on; }
    void setShown(Field f, bool on) { fields_[idx(f)].shown = on; }
    void setSchemesForFreshSteam(bool superheated);

    std::array<ChoiceState, kChoiceCount> choices_{};
    std::array<FieldState, kFieldCount> fields_{};
    std::uint8_t schemeKind_ = 0;
    std::int32_t argumentKind_ = 0;
    double freshSteamKind_ = 0.0;
    std::string pictureFile_;
    PictureLoader loader_;
};

}  // namespace study
