// The texts of the results table: D decimals or P significant digits,
// whichever is reached first, exactly D decimals shown, the exact binary
// value decides halfway cases (away from zero), no "-0".
#include "study/Study.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct FixedCase {
    double value;
    int D, P;
    const char* text;
};

class FixedTextTable : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedTextTable, WritesTheRoundedValue) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(study::fixedText(c.value, c.D, c.P, ","), c.text)
        << "value " << c.value << " D " << c.D << " P " << c.P;
}

INSTANTIATE_TEST_SUITE_P(
    DecimalsOrSignificantDigits, FixedTextTable,
    testing::Values(
        FixedCase{6.0, 2, 4, "6,00"},             // missing digits as 0
        FixedCase{6.142857142857143, 2, 4, "6,14"},
        FixedCase{0.01, 4, 5, "0,0100"},
        FixedCase{123.456, 2, 4, "123,50"},       // four digits reached before two decimals
        FixedCase{12.34567, 4, 5, "12,3460"},
        FixedCase{1234.56, 1, 4, "1235,0"},
        FixedCase{0.000123456, 4, 5, "0,0001"},   // leading zeros are not significant
        FixedCase{999.96, 1, 4, "1000,0"},        // a carry to four digits still fits
        FixedCase{-0.41234567, 4, 5, "-0,4123"},
        FixedCase{7.0, 0, 4, "7"}));

INSTANTIATE_TEST_SUITE_P(
    HalfwayOnTheBinaryValue, FixedTextTable,
    testing::Values(
        FixedCase{6.125, 2, 4, "6,13"},             // exactly halfway: away from zero
        FixedCase{-6.125, 2, 4, "-6,13"},
        FixedCase{0.0625, 3, 5, "0,063"},           // 1/16, exactly halfway
        FixedCase{2.5, 0, 4, "3"},
        FixedCase{1234.5, 2, 4, "1235,00"},         // halfway at the fourth digit
        FixedCase{0.0125, 3, 5, "0,013"},           // the double lies above 0.0125
        FixedCase{6.135, 2, 4, "6,13"},             // the double lies below 6.135
        FixedCase{0.00005, 4, 5, "0,0001"},         // the double lies above 0.00005
        FixedCase{0.0000499, 4, 5, "0,0000"}));

INSTANTIATE_TEST_SUITE_P(
    NoNegativeZero, FixedTextTable,
    testing::Values(FixedCase{-0.0, 3, 5, "0,000"}, FixedCase{-0.0004, 3, 5, "0,000"},
                    FixedCase{-0.004, 2, 4, "0,00"}, FixedCase{-0.005, 2, 4, "-0,01"},
                    FixedCase{0.0, 4, 5, "0,0000"}));

INSTANTIATE_TEST_SUITE_P(
    ScientificBeyondPDigits, FixedTextTable,
    testing::Values(FixedCase{12345.0, 2, 4, "1,235E+04"},  // halfway at the fourth digit
                    FixedCase{123456.0, 4, 5, "1,2346E+05"},
                    FixedCase{-123456.0, 3, 5, "-1,2346E+05"},
                    FixedCase{9999.6, 1, 4, "1E+04"},       // the carry makes a fifth digit
                    FixedCase{20000.0, 2, 4, "2E+04"},
                    FixedCase{1e300, 2, 4, "1E+300"}));

TEST(FixedText, OneStepAcrossHalfwayDecides) {
    // The neighbours of an exact halfway value fall on either side.
    EXPECT_EQ(study::fixedText(std::nextafter(6.125, 0.0), 2, 4, ","), "6,12");
    EXPECT_EQ(study::fixedText(std::nextafter(6.125, 7.0), 2, 4, ","), "6,13");
    EXPECT_EQ(study::fixedText(std::nextafter(0.0625, 0.0), 3, 5, ","), "0,062");
}

TEST(FixedText, UsesTheGivenSeparator) {
    EXPECT_EQ(study::fixedText(6.125, 2, 4, "."), "6.13");
    EXPECT_EQ(study::fixedText(12345.0, 2, 4, "."), "1.235E+04");
}

// Every column with its own D and P: a value that each rule cuts differently.
TEST(CellText, EveryColumnHasItsDecimalsAndDigits) {
    study::StudyResult r;
    const double values[] = {12.34567, 0.123456, 1234.5678};
    for (int v = 1; v <= 3; ++v) {
        for (auto* s : {&r.P0, &r.T0, &r.Pk, &r.Prasd, &r.Prasd2, &r.Tpp, &r.Tpp2, &r.Pq})
            (*s)[v] = values[v - 1];
        for (auto* s : {&r.KPDt, &r.KPDi, &r.YkVD, &r.YkSD, &r.YkND}) (*s)[v] = values[v - 1];
    }
    // D, P per column: 2 4 | 1 4 | 4 5 | 3 5 | 3 5 | 1 4 | 1 4 | 3 5 | 4 5 | 4 5 | 3 5 ×3
    const char* expected[3][13] = {
        {"12,35", "12,3", "12,3460", "12,346", "12,346", "12,3", "12,3", "12,346", "12,3460",
         "12,3460", "12,346", "12,346", "12,346"},
        {"0,12", "0,1", "0,1235", "0,123", "0,123", "0,1", "0,1", "0,123", "0,1235", "0,1235",
         "0,123", "0,123", "0,123"},
        {"1235,00", "1235,0", "1234,6000", "1234,600", "1234,600", "1235,0", "1235,0",
         "1234,600", "1234,6000", "1234,6000", "1234,600", "1234,600", "1234,600"},
    };
    for (int v = 1; v <= 3; ++v)
        for (int c = 1; c <= 13; ++c)
            EXPECT_EQ(study::cellText(r, c, v, ","), expected[v - 1][c - 1])
                << "column " << c << " variant " << v;
}

TEST(CellText, NotComputedIsEmptyAndZeroShowsZero) {
    study::StudyResult r;  // at start every entry is 0
    EXPECT_EQ(study::cellText(r, 12, 1, ","), "0,000");
    EXPECT_EQ(study::cellText(r, 9, 1, ","), "0,0000");
    r.KPDt[2].reset();
    r.YkND[2].reset();
    EXPECT_EQ(study::cellText(r, 9, 2, ","), "");
    EXPECT_EQ(study::cellText(r, 13, 2, ","), "");
    EXPECT_FALSE(study::columnValue(r, 9, 2).has_value());
    EXPECT_EQ(study::columnValue(r, 1, 2), 0.0);
}

TEST(CellText, HeadersMixLatinAndCyrillicLetters) {
    const char* headers[13] = {"Po,МПа",  "To,гр",  "Pк,МПа", "Pр,МПа", "Pр2,МПа",
                               "Тпп,гр",  "Тпп2,гр", "Pq,МПа", "КПДt,%", "КПДi,%",
                               "Yк.вд",   "Yк.сд",  "Yк.нд"};
    for (int c = 1; c <= 13; ++c) EXPECT_STREQ(study::columnFormat(c).header, headers[c - 1]);
    // "Pк" begins with a Latin P, "Тпп" with a Cyrillic Т.
    EXPECT_EQ(study::columnFormat(3).header[0], 'P');
    EXPECT_EQ(std::string(study::columnFormat(6).header).substr(0, 2), "\xD0\xA2");
    EXPECT_THROW(study::columnFormat(0), std::out_of_range);
    EXPECT_THROW(study::columnFormat(14), std::out_of_range);
}

}  // namespace
