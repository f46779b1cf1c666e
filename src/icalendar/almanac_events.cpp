// The almanac of each day, as a phone's day cell can show it, and the days
// the almanacs count from the solar terms.
#include <cstring>
#include <string>

#include "almanac/almanac.h"
#include "calendar/term_counted_names.h"
#include "glyphs/phrases.h"
#include "glyphs/utf8_text.h"
#include "icalendar/day_kinds.h"

namespace moonleaf {
namespace {

// The text of the description, built in a buffer on the stack and made a
// string once: a year of days makes as many, each of some sixty pieces, and
// they are most of what the feed computes. A text longer than the buffer
// goes on in a string.
class Lines {
public:
    // A new line, "name: ".
    Lines& line(std::string_view name) {
        if (size_ > 0 || !spilled_.empty()) put("\n");
        put(name);
        put(": ");
        return *this;
    }
    Lines& operator<<(std::string_view part) {
        put(part);
        return *this;
    }
    Lines& operator<<(const AlmanacWords& words) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (i > 0) put(" ");
            put(words[i]);
        }
        return *this;
    }
    std::string take() {
        if (spilled_.empty()) return std::string(buffer_, size_);
        spilled_.append(buffer_, size_);
        size_ = 0;
        return std::move(spilled_);
    }

private:
    [[gnu::always_inline]] void put(std::string_view part) {
        if (part.size() > sizeof buffer_ - size_) {
            spilled_.append(buffer_, size_).append(part);
            size_ = 0;
            return;
        }
        std::memcpy(buffer_ + size_, part.data(), part.size());
        size_ += part.size();
    }

    char buffer_[2048];
    std::size_t size_ = 0;
    std::string spilled_;  // what came before the buffer's bytes, when it ran full
};

// The lines of the description: what the summary leaves out, each named
// as the almanacs name it.
std::string almanac_description(const Almanac& a) {
    Lines lines;
    lines.line("忌") << a.ji;
    lines.line("冲煞") << "冲" << clash_text(a) << " 煞" << a.sha;
    lines.line("建除") << a.officer;
    lines.line("值神") << a.spirit << " (" << a.spirit_path << " " << a.spirit_luck << ")";
    lines.line("星宿") << a.lodge << a.lodge_animal << " " << a.lodge_luck;
    lines.line("纳音") << "年 " << a.year_na_yin << " 月 " << a.month_na_yin << " 日 " << a.day_na_yin;
    lines.line("彭祖百忌") << a.peng_zu_stem << " " << a.peng_zu_branch;
    lines.line("胎神") << a.fetus;
    lines.line("方位") << "喜神 " << a.joy << " 福神 " << a.fortune << " 财神 " << a.wealth << " 阳贵 " << a.yang_noble
                       << " 阴贵 " << a.yin_noble;
    lines.line("九星") << a.nine_star;
    lines.line("吉神宜趋") << a.good_spirits;
    lines.line("凶煞宜忌") << a.bad_spirits;
    return lines.take();
}

void add_counted_day(const Day& day, std::string summary, std::string description, std::string_view kind,
                     std::vector<CalendarEvent>& events) {
    events.push_back({day.date(), EventKind::counted_day, std::move(summary), std::move(description), false,
                      event_uid(day.date(), kind)});
}

void add_counted_days(const Day& day, std::vector<CalendarEvent>& events) {
    const TermCountedDays counted = day.term_counted();
    if (counted.fu.period != FuPeriod::none) {
        add_counted_day(day, fu_day_name(counted.fu), "三伏", "fu", events);
    }
    if (counted.nine.nine != 0) {
        add_counted_day(day, nine_day_name(counted.nine), "数九", "nine", events);
    }
    if (counted.mark != TermCountedMark::none)
        add_counted_day(day, term_counted_mark_names[static_cast<std::size_t>(counted.mark)], {}, "counted", events);
    if (counted.pentad.term != 0) {
        const Pentad& p = counted.pentad;
        // One event over the pentad's days: a later day lengthens the event
        // of the first that the feed holds, among the events of the last
        // week (join_day_runs joins those of two spans).
        std::string key = "pentad " + std::to_string(p.index());
        const Date week_before = days_after(day.date(), -7);
        for (auto e = events.rbegin(); e != events.rend() && e->date > week_before; ++e) {
            if (e->run_key == key && days_after(e->date, e->days) == day.date()) {
                ++e->days;
                return;
            }
        }
        const std::string term =
            glyphs_to_utf8(term_names[static_cast<std::size_t>(p.term)], ChineseScript::simplified);
        add_counted_day(day, pentad_names[static_cast<std::size_t>(p.index())],
                        term + pentad_ordinals[static_cast<std::size_t>(p.which)], "pentad", events);
        events.back().run_key = std::move(key);
    }
}

}  // namespace

void add_almanac_events(const Day& day, std::vector<CalendarEvent>& events) {
    const Almanac almanac = almanac_of(day);
    std::string summary = lunar_date_title(day.lunar());
    summary.reserve(160);
    summary += " 宜";
    for (std::size_t i = 0; i < almanac.yi.size(); ++i) summary.append(" ").append(almanac.yi[i]);
    events.push_back({day.date(), EventKind::almanac, std::move(summary), almanac_description(almanac), false,
                      event_uid(day.date(), "almanac")});
    add_counted_days(day, events);
}

}  // namespace moonleaf
