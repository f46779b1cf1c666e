#include "layouts/desk_calendar.h"

#include <cstdio>

#include "base/run_settings.h"
#include "calendar/day_computation.h"
#include "calendar/day_info.h"
#include "calendar/gregorian.h"
#include "calendar/month_names.h"
#include "calendar/solar_terms.h"
#include "devices/drawing_device.h"
#include "glyphs/phrases.h"
#include "layouts/desk_geometry.h"
#include "layouts/note_text.h"
#include "layouts/page_kind.h"
#include "layouts/scratch_text.h"

namespace moonleaf {
namespace {

using desk::monday;
using desk::sunday;
using desk::thursday;
using desk::tuesday;
using desk::wednesday;

constexpr int count_size = 10;
constexpr int number_size = 16;
constexpr int note_size = 8;

// The year is fixed by January's month context for the whole walk: J, the
// weekday of 1 January, and F, the length of February.
int new_year_weekday() { return month_context.first_weekday; }
int february_days() { return month_context.feb_days; }

int weekday_of(int d) { return (new_year_weekday() + d) % 7; }

bool week_form() { return settings.desk == desk_mode::week; }
bool prints_mon_wed() { return settings.desk == desk_mode::even_pages || settings.desk == desk_mode::all_pages; }
bool prints_thu_sun() { return settings.desk == desk_mode::odd_pages || settings.desk == desk_mode::all_pages; }
bool on_mon_wed_page(int w) { return w >= monday && w <= wednesday; }

// Weeks run from Monday; the week holding 1 January is week 1, so a year that
// begins on a Sunday begins with week 0.
void format_week_text(int d) {
    const int j = new_year_weekday();
    const int k = (j + d + 6) / 7;
    const int weeks_left = (february_days() + j + 343) / 7 - k;
    format_scratch("Week %2d - %2d", k, weeks_left);
}

void format_month_title() {
    format_scratch("%s  %d", month_names[static_cast<std::size_t>(day_info.month)], day_info.year);
}

void draw_top_text(const desk::TopText& t) {
    device.draw_text(t.x, t.y, t.size, t.weight, 0, scratch_text.data());
}

void draw_week_text(const desk::TopText& t, int d) {
    format_week_text(d);
    draw_top_text(t);
}

void draw_month_title(const desk::TopText& t) {
    format_month_title();
    draw_top_text(t);
}

void begin_week_page() {
    set_origin(settings.week1_x, settings.week1_y);
    device.begin_page(1);
}

void begin_mon_wed_page() {
    set_origin(settings.week2_x, settings.week2_y);
    device.begin_page(0);
}

void begin_thu_sun_page() {
    set_origin(settings.week2_x + settings.week2_d, settings.week2_y);
    device.begin_page(0);
}

// A walk that starts inside a page begins that page itself, when the desk
// mode prints it.
void open_first_page(int first) {
    if (week_form()) {
        if (first != monday) begin_week_page();
    } else if (first == tuesday || first == wednesday) {
        if (prints_mon_wed()) begin_mon_wed_page();
    } else if (first != monday && first != thursday) {
        if (prints_thu_sun()) begin_thu_sun_page();
    }
}

// A walk that ends inside a page closes that page, when the desk mode
// printed it; d is the last day drawn, which DayInfo describes.
void close_last_page(int last, int d) {
    if (week_form()) {
        if (last == sunday) return;
        draw_week_text(desk::week_page_week_closing, d);
        draw_month_title(desk::week_page_right_title);
        finish_page(desk_week);
        return;
    }
    if (last == sunday || last == wednesday) return;
    const bool mon_wed = on_mon_wed_page(last);
    if (mon_wed ? !prints_mon_wed() : !prints_thu_sun()) return;
    draw_week_text(desk::portrait_week, d);
    draw_month_title(desk::portrait_title_closing);
    finish_page(mon_wed ? desk_mon_wed : desk_thu_sun);
}

void draw_panel(const desk::PanelLayout& p, desk::BlockPlace place, int d) {
    const int left = place.left;
    const int top = place.top;
    device.draw_text(left + p.count_x, top + p.count_dy, count_size, font_regular, 0,
                     format_scratch("Day %3d - %3d", d + 1, february_days() + 336 - d));
    device.draw_text(left + p.number_x, top + p.number_dy, number_size, font_bold, 0,
                     format_scratch("%2d", day_info.day));
    draw_desk_chinese(left + p.chinese_x, top + p.chinese_dy);
    const char* note = day_note_text();
    if (note != nullptr && note[0] != '\0') {
        device.draw_text(left + p.note_x, top + p.note_dy, note_size, font_regular, 0, note);
    }
}

}  // namespace

void draw_desk_calendar(std::int16_t year, std::int16_t month) {
    // The options admit only the desk modes 1 to 4 and months 0 to 12; any
    // other value has no page sequence.
    if (settings.desk < desk_mode::odd_pages || settings.desk > desk_mode::week) return;
    if (month < 0 || month > 12) return;
    int first = 0;
    int last = 0;
    if (month != 0) {
        set_month_context(year, month);
        first = month_context.first_weekday;
        last = (first + month_length_in_year(month) - 1) % 7;
    } else {
        set_month_context(year, 1);
        first = month_context.first_weekday;
        last = (first + month_context.feb_days) % 7;  // 31 December
    }
    set_month_context(year, 1);
    walk_desk_days(month, first, last);
}

void walk_desk_days(int month, int first, int last) {
    open_first_page(first);
    // Days and weeks count from 1 January even when one month is drawn.
    int n = 0;
    for (int i = 1; i <= 12; ++i) {
        if (month != 0 && i > month) break;
        const int length = month_length_in_year(i);
        for (int e = 1; e <= length; ++e) {
            if (month == 0 || month == i) draw_day_panel(i, e, n);
            ++n;
        }
    }
    close_last_page(last, n - 1);
}

void draw_day_panel(int month, int day, int d) {
    const int w = weekday_of(d);
    if (settings.desk == desk_mode::odd_pages && on_mon_wed_page(w)) return;
    if (settings.desk == desk_mode::even_pages && !on_mon_wed_page(w)) return;

    day_info.month = static_cast<std::int16_t>(month);
    day_info.day = static_cast<std::int16_t>(day);
    fill_day_info();

    if (week_form()) {
        if (w == monday) begin_week_page();
    } else if (w == thursday) {
        begin_thu_sun_page();
    } else if (w == monday) {
        begin_mon_wed_page();
    }

    if (week_form()) {
        draw_panel(desk::week_panel, desk::week_places[static_cast<std::size_t>(w)], d);
    } else {
        draw_panel(desk::portrait_panel, desk::portrait_places[static_cast<std::size_t>(w)], d);
    }

    if (week_form()) {
        if (w == monday) draw_month_title(desk::week_page_left_title);
        if (w == sunday) {
            draw_week_text(desk::week_page_week, d);
            draw_month_title(desk::week_page_right_title);
            finish_page(desk_week);
        }
    } else if (w == wednesday || w == sunday) {
        draw_week_text(desk::portrait_week, d);
        draw_month_title(desk::portrait_title);
        finish_page(w == wednesday ? desk_mon_wed : desk_thu_sun);
    }
}

void draw_desk_chinese(int x, int y) {
    device.move_to(x + settings.glyph_shift_x, y + settings.glyph_shift_y);
    // The first day of a lunar month names the month, and still shows its
    // day name and any solar term after it.
    if (day_info.lunar_day == 1) {
        if (day_info.leap) device.show_glyphs(leap_mark);
        device.show_glyphs(lunar_month_names[static_cast<std::size_t>(day_info.lunar_month)]);
    }
    device.show_glyphs(lunar_day_names[static_cast<std::size_t>(day_info.lunar_day)]);
    const int term = term_of_day(day_info);
    if (term != 0) device.show_glyphs(term_names[static_cast<std::size_t>(term)]);
}

}  // namespace moonleaf
