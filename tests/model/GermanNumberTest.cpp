// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/GermanNumber.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

namespace {

// Pairs one value with its expected German text, which uses a decimal comma, and its expected file
// text, which uses a decimal point; in every row below the two differ only in that separator.
struct FormatCase {
    double value;
    const char* german;
    const char* file;
};

// 0.1 + 0.2 and 1.1 * 3 are not exactly 0.3 and 3.3 as doubles, yet both print short, and 1/3
// gives fifteen threes, so output keeps about fifteen significant digits. -0.0 prints without a
// sign. 123456789012345 stays plain, while 1e20 and 1.5e-7 switch to an exponent with a capital E.
const FormatCase kGeneralCases[] = {
    {80, "80", "80"},
    {12.5, "12,5", "12.5"},
    {0.1 + 0.2, "0,3", "0.3"},
    {1.1 * 3, "3,3", "3.3"},
    {-2.75, "-2,75", "-2.75"},
    {0.0, "0", "0"},
    {-0.0, "0", "0"},
    {50000, "50000", "50000"},
    {1.25, "1,25", "1.25"},
    {0.00001, "0,00001", "0.00001"},
    {123456789012345.0, "123456789012345", "123456789012345"},
    {1.0 / 3.0, "0,333333333333333", "0.333333333333333"},
    {2.0 / 3.0, "0,666666666666667", "0.666666666666667"},
    {1e20, "1E20", "1E20"},
    {1.5e-7, "1,5E-7", "1.5E-7"},
};

TEST(GermanNumberTest, GeneralTextHasNoThousandsSeparatorTrailingZerosOrBinaryNoise)
{
    for (const auto& c : kGeneralCases) {
        // The German text names the failing row, because the loop otherwise gives no hint which
        // case broke.
        SCOPED_TRACE(c.german);
        EXPECT_EQ(model::FormatGermanNumber(c.value), c.german);
        EXPECT_EQ(model::FormatFileNumber(c.value), c.file);
    }
}

TEST(GermanNumberTest, NonFiniteValuesGiveAWordInsteadOfDigits)
{
    // Infinities and NaN give upper-case words, and a negative infinity keeps its minus sign.
    EXPECT_EQ(model::FormatGermanNumber(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(model::FormatGermanNumber(-std::numeric_limits<double>::infinity()), "-INF");
    EXPECT_EQ(model::FormatGermanNumber(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

TEST(GermanNumberTest, FixedTextShowsExactlyTheAskedDecimals)
{
    // 1.005 and 2.675 are stored slightly below their decimal halves, so they give "1,00" and
    // "2,67". Rounding therefore works on the stored double. -0.001 to two decimals loses its
    // minus sign, and 0.125 to one decimal gives "0,1".
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {12.5, 2, "12,50"},  {10, 2, "10,00"},   {50000, 2, "50000,00"}, {1.005, 2, "1,00"},
        {2.675, 2, "2,67"},  {0.125, 1, "0,1"},  {0.1 + 0.2, 2, "0,30"}, {7.4, 0, "7"},
        {-0.001, 2, "0,00"}, {-1.5, 2, "-1,50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(model::FormatGermanFixed(c.value, c.decimals), c.expected);
    }
}

TEST(GermanNumberTest, ParsesGermanTextAndRefusesOtherForms)
{
    // Accepted forms are a decimal comma, surrounding blanks, a leading plus, an exponent and a
    // bare leading comma. Refused forms are a decimal point, a thousands point, trailing text, a
    // second comma, words, a double sign and hex. Empty or blank text also gives no value.
    const struct {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"12,5", 12.5},
        {"80", 80.0},
        {"-3", -3.0},
        {" 7,25 ", 7.25},
        {"+4", 4.0},
        {"12,50", 12.5},
        {"1,5E-7", 1.5e-7},
        {",5", 0.5},
        {"12.5", std::nullopt},
        {"1.000,5", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12,5x", std::nullopt},
        {"1,2,3", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"+-1", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) {
        // The text is quoted so that an empty or blank input is visible in the trace.
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(model::ParseGermanNumber(c.text), c.expected);
    }
}

TEST(GermanNumberTest, ParsesFileNumbersWithADecimalPointOnly)
{
    // File numbers accept only a point: "1,25" is refused, not read as 1 or as 125.
    EXPECT_EQ(model::ParseFileNumber("1.25"), 1.25);
    EXPECT_EQ(model::ParseFileNumber("0.75"), 0.75);
    EXPECT_EQ(model::ParseFileNumber("3"), 3.0);
    EXPECT_EQ(model::ParseFileNumber("1,25"), std::nullopt);
}

TEST(GermanNumberTest, FormattedTextParsesBackToTheSameValue)
{
    // Each value must survive formatting and parsing in both forms. The relative tolerance of
    // 1e-14 allows for the fifteen-digit output, which cannot reproduce 1/3 bit for bit. No zero
    // is listed, and its tolerance would be zero.
    for (const double value : {80.0, 12.5, 0.3, -2.75, 1.0 / 3.0, 1.5e-7, 1e20}) {
        SCOPED_TRACE(value);
        const auto german = model::ParseGermanNumber(model::FormatGermanNumber(value));
        ASSERT_TRUE(german.has_value());
        EXPECT_NEAR(*german, value, std::fabs(value) * 1e-14);
        const auto file = model::ParseFileNumber(model::FormatFileNumber(value));
        ASSERT_TRUE(file.has_value());
        EXPECT_NEAR(*file, value, std::fabs(value) * 1e-14);
    }
}

// A global C++ locale with a decimal comma and thousands grouping must change neither format.
TEST(GermanNumberTest, IgnoresTheGlobalStreamLocale)
{
    // With this facet, any formatting that followed the global locale would turn 12345.25 into
    // "12.345,25", with a point grouping every three digits.
    struct CommaPunctuation : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale takes ownership of the facet, and global() hands back the previous locale so it
    // can be restored.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaPunctuation));
    // The results are captured while the comma locale is active. The old locale is restored before
    // any check, so a failing check cannot leave later tests under the comma locale.
    const std::string file = model::FormatFileNumber(12345.25);
    const std::string shown = model::FormatGermanNumber(12345.25);
    const auto parsedFile = model::ParseFileNumber("12345.25");
    std::locale::global(previous);
    EXPECT_EQ(file, "12345.25");
    EXPECT_EQ(shown, "12345,25");
    EXPECT_EQ(parsedFile, 12345.25);
}

// The same for the C locale, where a German one is installed.
TEST(GermanNumberTest, IgnoresTheProcessLocale)
{
    // The name is copied into a string because the pointer setlocale returns may be overwritten by
    // the next setlocale call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    // Some systems name the German locale without the encoding suffix.
    if (german == nullptr)
        german = std::setlocale(LC_ALL, "de_DE");
    // The original locale is restored before skipping, so the skip leaves the process as it found
    // it.
    if (german == nullptr) {
        std::setlocale(LC_ALL, previous.c_str());
        GTEST_SKIP() << "no German locale installed on this machine";
    }
    const std::string file = model::FormatFileNumber(1.25);
    const std::string shown = model::FormatGermanNumber(1.25);
    const auto parsedFile = model::ParseFileNumber("1.25");
    const auto parsedGerman = model::ParseGermanNumber("1,25");
    // The C locale is restored before checking, so no failure leaves the German one active for
    // other tests.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(file, "1.25");
    EXPECT_EQ(shown, "1,25");
    EXPECT_EQ(parsedFile, 1.25);
    EXPECT_EQ(parsedGerman, 1.25);
}

} // namespace
