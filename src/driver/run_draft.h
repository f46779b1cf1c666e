// What start-up gathers before the settings of a run are complete: the
// settings as read so far, the note lines of every resource file, and what
// a faulty or ranged -y left to be told once the year is clamped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/regular_file.h"
#include "driver/run_settings.h"
#include "notes/note_rule_list.h"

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

// A file the run read: a resource file or the font.
struct InputFile {
    std::string path;  // as the run named it
    FileIdentity identity;
};

// Whole years, first to last: those a run prints, or those a file covers.
struct YearSpan {
    std::int16_t first;
    std::int16_t last;
};

// The years an official arrangement in a resource file covers (China's
// holidays, announced year by year), as its "Covers:" key says, and the
// years of its laws' statutory days ("Statutory:"), which stand in for the
// arrangement in the years it does not cover.
struct CoveredYears {
    std::string path;  // the file, as it was named
    YearSpan years;
    std::vector<YearSpan> statutory{};
};

// What start-up has gathered before the settings are complete: the settings
// as read so far, every note line of the resource files in the order read,
// and the story of a faulty -y or "Year:", or the range of the last -y (a
// later "Year:" key drops it).
struct RunDraft {
    RunSettings settings;
    NoteRuleList note_rules;
    std::vector<std::string> note_files;  // the files read, in order: a note rule's source indexes it
    std::vector<InputFile> inputs;  // every file read, the font included: none may be the output
    std::optional<MisreadYear> misread_year;
    bool date_given = false;  // -y or -m, or the words for them: the agenda starts there, not today
    std::optional<YearRange> year_range;
    // The month is the clock's, not one that -m, a "Month:" key or the words
    // among the options gave: a range of years, or an iCalendar file, then
    // holds whole years.
    bool month_from_clock = false;
    OutputKindsAsked kinds_asked;
    // An option or a "Mode:" key chose the output mode: otherwise the
    // locale's script chooses the text's characters.
    bool mode_asked = false;
    bool unread_input = false;  // a -r file (or moonleaf.ini, partway) could not be read
    std::vector<CoveredYears> covers;  // one for each file with a "Covers:" key, its last one
    // The numbers that keys of the resource files set, in the order read:
    // they keep their values where a style has sizes of its own.
    std::vector<std::int16_t RunSettings::*> keys_given;
    // What the last "Script:" and "Headings:" keys asked for; none: what the
    // reader's locale writes.
    std::optional<ChineseScript> script_asked;
    std::optional<HeadingLanguage> headings_asked;
};

// The output that an option or a "Mode:" key asks for, recorded as asked.
inline void ask_output_form(RunDraft& draft, OutputForm form) {
    draft.settings.output = form;
    draft.mode_asked = true;
    if (form.kind == DocumentKind::icalendar) {
        draft.kinds_asked.icalendar = true;
    } else if (is_page_kind(form.kind)) {
        draft.kinds_asked.pages = true;
    } else {
        draft.kinds_asked = {};
    }
}

}  // namespace moonleaf
