// A scheme's process graph: the processes between its state points, in the
// order the analyses list them. The cycle diagram draws it, the energy
// balance and the exergy analysis sum over it; each scheme's row in the
// catalogue (Schemes.h) carries its graph.
#pragma once

#include "Points.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace tabl1 {

enum class ProcessKind {
    Boiler,        // feed water to fresh steam; carries the feed water's flow
    Expansion,     // a cylinder section, named after it
    GasReheat,     // flue gas heats the steam between two cylinders
    SteamReheat,   // the heating stream (second) condenses on the heated steam
    Separation,    // wet steam into dry steam and, as the second stream, water
    PressureDrop,  // a path loss
    Passage,       // one state under two names: a reheater's outlet that is an inlet
    Branch,        // part of the flow taken off unchanged: heating steam, a bleed
    Condensation,  // the last exhaust to the condensate
    Pump,          // water raised to the boiler's pressure
    Mixing,        // a stream joins the feed water
};

struct Stream {
    Point from;
    Point to;
};

// Every stream but the boiler's carries the flow of its later state.
struct Process {
    ProcessKind kind;
    const char* name;  // as the balance and the exergy analysis name it; "" for none
    Stream main;
    std::optional<Stream> second = std::nullopt;
};

using ProcessGraph = std::span<const Process>;

// One stretch of a walk through the graph: the main or the second stream of
// a process.
struct Step {
    const Process* process;
    Stream stream;
    bool second;
};

// The process that the working fluid takes from `at` onwards, or nullptr.
constexpr const Process* leaving(ProcessGraph graph, Point at) {
    for (const Process& p : graph)
        if (p.main.from == at && p.kind != ProcessKind::Branch) return &p;
    return nullptr;
}

// Follows the graph from `first` to `end`, handing each step to `visit`;
// false when it breaks off or runs round without reaching `end`.
template <class Visit>
constexpr bool follow(ProcessGraph graph, Step first, Point end, Visit&& visit) {
    Step step = first;
    for (std::size_t k = 0; k <= graph.size(); ++k) {
        visit(step);
        if (step.stream.to == end) return true;
        const Process* next = leaving(graph, step.stream.to);
        if (!next) return false;
        step = {next, next->main, false};
    }
    return false;
}

// The main loop from the fresh steam round to it again.
template <class Visit>
constexpr bool followMainLoop(ProcessGraph graph, Visit&& visit) {
    const Process* first = leaving(graph, Point::Fresh);
    return first && follow(graph, {first, first->main, false}, Point::Fresh, visit);
}

// Each side stream to where it joins the feed water: first the separators'
// drains, then the reheaters' heating steam, each in the order of the graph;
// a stream's first step is the second stream of its process.
template <class Visit>
constexpr bool followSideStreams(ProcessGraph graph, Visit&& visit) {
    bool all = true;
    for (ProcessKind kind : {ProcessKind::Separation, ProcessKind::SteamReheat})
        for (const Process& p : graph)
            if (p.kind == kind && p.second)
                all = follow(graph, {&p, *p.second, true}, Point::Feed, visit) && all;
    return all;
}

std::vector<Step> mainLoop(ProcessGraph graph);
std::vector<std::vector<Step>> sideStreams(ProcessGraph graph);

// The streams that join the feed water besides the condensate, in the order
// of the graph.
std::vector<const Process*> joiningStreams(ProcessGraph graph);

// A joining stream is named after the water it is, before any pump: the
// separator's drain ("Сепарат С") or the reheater's condensate.
const char* streamName(ProcessGraph graph, const Process& mixing);

// Every point the graph names, in the order of the points.
std::vector<Point> pointsOf(ProcessGraph graph);

// Holds for a graph whose main loop closes, whose side streams all reach the
// feed water, whose branches leave the main loop for a side stream, and
// whose every point lies on one of those walks.
constexpr bool wellFormed(ProcessGraph graph) {
    using Points = std::array<bool, kPointCount>;
    const auto slot = [](Points& set, Point p) -> bool& { return set[static_cast<std::size_t>(p)]; };
    Points walked{}, named{}, starts{};
    const auto mark = [&](const Step& s) { slot(walked, s.stream.from) = slot(walked, s.stream.to) = true; };
    if (!followMainLoop(graph, mark)) return false;
    Points onMain = walked;
    const bool sidesEnd = followSideStreams(graph, [&](const Step& s) {
        if (s.second) slot(starts, s.stream.from) = true;
        mark(s);
    });
    if (!sidesEnd) return false;
    for (const Process& p : graph) {
        slot(named, p.main.from) = slot(named, p.main.to) = true;
        if (p.second) slot(named, p.second->from) = slot(named, p.second->to) = true;
        if (p.kind == ProcessKind::Branch && !(slot(onMain, p.main.from) && slot(starts, p.main.to)))
            return false;
    }
    return named == walked;
}

}  // namespace tabl1
