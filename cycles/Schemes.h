// The plant schemes: one row per scheme, everything the program keeps about
// a scheme in one place. A new scheme is a row here plus its calculator and
// its process graph.
#pragma once

#include "ProcessGraph.h"
#include "Tabl1.h"

#include <span>
#include <string_view>

namespace tabl1 {

// The fresh steam a scheme needs: gas reheat is offered only for superheated
// steam, separators and steam reheat only for dry saturated steam.
enum class SteamNeed { Either, Superheated, DrySaturated };

struct SchemeInfo {
    int code;                    // SchemeKind
    const char* control;         // the window's choice: "RB_REN", …, "RadioButton1"
    int place;                   // position of the choice in its group, from 1
    const char* caption;         // the choice's caption, blanks as the window shows them
    const char* cycleName;       // the spreadsheet's C20
    const char* picture;         // relative to the data folder
    bool hasIP;                  // an intermediate-pressure cylinder
    bool hasLP;                  // a low-pressure cylinder
    int steamReheatStages;       // stages of live-steam reheat: 0, 1 or 2
    SteamNeed steam;
    int argument;                // the ArgumentKind that choosing the scheme selects
    Calculator calculator;
    ObservedCalculator observed;
    ProcessGraph processes;      // the states the calculator reports and the processes between them
};

// The number of rows of the catalogue, for what is sized by scheme at
// compile time; the catalogue checks that it holds exactly this many.
inline constexpr int kSchemeCount = 9;

// Every scheme in code order 1, 2, …
std::span<const SchemeInfo> schemes();

// The row of SchemeKind `code`; nullptr for a code without one.
const SchemeInfo* findScheme(int code);

// The caption without the blanks some choices carry at their end.
std::string_view trimmedCaption(const SchemeInfo& scheme);

}  // namespace tabl1
