/*
 * Copies a Run into the study's input, plays it once and turns each of three signs of trouble, a
 * rejection, an exception or a collected message, into an end of the build.
 */
#include "TheoryRuns.h"

#include "TheoryLayout.h"

#include <string>
#include <vector>

namespace theory {

namespace {

// Calculator messages are collected: a figure of the document must never
// rest on a variant that a calculator refused.
class Collector : public study::StudyObserver {
public:
    void calculatorMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

}  // namespace

RunOutcome runOnce(const Run& run, const QString& what) {
    study::StudyInput input;
    // Only the named texts are overwritten, so the other fields keep what StudyInput starts with.
    for (const auto& [name, text] : run.fields) input.fields[name] = text;
    input.selection.Scheme = run.scheme;
    input.selection.Argument = run.argument;
    input.selection.FreshSteam = run.freshSteam;
    input.selection.PumpWork = run.pumpWork;
    input.selection.WetnessCoef = run.wetnessCoef;
    RunOutcome out;
    Collector collector;
    try {
        const study::StudyOutcome outcome = study::runStudy(input, ",", out.result, collector);
        if (outcome.rejection)
            fail(what + ": " + QString::fromStdString(outcome.rejection->message));
        out.request = outcome.request;
    } catch (const std::exception& e) {
        fail(what + ": " + QString::fromUtf8(e.what()));
    }
    // The collector only stores messages, so a run that returned normally may still have left
    // some; the first is reported.
    if (!collector.messages.empty())
        fail(what + ": " + QString::fromStdString(collector.messages.front()));
    return out;
}

}  // namespace theory
