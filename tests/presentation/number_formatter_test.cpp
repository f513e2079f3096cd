#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "presentation/number_formatter.h"

namespace {

using Brevane::NumberFormatter;

TEST(NumberFormatter, WholeNumberDeltas) {
    const struct {
        int64_t Value;
        const char* Text;
    } cases[] = {{0, "+0"},
                 {15, "+15"},
                 {-15, "-15"},
                 {1234567, "+1234567"},
                 {std::numeric_limits<int32_t>::min(), "-2147483648"}};
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormatter::Format(NumberFormatter::WHOLE_DELTA_FORMAT, c.Value), c.Text);
}

TEST(NumberFormatter, FractionDeltasRoundToTwoDecimalsHalfAwayFromZero) {
    const struct {
        float Value;
        const char* Text;
    } cases[] = {
        {0.0f, "+0"},      {2.0f, "+2"},    {0.5f, "+0.5"},    {1.25f, "+1.25"},
        {-3.0f, "-3"},     {-0.5f, "-.5"},  {-1.25f, "-1.25"}, {0.125f, "+0.13"},
        {-0.125f, "-.13"}, {9.999f, "+10"}, {0.1f, "+0.1"},    {1.005f, "+1.01"},
        {-0.001f, "+0"},   {-0.0f, "+0"},   {0.004f, "+0"},    {123456.0f, "+123456"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormatter::Format(NumberFormatter::FRACTION_DELTA_FORMAT, c.Value), c.Text)
            << c.Value;
}

// Patterns come from translations: whatever they hold, the answer is text and nothing throws.
TEST(NumberFormatter, OtherPatternsAndBrokenItems) {
    const struct {
        const char* Pattern;
        float Value;
        const char* Text;
    } cases[] = {
        {"0.00", 0.5f, "0.50"},
        {"#", 0.0f, ""},
        {"0.#", -2.25f, "-2.3"},
        {"0;(0);zero", 0.2f, "zero"},
        {"0;(0);zero", -3.0f, "(3)"},
        {"x{0}y", 0.5f, "x0.5y"},
        {"{0:0.0} s", 1.25f, "1.3 s"},
        {"{{0}}", 1.0f, "{0}"},
        {"{1}", 1.0f, "{1}"},
        {"{0", 1.0f, "{0"},
        {"}", 1.0f, "}"},
        {"", 1.5f, "1.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormatter::Format(c.Pattern, c.Value), c.Text) << c.Pattern;
    EXPECT_EQ(NumberFormatter::Format(NumberFormatter::FRACTION_DELTA_FORMAT,
                                      std::numeric_limits<float>::quiet_NaN()),
              "nan");
}

// The cooldown seconds' form, as the formatter has always written it: the float's shortest digits
// rounded half away from zero, so a float just below a half-way decimal that reads back as it
// rounds up. NaN and infinities are written as they read.
TEST(NumberFormatter, FloatFormatOfTrickyValues) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float Value;
        const char* Text;
    } cases[] = {
        {0.0f, "0.0"},           {-0.0f, "0.0"},          {0.04f, "0.0"},         {-0.04f, "0.0"},
        {0.05f, "0.1"},          {-0.05f, "-0.1"},        {0.15f, "0.2"},         {0.25f, "0.3"},
        {0.35f, "0.4"},          {0.95f, "1.0"},          {-0.95f, "-1.0"},       {9.95f, "10.0"},
        {19.95f, "20.0"},        {19.949999f, "19.9"},    {19.950001f, "20.0"},   {99.95f, "100.0"},
        {999.95f, "1000.0"},     {-999.95f, "-1000.0"},   {1.05f, "1.1"},         {2.5f, "2.5"},
        {-2.5f, "-2.5"},         {0.96f, "1.0"},          {7.983333f, "8.0"},     {131071.95f, "131072.0"},
        {131072.0f, "131072.0"}, {131072.06f, "131072.1"}, {-131072.06f, "-131072.1"},
        {1e7f, "10000000.0"},    {16777217.0f, "16777216.0"}, {1e20f, "100000002004087734272.0"},
        {3.4e38f, "339999995214436424907732413799364296704.0"},
        {-3.4e38f, "-339999995214436424907732413799364296704.0"},
        {1e-45f, "0.0"},         {inf, "inf"},            {-inf, "-inf"},         {nan, "nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormatter::GetFloatFormat(c.Value), c.Text) << c.Value;
        EXPECT_EQ(NumberFormatter::Format("0.0", c.Value), c.Text) << c.Value;
    }
    EXPECT_FALSE(NumberFormatter::FloatFormatTenths(nan));
    EXPECT_FALSE(NumberFormatter::FloatFormatTenths(inf));
    EXPECT_FALSE(NumberFormatter::FloatFormatTenths(131072.0f));
    EXPECT_EQ(NumberFormatter::FloatFormatTenths(-0.04f), 0);
    EXPECT_EQ(NumberFormatter::FloatFormatTenths(-999.95f), -10000);
}

// Over the floats next to every half-way decimal, the shortcut form of the seconds agrees with the
// general one, its tenths change exactly where the text does, and the span of a value ends where
// its text does: a view comparing tenths or spans misses no change of the text.
TEST(NumberFormatter, FloatFormatTenthsAndSpansChangeExactlyWithTheText) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    std::optional<int64_t> lastTenths;
    std::string lastText;
    const auto check = [&](float v) {
        const std::string text = NumberFormatter::GetFloatFormat(v);
        ASSERT_EQ(text, NumberFormatter::Format("0.0", v)) << v;
        const std::optional<int64_t> tenths = NumberFormatter::FloatFormatTenths(v);
        if (!tenths) {
            ASSERT_GE(std::fabs(v), 131072.0f) << "only sizes from 2^17 on have no tenths";
            lastTenths.reset();
            return;
        }
        if (lastTenths) ASSERT_EQ(*tenths == *lastTenths, text == lastText) << v << " after " << lastText;
        lastTenths = tenths;
        lastText = text;
        // The span holds the value; its ends are the first and last floats of the same text.
        const std::optional<NumberFormatter::FloatSpan> span = NumberFormatter::FloatFormatSpan(v);
        ASSERT_TRUE(span && span->Holds(v)) << v;
        const float lower = std::nextafter(span->Low, -kInf), last = std::nextafter(span->High, -kInf);
        ASSERT_EQ(NumberFormatter::GetFloatFormat(span->Low), text) << v;
        ASSERT_EQ(NumberFormatter::GetFloatFormat(last), text) << v;
        ASSERT_FALSE(span->Holds(lower) || span->Holds(span->High)) << v;
        if (NumberFormatter::FloatFormatTenths(lower)) ASSERT_NE(NumberFormatter::GetFloatFormat(lower), text) << v;
        if (NumberFormatter::FloatFormatTenths(span->High))
            ASSERT_NE(NumberFormatter::GetFloatFormat(span->High), text) << v;
    };
    const auto around = [&](float middle) {
        float v = middle;
        for (int i = 0; i < 3; ++i) v = std::nextafter(v, -kInf);
        for (int i = 0; i < 7; ++i, v = std::nextafter(v, kInf)) check(v);
    };
    for (int k = -3000; k <= 3000; ++k) around((static_cast<float>(k) + 0.5f) / 10.0f);
    for (int k = 1; k < 1000; k += 37) around(static_cast<float>(k) * 131.0f + 0.05f);
    for (const float edge : {0.5f, 1.0f, 2.0f, 64.0f, 1024.0f, 65536.0f, 131071.9f, 131071.95f, -131071.95f})
        around(edge);
}

// Patterns of every shape the translations may hold, in both number types, as they were always
// written: padding, optional places, an empty or a repeated section, a second point, literal text.
TEST(NumberFormatter, CustomFormatsOfTrickyValues) {
    const struct {
        const char* Pattern;
        float Value;
        const char* Text;
    } floats[] = {
        {"0.00", -0.005f, "-0.01"},        {"0.00", 0.995f, "1.00"},
        {"0.00", -99.995f, "-100.00"},     {"0.00", 1e20f, "100000002004087734272.00"},
        {"#.##", -0.005f, "-.01"},         {"#.##", 0.995f, "1"},
        {"#.##", 0.0f, ""},                {"00.0#", -0.005f, "-00.01"},
        {"00.0#", 0.995f, "01.0"},         {"00.0#", -99.995f, "-100.0"},
        {"{0:0.0}/{0:#}", -0.005f, "0.0/"}, {"{0:0.0}/{0:#}", 1234.5f, "1234.5/1235"},
        {"0;;", -99.995f, ""},             {"0;;", 1234.5f, "1235"},
        {"0;0;0;0", -0.005f, "0;0"},       {"0;0;0;0", -99.995f, "100"},
        {"0.0.0", -99.995f, "-100.0.0"},   {"0.0.0", 1234.5f, "1234.5.0"},
        {"{0:}", -0.005f, "-0.005"},       {"{0:}", 1e20f, "1e+20"},
        {"%0.0%", -0.005f, "%0.0%"},       {"%0.0%", -99.995f, "-%100.0%"},
        {"0.##########", -0.005f, "-0.005"}, {"0.##########", 1e20f, "100000002004087734272"},
    };
    for (const auto& c : floats)
        EXPECT_EQ(NumberFormatter::Format(c.Pattern, c.Value), c.Text) << c.Pattern << " " << c.Value;
    const struct {
        const char* Pattern;
        int64_t Value;
        const char* Text;
    } wholes[] = {
        {"0.00", -7, "-7.00"},
        {"0.00", std::numeric_limits<int64_t>::max(), "9223372036854775807.00"},
        {"#.##", 0, ""},
        {"00.0#", -7, "-07.0"},
        {"{0:0.0}/{0:#}", -7, "-7.0/-7"},
        {"0;;", -7, ""},
        {"0;0;0;0", 0, "0;0"},
        {"0;0;0;0", -7, "7"},
        {"%0.0%", -7, "-%7.0%"},
        {"0.##########", std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& c : wholes)
        EXPECT_EQ(NumberFormatter::Format(c.Pattern, c.Value), c.Text) << c.Pattern << " " << c.Value;
}

} // namespace
