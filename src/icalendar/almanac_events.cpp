// The almanac of each day, as a phone's day cell can show it, and the days
// the almanacs count from the solar terms.
#include <string>

#include "almanac/almanac.h"
#include "calendar/term_counted_names.h"
#include "glyphs/phrases.h"
#include "glyphs/utf8_text.h"
#include "icalendar/day_kinds.h"

namespace moonleaf {
namespace {

std::string text(std::string_view view) { return std::string(view); }

// The lines of the description: what the summary leaves out, each named
// as the almanacs name it.
std::string almanac_description(const Almanac& a) {
    std::string lines;
    const auto add = [&lines](std::string_view name, const std::string& value) {
        if (!lines.empty()) lines += '\n';
        lines.append(name).append(": ").append(value);
    };
    add("忌", a.ji.joined());
    add("冲煞", "冲" + clash_text(a) + " 煞" + text(a.sha));
    add("建除", text(a.officer));
    add("值神", text(a.spirit) + " (" + text(a.spirit_path) + " " + text(a.spirit_luck) + ")");
    add("星宿", text(a.lodge) + text(a.lodge_animal) + " " + text(a.lodge_luck));
    add("纳音", "年 " + text(a.year_na_yin) + " 月 " + text(a.month_na_yin) + " 日 " + text(a.day_na_yin));
    add("彭祖百忌", text(a.peng_zu_stem) + " " + text(a.peng_zu_branch));
    add("胎神", text(a.fetus));
    add("方位", "喜神 " + text(a.joy) + " 福神 " + text(a.fortune) + " 财神 " + text(a.wealth) + " 阳贵 " +
                     text(a.yang_noble) + " 阴贵 " + text(a.yin_noble));
    add("九星", text(a.nine_star));
    add("吉神宜趋", a.good_spirits.joined());
    add("凶煞宜忌", a.bad_spirits.joined());
    return lines;
}

void add_counted_day(const Day& day, std::string summary, std::string description, std::string_view kind,
                     std::vector<CalendarEvent>& events) {
    events.push_back({day.date(), EventKind::counted_day, std::move(summary), std::move(description), false,
                      event_uid(day.date(), kind)});
}

void add_counted_days(const Day& day, std::vector<CalendarEvent>& events) {
    const TermCountedDays counted = day.term_counted();
    if (counted.fu.period != FuPeriod::none) {
        add_counted_day(day,
                        std::string(fu_period_names[static_cast<std::size_t>(counted.fu.period)]) + "第" +
                            std::to_string(counted.fu.day) + "天",
                        "三伏", "fu", events);
    }
    if (counted.nine.nine != 0) {
        add_counted_day(day,
                        std::string(nine_names[static_cast<std::size_t>(counted.nine.nine)]) + "第" +
                            std::to_string(counted.nine.day) + "天",
                        "数九", "nine", events);
    }
    if (counted.mark != TermCountedMark::none)
        add_counted_day(day, term_counted_mark_names[static_cast<std::size_t>(counted.mark)], {}, "counted", events);
    if (counted.pentad.term != 0) {
        const Pentad& p = counted.pentad;
        const std::string term =
            glyphs_to_utf8(term_names[static_cast<std::size_t>(p.term)], ChineseScript::simplified);
        add_counted_day(day, pentad_names[static_cast<std::size_t>(p.index())],
                        term + pentad_ordinals[static_cast<std::size_t>(p.which)], "pentad", events);
        // One event over the pentad's days, from its first day the feed holds.
        events.back().run_key = "pentad " + std::to_string(p.index());
    }
}

}  // namespace

void add_almanac_events(const Day& day, std::vector<CalendarEvent>& events) {
    const Almanac almanac = almanac_of(day);
    events.push_back({day.date(), EventKind::almanac, lunar_date_title(day.lunar()) + " 宜 " + almanac.yi.joined(),
                      almanac_description(almanac), false, event_uid(day.date(), "almanac")});
    add_counted_days(day, events);
}

}  // namespace moonleaf
