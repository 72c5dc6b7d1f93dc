// The assignment code: every input comes back exactly, a mistyped code is
// refused, a value off its grid is never written.
#include "study/Assignment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using study::Assignment;
using study::AssignmentError;
using study::Field;

// A value of every field that is on its grid, away from its default and
// using every decimal the grid has: the largest value, or the one below it.
std::string farValue(Field f, int salt) {
    const study::FieldGrid g = study::assignmentGrid(f);
    long long units = g.maxUnits - salt;
    std::string s = std::to_string(units);
    if (g.decimals == 0) return s;
    while (s.size() <= static_cast<std::size_t>(g.decimals)) s.insert(0, "0");
    s.insert(s.size() - static_cast<std::size_t>(g.decimals), ",");
    while (s.back() == '0') s.pop_back();
    if (s.back() == ',') s.pop_back();
    return s;
}

struct Case {
    int scheme, argument, fresh;
};
// Every scheme with an argument of its own, and both fresh steams where the
// scheme takes either.
const std::vector<Case> kCases = {
    {1, 1, 1}, {1, 2, 2}, {1, 3, 1}, {2, 4, 2}, {2, 6, 2}, {3, 5, 2}, {3, 7, 2},
    {4, 4, 1}, {5, 5, 1}, {6, 4, 1}, {7, 8, 1}, {8, 1, 1}, {9, 4, 1}, {9, 8, 1},
};

Assignment everyFieldSet(const Case& c, int salt) {
    Assignment a;
    a.Scheme = c.scheme;
    a.Argument = c.argument;
    a.FreshSteam = c.fresh;
    a.PumpWork = salt % 2 == 0;
    a.Wetness = salt % 3 == 0;
    a.Nvar = 2 + salt;
    for (Field f : study::assignmentFields(c.scheme, c.argument, c.fresh))
        a.values[f] = farValue(f, salt);
    return a;
}

TEST(AssignmentCode, EveryFieldComesBackExactly) {
    for (const Case& c : kCases) {
        for (int salt : {0, 1, 7}) {
            const Assignment a = everyFieldSet(c, salt);
            const std::string code = study::encodeAssignment(a);
            EXPECT_EQ(study::decodeAssignment(code), a) << code;
        }
        Assignment plain;  // every field at its default: the defaults come back as texts
        plain.Scheme = c.scheme;
        plain.Argument = c.argument;
        plain.FreshSteam = c.fresh;
        const Assignment back = study::decodeAssignment(study::encodeAssignment(plain));
        for (Field f : study::assignmentFields(c.scheme, c.argument, c.fresh))
            EXPECT_EQ(back.values.at(f), study::gridText(f, study::fieldInfo(f).defaultText));
        EXPECT_EQ(back.Nvar, 15);
    }
}

TEST(AssignmentCode, IsShortAndTypeable) {
    // The longest assignment: scheme 9, every field away from its default.
    const std::string code = study::encodeAssignment(everyFieldSet({9, 4, 1}, 1));
    EXPECT_LE(code.size(), 45u) << code;
    for (char c : code) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' ||
                                    std::string("*~$=").find(c) != std::string::npos);
    // Case, blanks and the look-alike letters do not matter.
    std::string typed;
    for (char c : code) typed += static_cast<char>(c == '0' ? 'o' : c == '1' ? 'l' : std::tolower(c));
    EXPECT_EQ(study::decodeAssignment(typed), study::decodeAssignment(code));
}

TEST(AssignmentCode, EverySingleCharacterChangeIsRefused) {
    const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ*~$=U";
    for (const Assignment& a : {everyFieldSet({9, 4, 1}, 1), Assignment{}}) {
        const std::string code = study::encodeAssignment(a);
        for (std::size_t i = 0; i < code.size(); ++i) {
            if (code[i] == '-') continue;
            for (char c : alphabet) {
                if (c == code[i]) continue;
                std::string typo = code;
                typo[i] = c;
                EXPECT_THROW(study::decodeAssignment(typo), AssignmentError)
                    << code << " → " << typo;
            }
        }
        // A character left out or doubled is refused too.
        std::string shorter = code, longer = code;
        shorter.erase(shorter.size() / 2, 1);
        longer.insert(longer.size() / 2, 1, longer[longer.size() / 2]);
        EXPECT_THROW(study::decodeAssignment(shorter), AssignmentError) << shorter;
        EXPECT_THROW(study::decodeAssignment(longer), AssignmentError) << longer;
    }
}

TEST(AssignmentCode, RefusalsSayWhatIsWrong) {
    const std::string code = study::encodeAssignment(Assignment{});
    std::string typo = code;
    typo[0] = typo[0] == '2' ? '3' : '2';
    const auto messageOf = [](const std::string& text) {
        try {
            study::decodeAssignment(text);
        } catch (const AssignmentError& e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    EXPECT_NE(messageOf(typo).find("контрольным знаком"), std::string::npos) << messageOf(typo);
    EXPECT_NE(messageOf("AB#C-D").find("недопустимый знак «#»"), std::string::npos);
    EXPECT_NE(messageOf(" - ").find("пуст"), std::string::npos);
}

TEST(AssignmentCode, ValuesOffTheirGridAreNotWritten) {
    struct OffGrid {
        Field field;
        const char* text;
    };
    const OffGrid cases[] = {
        {Field::P0, "6,125"},   {Field::P0, "30,01"},    {Field::T0, "400,5"},
        {Field::Pk, "0,00355"}, {Field::Pk, "-0,01"},    {Field::KPDoiW, "1,01"},
        {Field::KPDoiN, ""},    {Field::P0min, "6,0,1"}, {Field::P0max, "8e0"},
        {Field::dTspp, "15,5"},
    };
    for (const OffGrid& c : cases) {
        Assignment a;
        a.Scheme = 9;
        a.Argument = 1;
        a.values[c.field] = c.text;
        EXPECT_THROW(study::encodeAssignment(a), AssignmentError) << c.text;
    }
    EXPECT_EQ(study::gridText(Field::KPDoiW, " 0.8500 "), "0,85");
    EXPECT_EQ(study::gridText(Field::Pk, "0,0035"), "0,0035");
    EXPECT_EQ(study::gridText(Field::P0, "13,"), "13");
}

TEST(AssignmentCode, OnlyWhatTheWindowCanSelect) {
    const auto refused = [](int scheme, int argument, int fresh, std::optional<Field> extra) {
        Assignment a;
        a.Scheme = scheme;
        a.Argument = argument;
        a.FreshSteam = fresh;
        if (extra) a.values[*extra] = study::fieldInfo(*extra).defaultText;
        EXPECT_THROW(study::encodeAssignment(a), AssignmentError) << scheme << " " << argument;
    };
    refused(2, 4, 1, {});                // gas reheat needs superheated steam
    refused(4, 2, 1, {});                // To is no argument of scheme 4
    refused(1, 4, 1, {});                // Rankine has no separation pressure
    refused(10, 1, 1, {});
    refused(1, 1, 1, Field::Pq);         // Rankine takes no Pq
    refused(1, 1, 1, Field::P0);         // the argument's own fixed field
    Assignment few;
    few.Nvar = 1;
    EXPECT_THROW(study::encodeAssignment(few), AssignmentError);
}

TEST(AssignmentCode, TheStudyIsTheAssignment) {
    const Assignment a = everyFieldSet({7, 8, 1}, 3);
    const study::StudyInput in = study::assignmentStudy(a);
    EXPECT_EQ(in.selection.Scheme, 7);
    EXPECT_EQ(in.selection.Argument, 8);
    EXPECT_EQ(in.selection.FreshSteam, 1.0);
    EXPECT_EQ(in.selection.PumpWork, 0.0);
    EXPECT_EQ(in.selection.WetnessCoef, 1.2);
    EXPECT_EQ(in.fields.text(Field::Nvar), "5");
    EXPECT_EQ(in.fields.text(Field::PqMax), a.values.at(Field::PqMax));
    EXPECT_EQ(in.fields.text(Field::Tpp), "450");  // not the scheme's: the default
    const std::string data = study::assignmentData(a);
    EXPECT_NE(data.find("scheme=7\nargument=8\n"), std::string::npos) << data;
    EXPECT_NE(data.find("PqMax=" + a.values.at(Field::PqMax) + "\n"), std::string::npos) << data;
}

}  // namespace

namespace {

// What a report carries of its study comes back as the same study.
TEST(AssignmentData, AStudyComesBackFromItsData) {
    study::StudyInput in = study::assignmentStudy(everyFieldSet({3, 7, 2}, 2));
    in.fields[Field::T0] = "5 4 0";  // any text, as typed
    const study::StudyInput back = study::studyFromData(study::studyData(in));
    EXPECT_EQ(back.selection.Scheme, 3);
    EXPECT_EQ(back.selection.Argument, 7);
    EXPECT_EQ(back.selection.FreshSteam, 2.0);
    EXPECT_EQ(back.selection.PumpWork, in.selection.PumpWork);
    EXPECT_EQ(back.selection.WetnessCoef, in.selection.WetnessCoef);
    for (Field f : study::fieldOrder()) EXPECT_EQ(back.fields.text(f), in.fields.text(f)) << study::shortName(f);
    // A report's studies, each with the code it came from.
    const auto studies = study::readReportInputs(study::reportInputsData(
        {{1, "", study::StudyInput{}}, {2, "ABCD-1", in}}));
    ASSERT_EQ(studies.size(), 2u);
    EXPECT_EQ(studies[0].number, 1);
    EXPECT_EQ(studies[0].assignment, "");
    EXPECT_EQ(studies[0].input.selection.Scheme, 1);
    EXPECT_EQ(studies[1].number, 2);
    EXPECT_EQ(studies[1].assignment, "ABCD-1");
    EXPECT_EQ(studies[1].input.fields.text(Field::T0), "5 4 0");
    // Lines it does not know are left out.
    EXPECT_EQ(study::studyFromData("assignment=X\nstudent=Иванов\nP0=7\n").fields.text(Field::P0), "7");
}

}  // namespace
