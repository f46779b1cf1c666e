#include "layouts/desk_calendar.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/output_form.h"
#include "notes/day_notes.h"
#include "calendar/gregorian.h"
#include "calendar/lunar_marks.h"
#include "calendar/month_names.h"
#include "devices/drawing_device.h"
#include "glyphs/phrases.h"
#include "layouts/almanac_lines.h"
#include "layouts/chinese_headings.h"
#include "layouts/day_badge.h"
#include "layouts/desk_geometry.h"
#include "layouts/lunar_glyphs.h"
#include "layouts/note_lines.h"
#include "layouts/note_text.h"
#include "layouts/page_kind.h"
#include "layouts/short_text.h"
#include "layouts/sky_marks.h"
#include "model/day_span.h"
#include "calendar/solar_terms.h"

namespace moonleaf {

namespace {

using desk::monday;
using desk::sunday;
using desk::thursday;
using desk::tuesday;
using desk::wednesday;

constexpr TextLook count_look = {10};
constexpr TextLook number_look = {16, FontWeight::bold};
constexpr int notes_short_of_line = 10;  // dots between the notes' end and the thick line's

// The year of the walk: J, the weekday of 1 January, and F, the length of
// February; days and weeks count from 1 January even when one month is drawn.
struct DeskYear {
    std::int16_t year;
    int new_year_weekday;
    int february_days;
};

DeskYear desk_year(std::int16_t year) {
    return {year, month_shape(year, 1).first_weekday, month_length(year, 2)};
}

int weekday_of(const DeskYear& y, int d) { return (y.new_year_weekday + d) % 7; }

// The pages of the desk mode, and where they go.
struct DeskPages {
    const PageContext& page;
    const PageLayout& layout;  // the page's style's
    DeskMode mode;

    bool week_form() const { return mode == DeskMode::week; }
    // The language the frames write the day names in.
    HeadingLanguage headings() const {
        return page.chinese_headings() ? HeadingLanguage::chinese : HeadingLanguage::english;
    }
    bool prints_mon_wed() const { return mode == DeskMode::even_pages || mode == DeskMode::all_pages; }
    bool prints_thu_sun() const { return mode == DeskMode::odd_pages || mode == DeskMode::all_pages; }
    // The left x of a half of a week page; a portrait page has only a left one.
    int half_x(bool right_half) const { return right_half ? layout.week1_d : 0; }
};

bool on_mon_wed_page(int w) { return w >= monday && w <= wednesday; }

// Weeks run from Monday; the week holding 1 January is week 1, so a year that
// begins on a Sunday begins with week 0.
ShortText week_text(const DeskYear& y, int d) {
    const int j = y.new_year_weekday;
    const int k = (j + d + 6) / 7;
    const int weeks_left = (y.february_days + j + 343) / 7 - k;
    return ShortText().text("Week ").number(k, FieldWidth{2}).text(" - ").number(weeks_left, FieldWidth{2});
}

void draw_top_text(DrawingDevice& device, const DeskPages& pages, const desk::TopText& t, std::string_view text) {
    device.draw_text(pages.half_x(t.right_half) + t.x, t.y, t.look, text);
}

void draw_week_text(DrawingDevice& device, const DeskPages& pages, const desk::TopText& t, const DeskYear& y, int d) {
    draw_top_text(device, pages, t, week_text(y, d));
}

// The title names the month of the day drawn, in the page's heading language.
void draw_month_title(DrawingDevice& device, const DeskPages& pages, const desk::TopText& t, const Date& date) {
    const int month = month_of(date);
    if (pages.page.chinese_headings()) {
        draw_chinese_heading(device, pages.half_x(t.right_half) + t.x, t.y, t.look,
                             chinese_month_title(year_of(date), month));
        return;
    }
    draw_top_text(device, pages, t,
                  ShortText().text(month_names[static_cast<std::size_t>(month)]).text("  ").number(year_of(date)));
}

void begin_week_page(DrawingDevice& device, const PageLayout& layout) {
    device.set_origin(layout.week1_x, layout.week1_y);
    device.begin_page(Orientation::landscape);
}

void begin_mon_wed_page(DrawingDevice& device, const PageLayout& layout) {
    device.set_origin(layout.week2_x, layout.week2_y);
    device.begin_page(Orientation::portrait);
}

void begin_thu_sun_page(DrawingDevice& device, const PageLayout& layout) {
    device.set_origin(layout.week2_x + layout.week2_d, layout.week2_y);
    device.begin_page(Orientation::portrait);
}

// A walk that starts inside a page begins that page itself, when the desk
// mode prints it.
void open_first_page(DrawingDevice& device, const DeskPages& pages, int first) {
    if (pages.week_form()) {
        if (first != monday) begin_week_page(device, pages.layout);
    } else if (first == tuesday || first == wednesday) {
        if (pages.prints_mon_wed()) begin_mon_wed_page(device, pages.layout);
    } else if (first != monday && first != thursday) {
        if (pages.prints_thu_sun()) begin_thu_sun_page(device, pages.layout);
    }
}

// A walk that ends inside a page closes that page, when the desk mode
// printed it; d is the last day of the walk, and last_drawn the last day
// drawn, which on a printed page is that same day.
void close_last_page(DrawingDevice& device, const DeskPages& pages, const DeskYear& y, int last, int d,
                     const Date& last_drawn) {
    if (pages.week_form()) {
        if (last == sunday) return;
        draw_week_text(device, pages, desk::week_page_week_closing, y, d);
        draw_month_title(device, pages, desk::week_page_right_title, last_drawn);
        finish_page(device, PageKind::desk_week, month_page_cell_size, pages.headings(), pages.layout.week1_d);
        return;
    }
    if (last == sunday || last == wednesday) return;
    const bool mon_wed = on_mon_wed_page(last);
    if (mon_wed ? !pages.prints_mon_wed() : !pages.prints_thu_sun()) return;
    draw_week_text(device, pages, desk::portrait_week, y, d);
    draw_month_title(device, pages, desk::portrait_title_closing, last_drawn);
    finish_page(device, mon_wed ? PageKind::desk_mon_wed : PageKind::desk_thu_sun, month_page_cell_size,
                pages.headings());
}

void draw_panel(DrawingDevice& device, const DeskPages& pages, const desk::PanelLayout& p, desk::BlockPlace place,
                const DeskYear& y, const Day& day, int d) {
    const PageContext& page = pages.page;
    const int left = pages.half_x(place.right_half);
    const int top = place.top;
    device.draw_text(left + p.count_x, top + p.count_dy, count_look,
                     ShortText().text("Day ").number(d + 1, FieldWidth{3}).text(" - ").number(y.february_days + 336 - d,
                                                                                               FieldWidth{3}));
    device.draw_text(left + p.number_x, top + p.number_dy, number_look,
                     ShortText().number(day_of(day.date()), FieldWidth{2}));
    draw_desk_chinese(device, page, left + p.chinese_x, top + p.chinese_dy, day);
    // The badge of an official day: on the day count's line, its right side
    // at the end of the thick line, clear of a lunar text of four glyphs.
    draw_day_badge(device, left + p.note_x + p.note_width + notes_short_of_line - page.glyph_size(), top + p.count_dy,
                   day.badge, pages.layout.holiday_mark == HolidayMark::red ? Ink::red : Ink::black);
    // The notes go down the block as far as its bottom, 20 dots clear of it.
    const int lines = (place.height - 20 + p.note_dy) / p.note_pitch + 1;
    int baseline = top + p.note_dy;
    const int note_size = pages.layout.note_size;
    const TextLook note_look = {note_size};
    // The almanac's lines come first, from the font at the notes' size, and
    // the notes under them in the lines left.
    int almanac_taken = 0;
    if (page.style.almanac && page.font != nullptr) {
        const int dots = points_to_dots(note_size);
        const std::vector<std::u32string> almanac =
            almanac_lines(day, AlmanacPlace::desk_panel, page, p.note_width,
                          [&](std::u32string_view text) { return font_text_width(*page.font, text, dots); });
        almanac_taken = almanac_share(static_cast<int>(almanac.size()), lines, !day.notes.empty());
        for (int i = 0; i < almanac_taken; ++i) {
            device.draw_font_text(left + p.note_x, baseline, dots, Ink::black, almanac[static_cast<std::size_t>(i)]);
            baseline -= p.note_pitch;
        }
    }
    if (almanac_taken == lines) return;
    const NoteRoom room = {p.note_width, lines - almanac_taken, note_size};
    for (const NoteLine& line : lines_of_notes(day.notes, room, page.font, page.script())) {
        draw_note_line(device, page, left + p.note_x, baseline, note_look, line);
        baseline -= p.note_pitch;
    }
}

// The panel of one day (d counts from 0 on 1 January), when the desk mode
// prints its page, with the page begun or ended around it; returns the day
// when it was drawn.
bool draw_day_panel(DrawingDevice& device, const DeskPages& pages, const DeskYear& y, const Day& day, int d) {
    const int w = weekday_of(y, d);
    if (pages.mode == DeskMode::odd_pages && on_mon_wed_page(w)) return false;
    if (pages.mode == DeskMode::even_pages && !on_mon_wed_page(w)) return false;
    if (pages.week_form()) {
        if (w == monday) begin_week_page(device, pages.layout);
    } else if (w == thursday) {
        begin_thu_sun_page(device, pages.layout);
    } else if (w == monday) {
        begin_mon_wed_page(device, pages.layout);
    }
    if (pages.week_form()) {
        draw_panel(device, pages, desk::week_panel, desk::week_places[static_cast<std::size_t>(w)], y, day, d);
    } else {
        draw_panel(device, pages, desk::portrait_panel, desk::portrait_places[static_cast<std::size_t>(w)], y, day,
                   d);
    }
    if (pages.week_form()) {
        if (w == monday) draw_month_title(device, pages, desk::week_page_left_title, day.date());
        if (w == sunday) {
            draw_week_text(device, pages, desk::week_page_week, y, d);
            draw_month_title(device, pages, desk::week_page_right_title, day.date());
            finish_page(device, PageKind::desk_week, month_page_cell_size, pages.headings(), pages.layout.week1_d);
        }
    } else if (w == wednesday || w == sunday) {
        draw_week_text(device, pages, desk::portrait_week, y, d);
        draw_month_title(device, pages, desk::portrait_title, day.date());
        finish_page(device, w == wednesday ? PageKind::desk_mon_wed : PageKind::desk_thu_sun, month_page_cell_size,
                    pages.headings());
    }
    return true;
}

}  // namespace

void draw_desk_calendar(DrawingDevice& device, const PageContext& page, DeskMode mode, const DaySpan& days) {
    // The options admit only the desk modes 1 to 4; any other value has no
    // page sequence.
    if (mode < DeskMode::odd_pages || mode > DeskMode::week || days.size() == 0) return;
    const DeskPages pages{page, page.style, mode};
    const Date new_year = date_of(year_of(days.front().date()), 1, 1);
    const DeskYear y = desk_year(static_cast<std::int16_t>(year_of(new_year)));
    open_first_page(device, pages, static_cast<int>(days.front().weekday.c_encoding()));
    Date last_drawn = new_year;
    int n = static_cast<int>((std::chrono::sys_days{days.front().date()} - std::chrono::sys_days{new_year}).count());
    for (const Day& day : days) {
        if (draw_day_panel(device, pages, y, day, n)) last_drawn = day.date();
        ++n;
    }
    close_last_page(device, pages, y, static_cast<int>(days.back().weekday.c_encoding()), n - 1, last_drawn);
}

void draw_desk_chinese(DrawingDevice& device, const PageContext& page, int x, int y, const Day& day) {
    device.move_to(x, y);
    // The first day of a lunar month names the month, and still shows its
    // day name and any solar term after it; with a font every day names its
    // month, as the pages of a Chinese desk calendar do.
    const LunarDate& lunar = day.lunar();
    if (page.font != nullptr && lunar.day > 1) {
        if (lunar.leap) device.show_glyphs(leap_mark, page.script());
        device.show_glyphs(lunar_month_names[static_cast<std::size_t>(lunar.month)], page.script());
    }
    show_lunar_marks(device, lunar_marks_of(day.calendar, MarkStyle::all_marks, false), page.script());
    // The times go a line of 8-point text under the Chinese.
    draw_sky_line(device, x, y - 30, day.sky, day.date());
}

}  // namespace moonleaf
