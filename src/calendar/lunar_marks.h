// Which lunar facts a calendar cell names beside its day number. The text
// grid, the month and year pages and the desk panels all ask this one
// function; how they write a mark is theirs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "calendar/day_info.h"

namespace moonleaf {

struct LunarMark {
    enum class Kind : std::uint8_t { none, ba_zi, term, month_name, day_name };
    Kind kind = Kind::none;
    int number = 0;    // term: 1..24; month_name: the lunar month; day_name: the lunar day
    bool leap = false;  // month_name: of a leap month
    int stem = 0;       // ba_zi: the day's stem and branch
    int branch = 0;

    friend constexpr bool operator==(const LunarMark&, const LunarMark&) = default;
};

// The marks of a day, in the order they are shown.
struct LunarMarks {
    std::array<LunarMark, 3> marks{};
    std::size_t count = 0;

    constexpr const LunarMark* begin() const { return marks.data(); }
    constexpr const LunarMark* end() const { return marks.data() + count; }
    // The first mark, or a mark of kind none.
    constexpr LunarMark first() const { return count > 0 ? marks[0] : LunarMark{}; }
};

enum class MarkStyle {
    // One mark, the first that applies: the day's stem and branch (when Ba Zi
    // is asked for), a solar term, the name of a month beginning that day (or
    // the day before, when that was a term day, which hid the name), the day.
    one_mark,
    // Everything at once: a month beginning that day names the month, then
    // the day's name, then any solar term.
    all_marks,
};

// The marks of a day for a style. Ba Zi applies to the one-mark style only.
LunarMarks lunar_marks_of(const DayInfo& day, MarkStyle style, bool ba_zi);

// The one mark of a day (MarkStyle::one_mark), kind none for a day without
// a lunar date: what a text grid's cell shows.
LunarMark one_mark_of(const DayInfo& day, bool ba_zi);

}  // namespace moonleaf
