/*
 * Collects the header's graph walks into lists. Steps and joining streams hold pointers into the
 * graph, so its processes must outlive the results. joiningStreams builds on mainLoop to tell the
 * condensate from the other streams.
 */
#include "ProcessGraph.h"

#include <algorithm>

namespace tabl1 {

std::vector<Step> mainLoop(ProcessGraph graph) {
    std::vector<Step> steps;
    followMainLoop(graph, [&](const Step& s) { steps.push_back(s); });
    return steps;
}

std::vector<std::vector<Step>> sideStreams(ProcessGraph graph) {
    std::vector<std::vector<Step>> streams;
    followSideStreams(graph, [&](const Step& s) {
        // Each side stream starts with a second-stream step and has no other, so a list exists
        // before back() is used.
        if (s.second) streams.emplace_back();
        streams.back().push_back(s);
    });
    return streams;
}

std::vector<const Process*> joiningStreams(ProcessGraph graph) {
    const std::vector<Step> loop = mainLoop(graph);
    std::vector<const Process*> joining;
    for (const Process& p : graph) {
        if (p.kind != ProcessKind::Mixing) continue;
        // The condensate's mixing lies on the main loop. Addresses can be compared because the
        // steps point into this same graph.
        const bool condensate = std::any_of(loop.begin(), loop.end(),
                                            [&](const Step& s) { return s.process == &p; });
        if (!condensate) joining.push_back(&p);
    }
    return joining;
}

const char* streamName(ProcessGraph graph, const Process& mixing) {
    // A pump ending where the mixing starts leads back to the unpumped water.
    for (const Process& p : graph)
        if (p.kind == ProcessKind::Pump && p.main.to == mixing.main.from) return pointName(p.main.from);
    return pointName(mixing.main.from);
}

std::vector<Point> pointsOf(ProcessGraph graph) {
    std::vector<Point> points;
    const auto add = [&](const Stream& s) {
        for (Point p : {s.from, s.to})
            if (std::find(points.begin(), points.end(), p) == points.end()) points.push_back(p);
    };
    for (const Process& p : graph) {
        add(p.main);
        if (p.second) add(*p.second);
    }
    std::sort(points.begin(), points.end());
    return points;
}

}  // namespace tabl1
