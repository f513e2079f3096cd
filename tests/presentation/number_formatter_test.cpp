#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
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

} // namespace
