// The Chinese headings of pages drawn from a font: the lunar year by stem,
// branch and animal, the lunar years a month or year touches, and the lunar
// months a month spans with the days the new ones begin on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "driver/run_pages.h"
#include "notes/day_notes.h"
#include "calendar/year_cycle.h"
#include "driver/run_settings.h"
#include "glyphs/phrases.h"
#include "glyphs/year_name.h"
#include "layouts/desk_calendar.h"
#include "layouts/lunar_heading.h"
#include "model/day_span.h"
#include "layouts/month_page.h"
#include "layouts/year_page.h"
#include "support/cjk_font.h"
#include "support/recording_device.h"

namespace moonleaf {
namespace {

std::u32string year_name(int lunar_year, ChineseScript script = ChineseScript::simplified) {
    const CyclePlace place = lunar_year_cycle(lunar_year);
    return lunar_year_name(place.stem, place.branch, script);
}

// The lunar years of a Gregorian month's days, or of a whole year's (month 0).
std::u32string years_heading(std::int16_t year, std::int16_t month, ChineseScript script) {
    const DaySpan first = month_days(year, month == 0 ? 1 : month, no_day_notes());
    const DaySpan last = month_days(year, month == 0 ? 12 : month, no_day_notes());
    return lunar_years_heading(first.front(), last.back(), script);
}

TEST(LunarHeading, NamesYearsAndMonths) {
    constexpr ChineseScript simplified = ChineseScript::simplified;
    constexpr ChineseScript traditional = ChineseScript::traditional;
    const struct {
        std::u32string shown, expected;
    } cases[] = {
        {year_name(2025), U"乙巳年 蛇年"},
        {year_name(1984), U"甲子年 鼠年"},  // the first of the sixty
        {year_name(2043), U"癸亥年 猪年"},  // its last
        {year_name(2100), U"庚申年 猴年"},
        {year_name(2024, ChineseScript::traditional), U"甲辰年 龍年"},
        {year_name(1983, ChineseScript::traditional), U"癸亥年 豬年"},
        {years_heading(2025, 10, simplified), U"乙巳年 蛇年"},
        {years_heading(2025, 1, simplified), U"甲辰年 龙年 · 乙巳年 蛇年"},  // new year on 29 January
        {years_heading(2025, 0, simplified), U"甲辰年 龙年 · 乙巳年 蛇年"},
        {years_heading(2026, 3, traditional), U"丙午年 馬年"},
        {lunar_months_heading(month_days(2025, 10, no_day_notes()), simplified), U"八月 · 九月初一 21日"},
        {lunar_months_heading(month_days(2025, 7, no_day_notes()), simplified), U"六月 · 闰六月初一 25日"},
        {lunar_months_heading(month_days(2025, 7, no_day_notes()), traditional), U"六月 · 閏六月初一 25日"},
        {lunar_months_heading(month_days(2025, 1, no_day_notes()), simplified), U"十二月 · 正月初一 29日"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_TRUE(cases[i].shown == cases[i].expected) << "case " << i;
}

std::vector<std::u32string> font_texts(const testing::RecordingDevice& device) {
    std::vector<std::u32string> texts;
    for (const testing::DeviceCall& call : device.calls())
        if (call.op == testing::Op::font_text) texts.push_back(call.characters);
    return texts;
}

// With a font, the month page and the year page carry the headings; every
// desk panel names its lunar month before its day. Without one, nothing changes.
TEST(LunarHeading, PagesWithAFontCarryThem) {
    SKIP_WITHOUT_CJK_FONT();
    FontOrError opened = testing::open_font(testing::cjk_font_file);
    const FontSource& font = *std::get<std::unique_ptr<FontSource>>(opened);
    const PageContext page{testing::starting_style(), &font};
    testing::RecordingDevice month;
    print_month_page(month, page, {month_days(2025, 10, no_day_notes())});
    EXPECT_EQ(font_texts(month), (std::vector<std::u32string>{U"乙巳年 蛇年", U"八月 · 九月初一 21日"}));

    testing::RecordingDevice year;
    draw_year_page(year, page, months_of_year(2025, no_day_notes()));
    EXPECT_EQ(font_texts(year), std::vector<std::u32string>{U"甲辰年 龙年 · 乙巳年 蛇年"});

    for (const bool with_font : {false, true}) {
        testing::RecordingDevice desk;
        draw_desk_calendar(desk, with_font ? page : testing::plain_page(), DeskMode::week,
                           days_of_month_or_year(2025, 10, no_day_notes()));
        // 8 October 2025 is 八月十七: its panel shows 八月 before 十七 with a font.
        const auto& calls = desk.calls();
        int month_names = 0;
        for (std::size_t i = 0; i + 1 < calls.size(); ++i)
            if (calls[i].glyphs == lunar_month_names[8] && calls[i + 1].glyphs == lunar_day_names[17]) ++month_names;
        EXPECT_EQ(month_names, with_font ? 1 : 0);
        if (!with_font) {
            EXPECT_TRUE(font_texts(desk).empty());
        }
    }
}

}  // namespace
}  // namespace moonleaf
