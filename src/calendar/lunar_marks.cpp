/*
 * Turns a day's computed facts into the marks its calendar cell shows. A day without a lunar date
 * gets none; otherwise one style takes the first match in a chain of early returns, and the other
 * appends every mark that applies.
 */
#include "calendar/lunar_marks.h"

#include <chrono>

#include "calendar/solar_terms.h"

namespace moonleaf {

namespace {

bool is_term_date(const Date& date) {
    const TermDays days = term_days(year_of(date), month_of(date));
    return day_of(date) == days.first || day_of(date) == days.second;
}

// A lunar month whose first day is a solar-term day names itself on its
// second day.
bool month_name_deferred_to(const DayInfo& day) {
    // Stepping back through sys_days also crosses a month's start: for 1 March it tests the last
    // day of February against February's terms.
    return day.lunar.day == 2 && is_term_date(Date{std::chrono::sys_days{day.date} - std::chrono::days{1}});
}

LunarMark month_name_mark(const DayInfo& day) {
    return {LunarMark::Kind::month_name, day.lunar.month, day.lunar.leap, 0, 0};
}

LunarMark day_name(const DayInfo& day) { return {LunarMark::Kind::day_name, day.lunar.day, false, 0, 0}; }

LunarMark term_mark(int term) { return {LunarMark::Kind::term, term, false, 0, 0}; }

}  // namespace

LunarMark one_mark_of(const DayInfo& day, bool ba_zi) {
    if (day.lunar.day <= 0) return {};
    if (ba_zi) return {LunarMark::Kind::ba_zi, 0, false, day.day_stem, day.day_branch};
    if (const int term = term_of_day(day); term != 0) return term_mark(term);
    if (day.lunar.day == 1 || month_name_deferred_to(day)) return month_name_mark(day);
    return day_name(day);
}

LunarMarks lunar_marks_of(const DayInfo& day, MarkStyle style, bool ba_zi) {
    LunarMarks result;
    if (day.lunar.day <= 0) return result;
    // Three marks fill the array, the most a day adds: a lunar first on a term day gives month,
    // day and term.
    auto add = [&result](const LunarMark& mark) { result.marks[result.count++] = mark; };
    if (style == MarkStyle::one_mark) {
        add(one_mark_of(day, ba_zi));
        return result;
    }
    // The term hides nothing in this style, so the month name never moves to day 2.
    if (day.lunar.day == 1) add(month_name_mark(day));
    add(day_name(day));
    if (const int term = term_of_day(day); term != 0) add(term_mark(term));
    return result;
}

}  // namespace moonleaf
