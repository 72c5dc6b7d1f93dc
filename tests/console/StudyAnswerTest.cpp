// The answer of a study: the console's text of it holds what the module's
// tree holds, the module's additions aside; each text carries the variant
// the run announced for it; the console's layout stays as scripts read it.
#include "console/AnswerText.h"
#include "console/StudyAnswer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using answer::Json;

// One row of the table that drives these tests. The field texts are laid over a default
// StudyInput, asked says what the answer should hold besides the run, and ends with withMessages
// state what the answer must then show.
struct Study {
    const char* name;
    int scheme, argument;
    double freshSteam;
    std::vector<std::pair<std::string, std::string>> fields;
    answer::Asked asked;
    // A refused analysis is the answer's error, the points and balance stay.
    enum { Finished, Rejected, Error, AnalysisRefused } ends;
    bool withMessages;
};

// Whatever a row does not set keeps the default of StudyInput, the two switches and the variant
// count among them.
study::StudyInput inputOf(const Study& s) {
    study::StudyInput in;
    in.selection.Scheme = s.scheme;
    in.selection.Argument = s.argument;
    in.selection.FreshSteam = s.freshSteam;
    for (const auto& [field, text] : s.fields) in.fields[field] = text;
    return in;
}

// Leaves textVariants and windowTables alone: the comparing test turns them on for the module's
// side only.
answer::Asked watching(int v, bool balance, bool exergy, double ambient = study::kDefaultAmbient) {
    answer::Asked a;
    a.points = v;
    a.balance = balance;
    a.exergy = exergy;
    a.ambient = ambient;
    return a;
}

// Other tests pick rows 2 and 5 by index, so new rows belong at the end. Decimal texts use a comma
// because each run is given "," as its separator. The bounds 8 and 6 are rejected as min above
// max; the word in Pq fails although scheme 1 is a plain one, since a run reads every fixed field;
// -300 °C lies below absolute zero, so only the exergy analysis is refused.
const Study kStudies[] = {
    {"the default study", 1, 1, 1, {}, {}, Study::Finished, false},
    {"a variant watched with its balance and analysis", 4, 4, 1, {}, watching(5, true, true),
     Study::Finished, false},
    {"variants stopped by a calculator", 7, 4, 1, {{"PrasdMax", "4,2"}}, watching(3, true, false),
     Study::Finished, true},
    {"swapped bounds", 1, 1, 1, {{"P0min", "8"}, {"P0max", "6"}}, watching(2, false, true),
     Study::Rejected, false},
    {"a field that is no number", 1, 1, 1, {{"Pq", "восемь"}}, {}, Study::Error, false},
    {"messages, then a property failure", 4, 1, 2, {{"P0min", "6"}, {"P0max", "120"}, {"T0", "560"}},
     watching(1, true, true), Study::Error, true},
    {"an analysis refused after the points", 1, 1, 1, {}, watching(3, true, true, -300),
     Study::AnalysisRefused, false},
};

// The module's answer less what only its windows take.
Json withoutWindowParts(Json module) {
    // The parameter is a copy, so the caller's tree keeps these parts for its later checks.
    module.erase("messageVariants");
    module.erase("warningVariants");
    module.erase("variant");
    // A table or pass that was not computed is null and has no rows to remove, hence the object
    // tests before each step down.
    for (const char* table : {"balance", "exergy"})
        if (module.contains(table) && module[table].is_object())
            for (const char* pass : {"thermal", "internal"})
                if (module[table][pass].is_object()) module[table][pass].erase("rows");
    return module;
}

TEST(StudyAnswer, ConsoleTextHoldsTheModulesAnswer) {
    for (const Study& s : kStudies) {
        SCOPED_TRACE(s.name);
        answer::StudyRun run = answer::runStudy(inputOf(s), ",");
        // Both answers start from the same request, so the two flags set next are the only
        // difference between them.
        answer::Asked console = s.asked, module = s.asked;
        module.textVariants = module.windowTables = true;
        // The variant is watched once and shared, so both answers describe the same cycle; with
        // nothing watched they get a null pointer.
        const auto watched = answer::watchVariant(run, s.asked);
        // Parsing the text back compares values, not layout, and so also shows that the printed
        // digits restore each number exactly.
        const Json fromConsole = Json::parse(
            answer::answerText(answer::studyAnswer(run, console, watched ? &*watched : nullptr)));
        const Json fromModule = answer::studyAnswer(run, module, watched ? &*watched : nullptr);

        EXPECT_EQ(fromConsole, withoutWindowParts(fromModule));
        // The case still reaches what it was chosen for.
        EXPECT_EQ(!fromModule["rejection"].is_null(), s.ends == Study::Rejected);
        // A refused analysis comes after the points, so they are expected there too, together with
        // an error.
        const bool watchedToTheEnd = s.ends == Study::Finished || s.ends == Study::AnalysisRefused;
        EXPECT_EQ(!fromModule["error"].is_null(),
                  s.ends == Study::Error || s.ends == Study::AnalysisRefused);
        EXPECT_EQ(!fromModule["messages"].empty(), s.withMessages);
        if (s.asked.points) {
            EXPECT_EQ(!fromModule["points"].is_null(), watchedToTheEnd);
            EXPECT_EQ(!fromModule["variant"].is_null(), watchedToTheEnd);
        }
        if (s.asked.balance) {
            // The object test must come first: a null balance has no "internal" to look into. The
            // rows are there because windowTables was set for this side.
            const Json& balance = fromModule["balance"];
            EXPECT_EQ(balance.is_object() && balance["internal"]["rows"].is_array(), watchedToTheEnd);
        }
        if (s.asked.exergy) {
            // Stricter than the points and balance: a refused analysis leaves this null.
            EXPECT_EQ(!fromModule["exergy"].is_null(), s.ends == Study::Finished);
        }
    }
}

// The run's own announcements, heard beside the answer's recorder.
struct Announced : study::StudyObserver {
    // Holds the latest announced variant. The run announces a variant before calling its
    // calculators, so a message is filed under the right number; 0 would mean it came before any
    // announcement.
    int variant = 0;
    std::vector<int> messageVariants;
    void variantStarted(int v) override { variant = v; }
    void calculatorMessage(const std::string&) override { messageVariants.push_back(variant); }
};

TEST(StudyAnswer, MessagesCarryTheVariantTheRunAnnounced) {
    struct Case {
        const Study& study;
        std::vector<int> variants;  // of the messages, in order
    };
    // The expected numbers belong to the rows' inputs: changing a bound in the table can shift
    // which variants speak.
    const Case cases[] = {
        {kStudies[2], {11, 12, 13, 14, 15}},
        // A failure ends the run: the messages before it still name their variants.
        {kStudies[5], {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.study.name);
        const answer::StudyRun run = answer::runStudy(inputOf(c.study), ",");
        answer::Asked asked;
        asked.textVariants = true;
        const Json a = answer::studyAnswer(run, asked, nullptr);
        EXPECT_EQ(a["messageVariants"], Json(c.variants));
        EXPECT_EQ(a["messages"].size(), c.variants.size());
        EXPECT_EQ(a["warningVariants"], Json::array());

        Announced heard;
        study::StudyResult result;
        // Called directly, the run lets a failure out, while the answer's run turned it into an
        // error. The list is declared outside the block, so what was heard before the failure can
        // still be compared.
        try {
            study::runStudy(inputOf(c.study), ",", result, heard);
        } catch (const terba::Failure&) {
        }
        EXPECT_EQ(heard.messageVariants, c.variants);
    }
}

TEST(StudyAnswer, ListenerHearsEachTextAsTheRunSaysIt) {
    std::vector<std::string> heard;
    answer::Listener listener;
    listener.message = [&](const std::string& text) { heard.push_back(text); };
    const answer::StudyRun run = answer::runStudy(inputOf(kStudies[2]), ",", listener);
    // Without this an empty run would pass, the loop below having nothing to compare.
    ASSERT_FALSE(heard.empty());
    // Equal sizes are required before the loop, which indexes both lists with one counter.
    ASSERT_EQ(run.messages.size(), heard.size());
    for (std::size_t k = 0; k < heard.size(); ++k) EXPECT_EQ(run.messages[k].text, heard[k]);
}

TEST(AnswerText, LayoutEscapesAndDigits) {
    const Json tree = Json::parse(R"({
        "rejection": {"message": "m", "emptied": ["P0max"], "focus": null},
        "messages": [],
        "series": {"X": [0.1, 6, 0.3, 1e21]},
        "cells": [],
        "points": {"thermal": [], "internal": [{"name": "a", "x": null}]},
        "balance": {"thermal": null, "internal": {"KPD": 1, "lines": [{"kind": "boiler"}]}}
    })");
    Json texts = tree;
    texts["messages"] = Json::array({std::string("q\"\\\n\x01\x7f"), std::string("\xd0\xaf\xff\xc0\xaf")});
    const std::string expected =
        "{\n"
        "  \"rejection\": {\"message\": \"m\", \"emptied\": [\"P0max\"], \"focus\": null},\n"
        "  \"messages\": [\"q\\\"\\\\\\n\\u0001\x7f\", \"\xd0\xaf\\ufffd\\ufffd\\ufffd\"],\n"
        "  \"series\": {\n"
        "    \"X\": [0.10000000000000001, 6, 0.29999999999999999, 1e+21]\n"
        "  },\n"
        "  \"cells\": [],\n"
        "  \"points\": {\n"
        "    \"thermal\": [],\n"
        "    \"internal\": [\n"
        "      {\"name\": \"a\", \"x\": null}\n"
        "    ]\n"
        "  },\n"
        "  \"balance\": {\n"
        "    \"thermal\": null,\n"
        "    \"internal\": {\"KPD\": 1, \"lines\": [\n"
        "      {\"kind\": \"boiler\"}\n"
        "    ]}\n"
        "  }\n"
        "}\n";
    // An exact match, so it also fixes the key order as written, the line breaks and the 17
    // significant digits that turn 0.1 into 0.10000000000000001 while 6 stays 6.
    EXPECT_EQ(answer::answerText(texts), expected);
}

}  // namespace
