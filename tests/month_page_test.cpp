#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "calendar/day_info.h"
#include "notes/day_notes.h"
#include "calendar/gregorian.h"
#include "devices/drawing_device.h"
#include "glyphs/phrases.h"
#include "layouts/month_page.h"
#include "layouts/year_page.h"
#include "layouts/page_kind.h"
#include "model/day_span.h"
#include "postscript_capture.h"
#include "support/day_notes_by_hand.h"
#include "support/glyph_calls.h"

namespace moonleaf {
namespace {

using testing::count_of;

class MonthPageTest : public testing::PostScriptOutputTest {
protected:
    void note(int month, int day, const char* text, bool holiday) {
        const auto slot = static_cast<std::size_t>(note_slot(month, day));
        testing::add_note(notes, month, day, {text, holiday});
        notes.holiday[slot] = holiday ? 1 : 0;
    }
    MonthCellStyle month_page() const { return month_page_style(settings.month_cells()); }
    // The day of 2000 with the notes given so far; none for day 0, an empty cell.
    const Day* day_of_2000(int month, int day) {
        if (day == 0) return nullptr;
        shown = month_days(2000, static_cast<std::int16_t>(month), notes);
        return &shown.day(day);
    }
    // A cell's day with the lunar facts given.
    static Day day_of_facts(const DayInfo& facts) {
        Day day;
        day.calendar = facts;
        return day;
    }

    DayNotes notes;
    DaySpan shown;
};

using testing::glyph_calls;

// May 2000 begins on a Monday: cell 0 is empty, 1 May is cell 1, 31 May cell 31.
TEST_F(MonthPageTest, MayPageInDrawingOrder) {
    settings.month = 5;
    print_month_page(device(), page(), {month_days(2000, 5, notes)});
    const std::string out = output();
    ASSERT_TRUE(out.starts_with("%%Page: 1 0\nsave 594 0 translate 90 rotate\n12 0 SF 0 0 m\n"));
    // Small calendars at x0 = 2085 and 2501, the title, the heads, the cells,
    // the grid and the signature, with the origin (300, 100) added.
    const char* const in_order[] = {
        "8 0 SF\n2490 401 m (April  2000)S\n",
        "2906 401 m (June  2000)S\n",
        "45 1 SF\n1132 2208 m (May   2000)S\n",
        "14 1 SF\n360 2118 m (Sunday)S\n776 2118 m (Monday)S\n",
        "2856 2118 m (Saturday)S\n",
        "300 1765 416 333 F\n",
        "25 1 SF\n728 2014 m (1)S\n",
        "2808 2014 m (6)O\n",
        "312 1681 m (7)O\n",
        "1560 682 m (31)S\n",
        "300 100 2912 2 L\n",
        "3212 100 2 1998 L\n",
        "6 0 SF\n3056 75 m (Moonleaf,1993)S\nrestore showpage\n",
    };
    std::size_t at = 0;
    for (const char* part : in_order) {
        const std::size_t found = out.find(part, at);
        ASSERT_NE(found, std::string::npos) << part;
        at = found;
    }
    EXPECT_TRUE(out.ends_with(in_order[std::size(in_order) - 1]));

    // Empty cells: row 0 column 0, row 4 columns 4 to 6, row 5 columns 0 to 4;
    // the small calendars' cells stay clear.
    EXPECT_EQ(count_of(out, " 416 333 F\n"), 9);
    EXPECT_EQ(count_of(out, "\n2380 100 416 333 F\n"), 0);
    EXPECT_EQ(count_of(out, "\n2796 100 416 333 F\n"), 0);
    EXPECT_EQ(count_of(out, " 2912 2 L\n"), 7);
    EXPECT_EQ(count_of(out, " 100 2 1998 L\n"), 8);
    // April 2000 begins on a Saturday and June 2000 on a Thursday: 12 empty
    // small cells each; 7 + 1 row lines and 8 column lines per small calendar.
    EXPECT_EQ(count_of(out, " 58 46 F\n"), 24);
    EXPECT_EQ(count_of(out, " 406 1 L\n"), 14);
    EXPECT_EQ(count_of(out, " 1 276 L\n"), 16);
    EXPECT_EQ(count_of(out, "%%Page:"), 1);
}

// 4 May 2000 begins the fourth lunar month; 5 May is the day of Lixia.
TEST_F(MonthPageTest, MayPageShowsLunarMonthAndSolarTerm) {
    settings.month = 5;
    print_month_page(device(), page(), {month_days(2000, 5, notes)});
    const std::string out = output();
    EXPECT_NE(out.find("2113 2041 m " + glyph_calls(lunar_month_names[4])), std::string::npos);
    EXPECT_NE(out.find("2529 2041 m " + glyph_calls(term_names[7])), std::string::npos);
    EXPECT_FALSE(glyph_calls(lunar_month_names[4]).empty());
}

TEST_F(MonthPageTest, SmallCalendarsShowTheNeighbouringMonths) {
    const struct {
        int year, month;
        const char* before;
        const char* after;
        const char* title;
    } cases[] = {
        {2001, 1, "(December  2000)S", "(February  2001)S", "(January   2001)S"},
        {2000, 12, "(November  2000)S", "(January  2001)S", "(December   2000)S"},
        {1841, 1, "(December  1840)S", "(February  1841)S", "(January   1841)S"},
        {2060, 12, "(November  2060)S", "(January  2061)S", "(December   2060)S"},
        {2100, 12, "(November  2100)S", "(January  2101)S", "(December   2100)S"},
    };
    for (const auto& c : cases) {
        const std::size_t start = output().size();
        print_month_page(device(), page(),
                         {month_days(static_cast<std::int16_t>(c.year), static_cast<std::int16_t>(c.month), notes)});
        const std::string page = output().substr(start);
        const std::size_t before = page.find(c.before);
        const std::size_t after = page.find(c.after);
        const std::size_t title = page.find(c.title);
        ASSERT_NE(before, std::string::npos) << c.before;
        ASSERT_NE(after, std::string::npos) << c.after;
        ASSERT_NE(title, std::string::npos) << c.title;
        EXPECT_LT(before, after);
        EXPECT_LT(after, title);
    }
}

// A 31-day month that begins on a Saturday (July 2000) reaches row 5 column 1.
TEST_F(MonthPageTest, SixthRowKeepsTheSmallCalendarCellsClear) {
    device().set_origin(0, 0);
    draw_month_cells(device(), page(), month_page(), month_days(2000, 7, notes));
    const std::string out = output();
    // Glyph calls and the moves and boxes after them share a line.
    EXPECT_NE(out.find(" 428 249 m (31)S\n"), std::string::npos);
    for (const char* shaded : {" 832 0 416 333 F\n", "\n1248 0 416 333 F\n", "\n1664 0 416 333 F\n"})
        EXPECT_EQ(count_of(out, shaded), 1) << shaded;
    EXPECT_EQ(count_of(out, "2080 0 416 333 F\n"), 0);
    EXPECT_EQ(count_of(out, "2496 0 416 333 F\n"), 0);
    EXPECT_EQ(count_of(out, " 416 333 F\n"), 9);
}

// Weekends are holidays on month pages; on the year page only the day notes'
// holiday flag outlines a number.
TEST_F(MonthPageTest, HolidayOutlines) {
    device().set_origin(0, 0);
    note(5, 3, "", true);
    const struct {
        bool year_page;
        int column, day;
        const char* number;
    } cases[] = {
        {false, 6, 6, "(6)O"}, {false, 0, 7, "(7)O"}, {false, 1, 1, "(1)S"}, {false, 3, 3, "(3)O"},
        {true, 6, 6, "(6)S"},  {true, 0, 7, "(7)S"},  {true, 3, 3, "(3)O"},
    };
    for (const auto& c : cases) {
        const std::size_t before = output().size();
        draw_date_cell(device(), page(), c.year_page ? year_page_months : month_page(), 1, c.column,
                       day_of_2000(5, c.day));
        EXPECT_NE(output().find(c.number, before), std::string::npos) << c.number << " year page " << c.year_page;
    }
}

TEST_F(MonthPageTest, NoteUnderTheDayNumber) {
    device().set_origin(0, 0);
    note(5, 10, "a(b)c\\d", false);
    draw_date_cell(device(), page(), month_page(), 1, 3, day_of_2000(5, 10));
    EXPECT_EQ(output(), "25 1 SF\n1260 1581 m (10)S\n8 0 SF\n1258 1342 m (a\\(b\\)c\\\\d)S\n");

    // No note, and the year page, draw no note.
    const std::size_t before = output().size();
    draw_date_cell(device(), page(), month_page(), 1, 4, day_of_2000(5, 11));
    draw_date_cell(device(), page(), month_page(), 1, 5, day_of_2000(5, 12));
    draw_date_cell(device(), page(), year_page_months, 1, 3, day_of_2000(5, 10));
    EXPECT_EQ(count_of(output().substr(before), "8 0 SF"), 0);
    EXPECT_EQ(count_of(output().substr(before), " m ("), 3);
}

// Every note of a day in its cell, the first at the top and the latest on
// the cell's bottom line, where a single note always stood; what the cell
// cannot hold is counted on its last line.
TEST_F(MonthPageTest, EveryNoteOfADayInItsCell) {
    device().set_origin(0, 0);
    for (const char* text : {"one", "two", "three", "four", "five"}) note(5, 10, text, false);
    draw_date_cell(device(), page(), month_page(), 1, 3, day_of_2000(5, 10));
    // Column 3 of row 1: the cell's lower-left corner is (1248, 1332).
    EXPECT_EQ(output(), "25 1 SF\n1260 1581 m (10)S\n8 0 SF\n1258 1502 m (one)S\n1258 1462 m (two)S\n"
                        "1258 1422 m (three)S\n1258 1382 m (four)S\n1258 1342 m (five)S\n");

    for (const char* text : {"six", "seven"}) note(5, 10, text, false);
    const std::size_t before = output().size();
    draw_date_cell(device(), page(), month_page(), 1, 3, day_of_2000(5, 10));
    const std::string seven = output().substr(before);
    EXPECT_NE(seven.find("1258 1542 m (one)S"), std::string::npos) << seven;
    EXPECT_NE(seven.find("1258 1382 m (five)S\n1258 1342 m (+2)S\n"), std::string::npos) << seven;
    EXPECT_EQ(seven.find("six"), std::string::npos);
}

// The Chinese text of a cell: a solar term wins, the first lunar day shows the
// month (after the leap mark), and a month that begins on a term day shows its
// name on its second day.
TEST_F(MonthPageTest, ChineseAnnotationPrecedence) {
    device().set_origin(0, 0);
    struct Day {
        int month, day, first_term, second_term, leap, lunar_month, lunar_day;
        std::string shown;
    };
    const Day days[] = {
        {5, 4, 0, 0, 0, 4, 1, glyph_calls(lunar_month_names[4])},
        {5, 5, 1, 0, 0, 4, 2, glyph_calls(term_names[7])},
        {5, 6, 0, 0, 0, 4, 3, glyph_calls(lunar_day_names[3])},
        {5, 5, 1, 0, 1, 4, 1, glyph_calls(term_names[7])},
        {5, 6, 0, 0, 1, 4, 2, glyph_calls(leap_mark) + glyph_calls(lunar_month_names[4])},  // the day after Lixia
        {5, 7, 0, 0, 1, 4, 3, glyph_calls(lunar_day_names[3])},
        {5, 8, 0, 0, 0, 4, 2, glyph_calls(lunar_day_names[2])},  // the day before was no term day
        {1, 21, 0, 1, 0, 12, 1, glyph_calls(term_names[24])},
        {1, 22, 0, 0, 0, 12, 2, glyph_calls(lunar_month_names[12])},
        {12, 7, 1, 0, 0, 11, 5, glyph_calls(term_names[21])},
        {2, 4, 1, 1, 0, 1, 9, glyph_calls(term_names[1])},
        {6, 1, 0, 0, 1, 5, 1, glyph_calls(leap_mark) + glyph_calls(lunar_month_names[5])},
        {6, 30, 0, 0, 0, 5, 30, glyph_calls(lunar_day_names[30])},
    };
    for (const Day& d : days) {
        DayInfo day;
        day.date = date_of(2000, d.month, d.day);
        day.is_first_term = d.first_term != 0;
        day.is_second_term = d.second_term != 0;
        day.lunar.leap = d.leap != 0;
        day.lunar.month = static_cast<std::int16_t>(d.lunar_month);
        day.lunar.day = static_cast<std::int16_t>(d.lunar_day);
        const std::size_t before = output().size();
        draw_cell_chinese(device(), month_page().cells, 0, 4, day_of_facts(day), ChineseScript::simplified);
        std::string shown = output().substr(before);
        std::erase(shown, '\n');  // the device breaks its long lines
        EXPECT_EQ(shown, "1813 1941 m " + d.shown)
            << "2000-" << d.month << "-" << d.day << " lunar " << d.lunar_month << "/" << d.lunar_day;
    }
    EXPECT_FALSE(glyph_calls(leap_mark).empty());
}

TEST_F(MonthPageTest, ChineseTextSkipsEmptyCells) {
    device().set_origin(0, 0);
    DayInfo day;
    day.date = date_of(2000, 5, 6);
    day.lunar.month = 4;
    draw_cell_chinese(device(), month_page().cells, 0, 4, day_of_facts(day), ChineseScript::simplified);
    EXPECT_EQ(output(), "");
    day.lunar.day = 3;
    draw_cell_chinese(device(), month_page().cells, 0, 4, day_of_facts(day), ChineseScript::simplified);
    EXPECT_EQ(output(), "1813 1941 m " + glyph_calls(lunar_day_names[3]));
}

TEST_F(MonthPageTest, YearPageHeadingAndShading) {
    device().set_origin(0, 0);
    draw_month_heading(device(), page(), year_page_months, 2000, 2);
    draw_date_cell(device(), page(), year_page_months, 5, 5, day_of_2000(0, 0));
    draw_date_cell(device(), page(), year_page_months, 5, 6, day_of_2000(0, 0));
    EXPECT_EQ(output(),
              "12 1 SF\n208 556 m (February   2000)S\n"
              "10 1 SF\n20 508 m (Sun)S\n124 508 m (Mon)S\n228 508 m (Tue)S\n332 508 m (Wed)S\n"
              "436 508 m (Thu)S\n540 508 m (Fri)S\n644 508 m (Sat)S\n"
              "520 0 104 83 F\n624 0 104 83 F\n");
}

TEST_F(MonthPageTest, MonthFrameAndSignature) {
    device().set_origin(0, 0);
    // A second page selects the signature's font no more.
    for (bool first : {true, false}) {
        const std::size_t before = output().size();
        finish_page(device(), PageKind::month_page, {104, 83});
        std::string expected;
        char line[64];
        for (int i = 0; i <= 6; ++i) {
            std::snprintf(line, sizeof line, "0 %d 728 2 L\n", i * 83);
            expected += line;
        }
        for (int i = 0; i <= 7; ++i) {
            std::snprintf(line, sizeof line, "%d 0 2 498 L\n", i * 104);
            expected += line;
        }
        expected += first ? "6 0 SF\n" : "";
        expected += "884 -25 m (Moonleaf,1993)S\nrestore showpage\n";
        EXPECT_EQ(output().substr(before), expected);
    }
    EXPECT_EQ(errors(), "");
}

// A month frame is repeated from an earlier drawing only for cells of the
// same size: from the same state, a grid of other cells is drawn afresh.
TEST_F(MonthPageTest, MonthFramesOfOtherCellsAreDrawnAfresh) {
    device().set_origin(0, 0);
    const auto frame_of = [&](CellSize cells) {
        const std::size_t before = output().size();
        finish_page(device(), PageKind::month_page, cells);
        return output().substr(before);
    };
    frame_of(month_page_cell_size);  // selects the signature's font
    for (int round = 0; round < 2; ++round) {
        const std::string small = frame_of({104, 83});
        EXPECT_NE(small.find("0 415 728 2 L\n"), std::string::npos) << round;
        EXPECT_NE(small.find("884 -25 m (Moonleaf,1993)S\n"), std::string::npos) << round;
        const std::string large = frame_of(month_page_cell_size);
        EXPECT_NE(large.find("0 1665 2912 2 L\n"), std::string::npos) << round;
        EXPECT_NE(large.find("2756 -25 m (Moonleaf,1993)S\n"), std::string::npos) << round;
    }
}

TEST_F(MonthPageTest, DeskPagesSignAtTheirOwnPlace) {
    device().set_origin(0, 0);
    const struct {
        PageKind kind;
        const char* ending;
    } cases[] = {
        {PageKind::desk_thu_sun, "\n1875 -25 m (Moonleaf,1993)S\nrestore showpage\n"},
        {PageKind::desk_mon_wed, "\n1875 -25 m (Moonleaf,1993)S\nrestore showpage\n"},
        {PageKind::desk_week, "\n2650 -25 m (Moonleaf,1993)S\nrestore showpage\n"},
    };
    for (const auto& c : cases) {
        const std::size_t before = output().size();
        finish_page(device(), c.kind);
        const std::string page = output().substr(before);
        EXPECT_TRUE(page.ends_with(c.ending)) << "kind " << static_cast<int>(c.kind);
        EXPECT_EQ(count_of(page, "restore showpage"), 1);
    }
}

// The year page has no frame of its own.
TEST_F(MonthPageTest, YearPageFrameIsReported) {
    EXPECT_FALSE(draw_frame(device(), PageKind::year_page));
    EXPECT_EQ(output(), "");
    EXPECT_TRUE(draw_frame(device(), PageKind::month_page));
}

}  // namespace
}  // namespace moonleaf
