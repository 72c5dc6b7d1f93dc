// Field texts become numbers: the first comma or full stop is the decimal
// separator, whatever the locale; anything else that is not a number fails
// with the conversion message naming the text.
#include "study/Study.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// One row of the tables below. Whether value is set decides which branch of the test runs; rows
// that convert leave message empty because it is not looked at then.
struct RealCase {
    const char* text;
    const char* separator;
    std::optional<double> value;  // empty: the conversion fails
    const char* message;          // the failure's text
};

class ReadRealTable : public testing::TestWithParam<RealCase> {};

// One body serves both tables: a row with a value must convert to it, a row without one must throw
// ConversionError with the exact text.
TEST_P(ReadRealTable, ReadsOrFailsWithTheConversionMessage) {
    const RealCase& c = GetParam();
    if (c.value) {
        // Compares exactly, without a tolerance: the text must give the same double as the literal
        // in the row, for 0,01 as well as for 8,5.
        EXPECT_EQ(study::readReal(c.text, c.separator), *c.value)
            << "text '" << c.text << "', separator '" << c.separator << "'";
        return;
    }
    try {
        double v = study::readReal(c.text, c.separator);
        // Reached only when nothing was thrown; without it a bad text that converts would pass
        // unnoticed.
        ADD_FAILURE() << "'" << c.text << "' read as " << v;
    } catch (const study::ConversionError& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
}

// Both marks are read under either separator, so "8.5" with "," and "8,5" with "." give 8.5.
// Blanks on both sides, a plus sign, an exponent and a missing digit group on one side of the mark
// are accepted too.
INSTANTIATE_TEST_SUITE_P(
    CommaAndStopAlike, ReadRealTable,
    testing::Values(
        RealCase{"8.5", ",", 8.5, ""}, RealCase{"8,5", ",", 8.5, ""},
        RealCase{"8.5", ".", 8.5, ""}, RealCase{"8,5", ".", 8.5, ""},
        RealCase{"4,497", ",", 4.497, ""}, RealCase{"0,01", ".", 0.01, ""},
        RealCase{"6", ",", 6.0, ""}, RealCase{"-0,5", ",", -0.5, ""},
        RealCase{"+3", ",", 3.0, ""}, RealCase{",5", ",", 0.5, ""},
        RealCase{"5.", ",", 5.0, ""}, RealCase{"  12 ", ",", 12.0, ""},
        RealCase{"1e3", ",", 1000.0, ""}, RealCase{"1,5E-2", ",", 0.015, ""},
        RealCase{"2.5", "\u066B", 2.5, ""}));  // a separator of more than one byte

// The message quotes the text after its first mark has become the separator: "8.5.1" with "," is
// reported as '8,5.1'. A second mark fails, so "1.000,5" is not read as a grouped thousand. Words
// such as nan and inf, hexadecimal and values beyond a double, such as 1e400, are refused as well.
INSTANTIATE_TEST_SUITE_P(
    NotNumbers, ReadRealTable,
    testing::Values(
        RealCase{"8,5,1", ",", {}, "'8,5,1' is not a valid floating point value"},
        RealCase{"8.5.1", ",", {}, "'8,5.1' is not a valid floating point value"},
        RealCase{"8,5,1", ".", {}, "'8.5,1' is not a valid floating point value"},
        RealCase{"", ",", {}, "'' is not a valid floating point value"},
        RealCase{"1.000,5", ",", {}, "'1,000,5' is not a valid floating point value"},
        RealCase{"1 000", ",", {}, "'1 000' is not a valid floating point value"},
        RealCase{",", ",", {}, "',' is not a valid floating point value"},
        RealCase{"-", ",", {}, "'-' is not a valid floating point value"},
        RealCase{"1e", ",", {}, "'1e' is not a valid floating point value"},
        RealCase{"abc", ",", {}, "'abc' is not a valid floating point value"},
        RealCase{"nan", ",", {}, "'nan' is not a valid floating point value"},
        RealCase{"inf", ",", {}, "'inf' is not a valid floating point value"},
        RealCase{"0x10", ",", {}, "'0x10' is not a valid floating point value"},
        RealCase{"1e400", ",", {}, "'1e400' is not a valid floating point value"},
        RealCase{"6 МПа", ",", {}, "'6 МПа' is not a valid floating point value"}));

// Carries no message, since the integer failure text is built from the input unchanged.
struct IntegerCase {
    const char* text;
    std::optional<int> value;
};

class ReadIntegerTable : public testing::TestWithParam<IntegerCase> {};

// Works like the table of reals: an empty value means that ConversionError is expected.
TEST_P(ReadIntegerTable, ReadsOrFailsWithTheConversionMessage) {
    const IntegerCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(study::readInteger(c.text), *c.value) << "text '" << c.text << "'";
        return;
    }
    try {
        int v = study::readInteger(c.text);
        ADD_FAILURE() << "'" << c.text << "' read as " << v;
    } catch (const study::ConversionError& e) {
        // The right side is a std::string, so the characters are compared and not two pointers.
        EXPECT_EQ(e.what(), "'" + std::string(c.text) + "' is not a valid integer value");
    }
}

// A leading blank is accepted but a trailing one is not, unlike in readReal. The ends of the int
// range convert and one past the upper end fails. The lowest value is written as -2147483647 - 1
// because 2147483648, to which a minus would be applied, does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    WholeNumbers, ReadIntegerTable,
    testing::Values(IntegerCase{"15", 15}, IntegerCase{" 15", 15}, IntegerCase{"-3", -3},
                    IntegerCase{"+2", 2}, IntegerCase{"2147483647", 2147483647},
                    IntegerCase{"-2147483648", -2147483647 - 1}, IntegerCase{"", {}},
                    IntegerCase{"15 ", {}}, IntegerCase{"1.5", {}}, IntegerCase{"1,5", {}},
                    IntegerCase{"2147483648", {}}, IntegerCase{"99999999999999999999", {}},
                    IntegerCase{"-", {}}, IntegerCase{"x", {}}));

}  // namespace
