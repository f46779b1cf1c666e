/*
 * Runs a table of texts through scan_decimal, checking the number read and its two flags, and
 * holds read_decimal to the same value.
 */
#include <gtest/gtest.h>

#include "base/decimal.h"

namespace moonleaf {
namespace {

TEST(Decimal, ValueAndWhatTheReadingMet) {
    const struct {
        const char* text;
        // Empty only when no digit could be read; a number too large keeps its low 16 bits as a
        // signed value, so 99999 gives 99999 - 2 * 65536 = -31073.
        std::optional<int> value;
        // The two are independent: "5x" fits but is not whole, "32768" is whole but does not fit,
        // and a text without a number still counts as fitting.
        bool fits, whole;
    } cases[] = {
        {"2000", 2000, true, true},
        {" \t+2000 ", 2000, true, true},
        {"-1", -1, true, true},
        {"32767", 32767, true, true},
        {"-32768", -32768, true, true},
        {"32768", -32768, false, true},  // wraps into 16 bits
        {"-32769", 32767, false, true},
        {"67536", 2000, false, true},
        {"99999", -31073, false, true},
        {"000000000000000000007", 7, true, true},  // leading zeros are no overflow
        {"123456789012345678901234567890", 0x0ad2, false, true},
        {"5x", 5, true, false},
        {"2000 12", 2000, true, false},
        {"abc", std::nullopt, true, false},
        {"", std::nullopt, true, false},
        {"-", std::nullopt, true, false},
        {"+ 5", std::nullopt, true, false},
    };
    for (const auto& c : cases) {
        const DecimalText read = scan_decimal(c.text);
        // An empty result must stay empty here, since dereferencing it would be undefined.
        EXPECT_EQ(read.value ? std::optional<int>(*read.value) : std::nullopt, c.value) << c.text;
        EXPECT_EQ(read.fits, c.fits) << c.text;
        EXPECT_EQ(read.whole, c.whole) << c.text;
        EXPECT_EQ(read_decimal(c.text), read.value) << c.text;
    }
}

}  // namespace
}  // namespace moonleaf
