#include <gtest/gtest.h>

#include "base/run_settings.h"
#include "calendar/day_notes.h"
#include "calendar/gregorian.h"
#include "support/fake_platform.h"

namespace moonleaf {
namespace {

using testing::FakePlatform;

class DayNoteLines : public ::testing::Test {
protected:
    void SetUp() override {
        testing::reset_program_state();
        settings.year = 2000;
    }
    std::string add(const char* line, long number = 7) {
        add_day_note(line, number);
        const std::string all = fake.errors();
        const std::string added = all.substr(consumed_errors_.size());
        consumed_errors_ = all;
        return added;
    }
    std::optional<std::string> text(int month, int day) { return day_notes.note_text[note_slot(month, day)]; }
    int holiday(int month, int day) { return day_notes.holiday[note_slot(month, day)]; }
    FakePlatform fake;

private:
    std::string consumed_errors_;
};

TEST_F(DayNoteLines, FixedDates) {
    EXPECT_EQ(add("12/25* Christmas\n"), "");
    EXPECT_EQ(text(12, 25), "Christmas");
    EXPECT_EQ(holiday(12, 25), 1);
    EXPECT_EQ(add("12.24 Eve\n"), "");
    EXPECT_EQ(add("12 31\tSilvester\n"), "");
    EXPECT_EQ(text(12, 24), "Eve");
    EXPECT_EQ(text(12, 31), "Silvester");
    EXPECT_EQ(holiday(12, 31), 0);
}

TEST_F(DayNoteLines, LaterLinesReplaceTextAndAlwaysTheFlag) {
    add("12/25* Christmas\n");
    add("12/25 Christmas Day\n");
    EXPECT_EQ(text(12, 25), "Christmas Day");
    EXPECT_EQ(holiday(12, 25), 0);
    add("01/01 New Year\n");
    add("01/01*\n");  // no text: the flag changes, the text stays
    EXPECT_EQ(text(1, 1), "New Year");
    EXPECT_EQ(holiday(1, 1), 1);
}

TEST_F(DayNoteLines, LeapDayHasItsOwnSlot) {
    EXPECT_EQ(add("02/29 Leap day\n"), "");
    add("02/28 Last of February\n");
    add("03/01 First of March\n");
    EXPECT_EQ(day_notes.note_text[0], "Leap day");
    EXPECT_EQ(day_notes.note_text[59], "Last of February");
    EXPECT_EQ(day_notes.note_text[60], "First of March");
}

TEST_F(DayNoteLines, TextsAreCutAt32Characters) {
    add("07/04 0123456789012345678901234567890123456789\n");
    EXPECT_EQ(text(7, 4), "01234567890123456789012345678901");
    add("07/05 short\n");
    EXPECT_EQ(text(7, 5), "short");
}

TEST_F(DayNoteLines, OutOfRangeLines) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"13/01 x\n", "line 7: month out of range\n"},
        {"00/10 x\n", "line 7: month out of range\n"},
        {"02/30 x\n", "line 7: day out of range\n"},
        {"04/31 x\n", "line 7: day out of range\n"},
        {"1225 Christmas\n", "line 7: day out of range\n"},  // the day is read from "5 "
        {"05+07 x\n", "line 7: day out of range\n"},         // weekday 7
        {"05+60 x\n", "line 7: day out of range\n"},         // no sixth Sunday
        {"05+00 x\n", "line 7: day out of range\n"},         // count 0
        {"01/4\n", "line 7: day out of range\n"},            // ends before its day
        {"4\n", "line 7: month out of range\n"},
        {"12", "line 7: day out of range\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(add(c.line), c.message) << c.line;
    for (int slot = 0; slot < 366; ++slot) EXPECT_FALSE(day_notes.note_text[slot].has_value()) << slot;
}

TEST_F(DayNoteLines, WeekdayRulesForTheCurrentYear) {
    const struct {
        int year;
        const char* line;
        int month, day;
    } cases[] = {
        {2000, "05+20 Mother's Day\n", 5, 14},     // second Sunday of May
        {2000, "05-11 Memorial Day\n", 5, 29},     // last Monday of May
        {2000, "11+44 Thanksgiving\n", 11, 23},    // fourth Thursday of November
        {2015, "02+54 Fifth Thursday\n", 2, 29},   // 1 February 2015 is a Sunday: no fifth Thursday
        {2024, "02+54 Fifth Thursday\n", 2, 29},   // 1 February 2024 is a Thursday, a leap year
        {2018, "02+54 Fifth Thursday\n", 2, 29},   // 1 February 2018 is a Thursday, a common year
        {2001, "09+11 Labour Day\n", 9, 3},
        {2001, "09-10 Last Sunday\n", 9, 30},
    };
    for (const auto& c : cases) {
        testing::reset_program_state();
        FakePlatform local;
        settings.year = static_cast<std::int16_t>(c.year);
        add_day_note(c.line, 1);
        const bool expected_in_range = !(c.year == 2015);
        EXPECT_EQ(day_notes.note_text[note_slot(c.month, c.day)].has_value(), expected_in_range) << c.line << c.year;
        EXPECT_EQ(local.errors(), expected_in_range ? "" : "line 1: day out of range\n") << c.line << c.year;
    }
}

TEST_F(DayNoteLines, NthWeekdayForAnyYear) {
    EXPECT_EQ(nth_weekday(5, 2, 0, '+'), 14);
    EXPECT_EQ(nth_weekday(5, 1, 1, '-'), 29);
    EXPECT_EQ(nth_weekday(5, 1, 7, '+'), 0);
    // Years far outside the calendar's range must not break the rule.
    for (int year : {-32768, -5, 0, 1, 1752, 32767}) {
        settings.year = static_cast<std::int16_t>(year);
        const int day = nth_weekday(3, 1, 3, '+');
        EXPECT_GE(day, 1) << year;
        EXPECT_LE(day, 7) << year;
    }
}

}  // namespace
}  // namespace moonleaf
