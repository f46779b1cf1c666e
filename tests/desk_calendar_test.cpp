#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "calendar/day_info.h"
#include "notes/day_notes.h"
#include "calendar/gregorian.h"
#include "glyphs/phrases.h"
#include "layouts/desk_calendar.h"
#include "layouts/page_kind.h"
#include "support/cjk_font.h"
#include "support/day_notes_by_hand.h"
#include "support/desk_weeks.h"
#include "support/recording_device.h"

namespace moonleaf {
namespace {

using testing::DeviceCall;
using testing::Op;
using testing::RecordedPage;
using testing::RecordingDevice;

// Page origins away from the defaults, so that a page's kind shows in its origin.
constexpr int week_origin_x = 310, week_origin_y = 140;
constexpr int mon_wed_origin_x = 80, portrait_origin_y = 160, thu_sun_offset = 230;
constexpr int thu_sun_origin_x = mon_wed_origin_x + thu_sun_offset;

// A desk mode and the layout with those origins.
struct Desk {
    RunStyle layout;
    DeskMode mode;
};

Desk prepare(int mode) {
    RunStyle layout;
    layout.week1_x = week_origin_x;
    layout.week1_y = week_origin_y;
    layout.week2_x = mon_wed_origin_x;
    layout.week2_y = portrait_origin_y;
    layout.week2_d = thu_sun_offset;
    return {layout, static_cast<DeskMode>(mode)};
}

// The day of the year (1-based) that a "Day %3d - %3d" text names, 0 for other texts.
int day_of_year_in(const std::string& text) {
    int day = 0, left = 0;
    if (std::sscanf(text.c_str(), "Day %d - %d", &day, &left) != 2) return 0;
    return day;
}

std::vector<int> days_drawn(const RecordedPage& page) {
    std::vector<int> days;
    for (const DeviceCall& c : page.calls) {
        if (c.op == Op::draw_text && day_of_year_in(c.text) != 0) days.push_back(day_of_year_in(c.text));
    }
    return days;
}

// 2001 begins on a Monday, 2002 a Tuesday, 2003 a Wednesday, 2004 (leap) and
// 2009 a Thursday, 2010 a Friday, 2005 a Saturday, 2006 and 2012 (leap) a Sunday.
TEST(DeskCalendar, PagesHoldTheDaysOfTheirWeek) {
    for (int mode = 1; mode <= 4; ++mode) {
        for (int year : {2001, 2002, 2003, 2004, 2005, 2006, 2009, 2010, 2012}) {
            for (int month = 0; month <= 12; ++month) {
                SCOPED_TRACE("desk " + std::to_string(mode) + ", " + std::to_string(year) + "-" + std::to_string(month));
                const Desk desk = prepare(mode);
                RecordingDevice recorder;
                draw_desk_calendar(recorder, PageContext{desk.layout}, desk.mode,
                                   days_of_month_or_year(static_cast<std::int16_t>(year),
                                                         static_cast<std::int16_t>(month), DayNotes{}));
                ASSERT_EQ(recorder.page_structure_faults(), "");
                const std::vector<RecordedPage> pages = recorder.pages();
                const auto expected = testing::expected_desk_pages(mode, year, month);
                ASSERT_EQ(pages.size(), expected.size());
                for (std::size_t i = 0; i < pages.size(); ++i) {
                    SCOPED_TRACE("page " + std::to_string(i));
                    EXPECT_EQ(days_drawn(pages[i]), expected[i].days);
                    const bool week = mode == 4;
                    EXPECT_EQ(pages[i].landscape, week ? 1 : 0);
                    const int origin_x = week ? week_origin_x : expected[i].mon_wed ? mon_wed_origin_x : thu_sun_origin_x;
                    EXPECT_EQ(pages[i].origin_x, origin_x);
                    EXPECT_EQ(pages[i].origin_y, week ? week_origin_y : portrait_origin_y);
                    // The frame drawn at the end is the one of the page's kind.
                    const char* first_day = week || expected[i].mon_wed ? "Monday" : "Thursday";
                    EXPECT_EQ(testing::texts_equal(pages[i].calls, first_day).size(), 1u);
                }
            }
        }
    }
}

struct PageText {
    int mode, year, month;
    bool last_page;  // else the first
    const char* text;
    int x, y, size, weight;
};

TEST(DeskCalendar, WeekAndDayCountsAndTitles) {
    const PageText cases[] = {
        // 1 January 2006 is a Sunday, alone on the first page, in week 0.
        {4, 2006, 0, false, "Day   1 - 364", 2362, 210, 10, 0},
        {4, 2006, 0, false, "Week  0 - 53", 2550, 1988, 12, 3},
        {4, 2006, 0, false, "January  2006", 1500, 2070, 25, 3},
        {4, 2006, 0, true, "Day 365 -   0", 2362, 210, 10, 0},
        {4, 2006, 0, true, "Week 52 -  1", 2550, 1988, 12, 3},
        // 1 January 2001 is a Monday: the first page is a full week.
        {4, 2001, 0, false, "Day   1 - 364", 862, 1860, 10, 0},
        {4, 2001, 0, false, " 1", 1135, 1890, 16, 3},
        {4, 2001, 0, false, "January  2001", 0, 2070, 25, 3},
        {4, 2001, 0, false, "Week  1 - 52", 2550, 1988, 12, 3},
        // 2004 is a leap year ending on a Friday: the closing step ends its last page.
        {3, 2004, 12, true, "Day 366 -   0", 1500, 1880, 10, 0},
        {3, 2004, 12, true, "Week 53 -  0", 1500, 3008, 12, 3},
        {3, 2004, 12, true, "December  2004", 100, 3090, 25, 3},
        // A month counts its days and weeks from 1 January; March 2001 begins
        // on a Thursday and ends on a Saturday.
        {4, 2001, 3, false, "Day  60 - 305", 2362, 1860, 10, 0},
        {4, 2001, 3, true, "Week 13 - 40", 2550, 1988, 10, 0},
        {4, 2001, 3, true, "March  2001", 1500, 2070, 25, 3},
        // July 2001 ends on a Tuesday.
        {3, 2001, 7, true, "Day 212 - 153", 1500, 1880, 10, 0},
        {3, 2001, 7, true, "Week 31 - 22", 1500, 3008, 12, 3},
        {3, 2001, 7, true, "July  2001", 100, 3090, 25, 3},
        // A complete portrait page has its title at the left edge.
        {1, 2001, 7, false, "July  2001", 0, 3090, 25, 3},
        {2, 2001, 7, false, "Week 27 - 26", 1500, 3008, 12, 3},
    };
    for (const PageText& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.year) + "-" + std::to_string(c.month));
        const Desk desk = prepare(c.mode);
        RecordingDevice recorder;
        draw_desk_calendar(
            recorder, PageContext{desk.layout}, desk.mode,
            days_of_month_or_year(static_cast<std::int16_t>(c.year), static_cast<std::int16_t>(c.month), DayNotes{}));
        const auto pages = recorder.pages();
        ASSERT_FALSE(pages.empty());
        auto found = testing::texts_equal(c.last_page ? pages.back().calls : pages.front().calls, c.text);
        std::erase_if(found, [&](const DeviceCall& t) { return t.x != c.x || t.y != c.y; });
        ASSERT_EQ(found.size(), 1u) << "at " << c.x << "," << c.y;
        EXPECT_EQ(found[0].size, c.size);
        EXPECT_EQ(found[0].weight, c.weight);
        EXPECT_EQ(found[0].outline, 0);
    }
}

bool has_text_at(const std::vector<DeviceCall>& calls, int x, int y) {
    for (const DeviceCall& c : calls) {
        if (c.op == Op::draw_text && c.x == x && c.y == y) return true;
    }
    return false;
}

TEST(DeskCalendar, WeekPageTitles) {
    Desk desk = prepare(4);
    RecordingDevice recorder;
    draw_desk_calendar(recorder, PageContext{desk.layout}, desk.mode, days_of_month_or_year(2001, 0, DayNotes{}));
    const auto pages = recorder.pages();
    // The week of 29 January to 4 February names both months.
    ASSERT_GT(pages.size(), 5u);
    const auto left = testing::texts_equal(pages[4].calls, "January  2001");
    const auto right = testing::texts_equal(pages[4].calls, "February  2001");
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(left[0].x, 0);
    EXPECT_EQ(right[0].x, 1500);

    // A week page opened on another day than Monday has no left title.
    desk = prepare(4);
    recorder.clear();
    draw_desk_calendar(recorder, PageContext{desk.layout}, desk.mode, days_of_month_or_year(2001, 3, DayNotes{}));
    const auto march = recorder.pages();
    ASSERT_FALSE(march.empty());
    EXPECT_FALSE(has_text_at(march.front().calls, 0, 2070));
    EXPECT_TRUE(has_text_at(march[1].calls, 0, 2070));
}

// March 2001 ends on a Saturday: in DeskMode 2 its last Monday to Wednesday
// page was ended on the Wednesday, and nothing is closed at the end.
TEST(DeskCalendar, NothingToCloseForAPageNotPrinted) {
    Desk desk = prepare(2);
    RecordingDevice recorder;
    draw_desk_calendar(recorder, PageContext{desk.layout}, desk.mode, days_of_month_or_year(2001, 3, DayNotes{}));
    ASSERT_FALSE(recorder.calls().empty());
    EXPECT_EQ(recorder.calls().back().op, Op::end_page);
    const auto pages = recorder.pages();
    EXPECT_EQ(days_drawn(pages.back()), (std::vector<int>{85, 86, 87}));
    for (const RecordedPage& page : pages) EXPECT_FALSE(has_text_at(page.calls, 100, 3090));
}

struct PanelPlace {
    int weekday;  // 0 = Sunday
    int count_x, count_y, number_x, number_y, chinese_x, chinese_y, note_x, note_y;
};

// The first week of 2001, Monday 1 to Sunday 7 January, with a note on every day.
TEST(DeskCalendar, PanelPlaces) {
    const PanelPlace week_page[] = {
        {1, 862, 1860, 1135, 1890, 1220, 1890, 862, 1786},   {2, 862, 1200, 1135, 1230, 1220, 1230, 862, 1126},
        {3, 862, 540, 1135, 570, 1220, 570, 862, 466},       {4, 2362, 1860, 2635, 1890, 2720, 1890, 2362, 1786},
        {5, 2362, 1200, 2635, 1230, 2720, 1230, 2362, 1126}, {6, 2362, 540, 2635, 570, 2720, 570, 2362, 466},
        {0, 2362, 210, 2635, 240, 2720, 240, 2362, 136},
    };
    const PanelPlace portrait[] = {
        {1, 1500, 2880, 1800, 2910, 1950, 2910, 1500, 2818}, {2, 1500, 1880, 1800, 1910, 1950, 1910, 1500, 1818},
        {3, 1500, 880, 1800, 910, 1950, 910, 1500, 818},     {4, 1500, 2880, 1800, 2910, 1950, 2910, 1500, 2818},
        {5, 1500, 1880, 1800, 1910, 1950, 1910, 1500, 1818}, {6, 1500, 880, 1800, 910, 1950, 910, 1500, 818},
        {0, 1500, 380, 1800, 410, 1950, 410, 1500, 318},
    };
    for (int mode : {3, 4}) {
        SCOPED_TRACE(mode);
        const Desk desk = prepare(mode);
        DayNotes notes;
        for (int day = 1; day <= 7; ++day) testing::add_note(notes, 1, day, {std::string("note ").append(std::to_string(day)), false});
        RecordingDevice recorder;
        draw_desk_calendar(recorder, PageContext{desk.layout}, desk.mode, days_of_month_or_year(2001, 1, notes));
        const auto& calls = recorder.calls();
        for (const PanelPlace& p : mode == 4 ? week_page : portrait) {
            const int day = p.weekday == 0 ? 7 : p.weekday;  // 1 January 2001 is a Monday
            SCOPED_TRACE(day);
            char count[32];
            std::snprintf(count, sizeof count, "Day %3d - %3d", day, 365 - day);
            const auto count_text = testing::texts_equal(calls, count);
            ASSERT_EQ(count_text.size(), 1u);
            EXPECT_EQ(count_text[0].x, p.count_x);
            EXPECT_EQ(count_text[0].y, p.count_y);
            // The day number, its Chinese text and its note follow in this order.
            const auto at = std::find_if(calls.begin(), calls.end(), [&](const DeviceCall& c) { return c.text == count; });
            ASSERT_GT(calls.end() - at, 3);
            const DeviceCall& number = at[1];
            EXPECT_EQ(number.text, std::string(" ").append(std::to_string(day)));
            EXPECT_EQ(number.x, p.number_x);
            EXPECT_EQ(number.y, p.number_y);
            EXPECT_EQ(number.size, 16);
            EXPECT_EQ(number.weight, 3);
            const DeviceCall& move = at[2];
            EXPECT_EQ(move.op, Op::move_to);
            EXPECT_EQ(move.x, p.chinese_x);
            EXPECT_EQ(move.y, p.chinese_y);
            const auto note = testing::texts_equal(calls, "note " + std::to_string(day));
            ASSERT_EQ(note.size(), 1u);
            EXPECT_EQ(note[0].x, p.note_x);
            EXPECT_EQ(note[0].y, p.note_y);
            EXPECT_EQ(note[0].size, 8);
            EXPECT_EQ(note[0].weight, 0);
        }
    }
}

TEST(DeskCalendar, HolidayWithoutNoteDrawsNoText) {
    Desk desk = prepare(4);
    DayNotes notes;
    notes.holiday[static_cast<std::size_t>(note_slot(1, 2))] = 1;
    RecordingDevice recorder;
    draw_desk_calendar(recorder, PageContext{desk.layout}, desk.mode, days_of_month_or_year(2001, 1, notes));
    // Tuesday 2 January: nothing at the note's place, nor an empty text anywhere.
    EXPECT_FALSE(has_text_at(recorder.calls(), 862, 1126));
    EXPECT_TRUE(testing::texts_equal(recorder.calls(), "").empty());
}

// DeskMode 1 prints Thursday to Sunday only: 2002 begins on a Tuesday, so the
// first page begins on Thursday 3 January.
TEST(DeskCalendar, OddPagesSkipTheStartOfTheWeek) {
    Desk desk = prepare(1);
    RecordingDevice recorder;
    draw_desk_calendar(recorder, PageContext{desk.layout}, desk.mode, days_of_month_or_year(2002, 0, DayNotes{}));
    const auto& calls = recorder.calls();
    ASSERT_GT(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, Op::begin_page);
    EXPECT_EQ(calls[1].text, "Day   3 - 362");
}

struct ChineseCase {
    int lunar_day, leap, lunar_month, first_term, second_term, month;
    std::vector<GlyphString> expected;
};

TEST(DeskCalendar, ChineseTextOfTheDay) {
    const ChineseCase cases[] = {
        {2, 0, 5, 0, 0, 6, {lunar_day_names[2]}},
        {1, 0, 1, 0, 0, 1, {lunar_month_names[1], lunar_day_names[1]}},
        // A leap month beginning on a solar-term day shows everything at once.
        {1, 1, 4, 1, 0, 6, {leap_mark, lunar_month_names[4], lunar_day_names[1], term_names[9]}},
        {15, 0, 11, 0, 1, 1, {lunar_day_names[15], term_names[24]}},
        {20, 0, 1, 1, 0, 2, {lunar_day_names[20], term_names[1]}},
        {30, 1, 7, 0, 0, 8, {lunar_day_names[30]}},
    };
    for (const ChineseCase& c : cases) {
        SCOPED_TRACE(c.lunar_day);
        DayInfo day;
        day.date = date_of(2001, c.month, 10);
        day.lunar.day = static_cast<std::int16_t>(c.lunar_day);
        day.lunar.leap = c.leap != 0;
        day.lunar.month = static_cast<std::int16_t>(c.lunar_month);
        day.is_first_term = c.first_term != 0;
        day.is_second_term = c.second_term != 0;
        RecordingDevice recorder;
        Day shown;
        shown.calendar = day;
        draw_desk_chinese(recorder, testing::plain_page(), 100, 200, shown);
        const auto& calls = recorder.calls();
        ASSERT_EQ(calls.size(), c.expected.size() + 1);
        EXPECT_EQ(calls[0].op, Op::move_to);
        EXPECT_EQ(calls[0].x, 100);
        EXPECT_EQ(calls[0].y, 200);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(calls[i + 1].op, Op::show_glyphs);
            EXPECT_EQ(calls[i + 1].glyphs, c.expected[i]) << i;
        }
    }
}

// The week half step ("ml.wc1d:") moves the whole right half of a week page,
// and nothing else: Thursday to Sunday's panels, the week count and the right
// title, the frame's right half and the signature under it. Every x of the
// usual page from 1500 on is the right half's. The portrait pages keep theirs.
TEST(DeskCalendar, WeekHalfStepMovesTheRightHalf) {
    std::unique_ptr<FontSource> font;
    if (testing::cjk_font_installed()) {
        FontOrError opened = testing::open_font(testing::cjk_font_file);
        if (auto* f = std::get_if<std::unique_ptr<FontSource>>(&opened)) font = std::move(*f);
    }
    // English headings with the built-in glyphs, Chinese ones from the font.
    struct Headings {
        HeadingLanguage language;
        const FontSource* font;
    };
    const Headings english{HeadingLanguage::english, nullptr};
    const Headings chinese{HeadingLanguage::chinese, font.get()};
    DayNotes notes;
    testing::add_note(notes, 3, 8, {"Thursday's note", false});
    testing::add_note(notes, 3, 5, {"Monday's note", false});
    const bool chinese_too = font != nullptr;
    for (const Headings* page : {&english, &chinese}) {
        if (page == &chinese && !chinese_too) continue;
        for (int mode : {3, 4}) {
            for (const int step : {0, 1350, 1700}) {
                SCOPED_TRACE("desk " + std::to_string(mode) + ", step " + std::to_string(step) +
                             (page == &chinese ? ", Chinese headings" : ""));
                const auto calls_with = [&](int week_half_step) {
                    Desk desk = prepare(mode);
                    desk.layout.week1_d = week_half_step;
                    desk.layout.headings = page->language;
                    RecordingDevice recorder;
                    draw_desk_calendar(recorder, PageContext{desk.layout, page->font}, desk.mode,
                                       days_of_month_or_year(2001, 3, notes));
                    return recorder.calls();
                };
                const std::vector<DeviceCall> usual = calls_with(usual_week_half_step);
                const std::vector<DeviceCall> moved = calls_with(step);
                ASSERT_EQ(moved.size(), usual.size());
                int right = 0;
                for (std::size_t i = 0; i < usual.size(); ++i) {
                    const bool on_right = mode == 4 && usual[i].x >= usual_week_half_step;
                    right += on_right ? 1 : 0;
                    EXPECT_EQ(moved[i].op, usual[i].op) << i;
                    EXPECT_EQ(moved[i].x, usual[i].x + (on_right ? step - usual_week_half_step : 0)) << i;
                    EXPECT_EQ(moved[i].y, usual[i].y) << i;
                    EXPECT_EQ(moved[i].text, usual[i].text) << i;
                    EXPECT_EQ(moved[i].characters, usual[i].characters) << i;
                }
                if (mode == 4) {
                    EXPECT_GT(right, 100);
                    // What stands in the right half: its day names, its
                    // week count, the signature, Thursday's note.
                    for (const char* text : {"Thursday's note", "Week 13 - 40", "Moonleaf,1993"}) {
                        const auto found = testing::texts_equal(moved, text);
                        ASSERT_FALSE(found.empty()) << text;
                        EXPECT_GE(found.back().x, step) << text;
                    }
                }
            }
        }
    }
}

TEST(DeskCalendar, ModesWithoutPagesDrawNothing) {
    for (int mode : {0, 5, -1}) {
        const Desk desk = prepare(mode);
        RecordingDevice recorder;
        draw_desk_calendar(recorder, PageContext{desk.layout}, desk.mode, days_of_month_or_year(2001, 0, DayNotes{}));
        EXPECT_TRUE(recorder.calls().empty()) << mode;
    }
}

}  // namespace
}  // namespace moonleaf
