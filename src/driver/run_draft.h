// What start-up gathers before the settings of a run are complete: the
// settings as read so far, the note lines of every resource file, and what
// a faulty or ranged -y left to be told once the year is clamped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "driver/run_settings.h"
#include "notes/day_notes.h"

namespace moonleaf {

// The last -y or "Year:" key when its text was not a whole number that fits
// 16 bits, and the year read from it. Its warning waits for the year's clamp,
// so that one line says what was written and what is printed.
struct MisreadYear {
    std::string what;  // as the warning names it: -y "99999", or notes.ini:3: Year: "99999"
    const char* problem;  // "is not a number", "does not fit 16 bits"
    std::int16_t year;
};

// The years of the last -y when it named a range, "-y 2025-2045": each end
// as its digits without leading zeros, however many, since a range clamps to
// the table as far as it reaches (2000-99999 as 2000-3000) and its warning
// names the years as written. first is never after last.
struct YearRange {
    std::string first;
    std::string last;
};

// Which kinds of output the modes of the command line and its -r files asked
// for: an iCalendar file goes neither with pages, in whichever order the two
// were asked, nor with a desk calendar (-d). A text mode asked later
// overrides both, as any later mode an earlier one.
struct OutputKindsAsked {
    bool icalendar = false;
    bool pages = false;
};

// What start-up has gathered before the settings are complete: the settings
// as read so far, every note line of the resource files in the order read,
// and the story of a faulty -y or "Year:", or the range of the last -y (a
// later "Year:" key drops it).
struct RunDraft {
    RunSettings settings;
    std::vector<NoteRule> note_rules;
    std::vector<std::string> note_files;  // the files read, in order: a note rule's source indexes it
    std::optional<MisreadYear> misread_year;
    bool date_given = false;  // -y or -m, or the words for them: the agenda starts there, not today
    std::optional<YearRange> year_range;
    // The month is the clock's, not one that -m, a "Month:" key or the words
    // after the options gave: a range of years, or an iCalendar file, then
    // holds whole years.
    bool month_from_clock = false;
    OutputKindsAsked kinds_asked;
    // An option or a "Mode:" key chose the output mode: otherwise the
    // locale's script chooses the text's characters.
    bool mode_asked = false;
    bool unread_input = false;  // a -r file (or moonleaf.ini, partway) could not be read
};

// The output mode that an option or a "Mode:" key asks for, recorded as asked.
inline void ask_output_mode(RunDraft& draft, OutputMode mode) {
    draft.settings.output_mode = mode;
    draft.mode_asked = true;
    if (mode == OutputMode::icalendar) {
        draft.kinds_asked.icalendar = true;
    } else if (is_page_mode(mode)) {
        draft.kinds_asked.pages = true;
    } else {
        draft.kinds_asked = {};
    }
}

}  // namespace moonleaf
