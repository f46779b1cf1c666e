// What start-up gathers before the settings of a run are complete: the
// settings as read so far, the note lines of every resource file, and what
// a faulty or ranged -y left to be told once the year is clamped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "driver/run_settings.h"
#include "notes/note_rule_list.h"

namespace moonleaf {

// The last -y or "Year:" key when its text was not a whole number that fits
// 16 bits, and the year read from it. Its warning waits for the year's clamp,
// so that one line says what was written and what is printed.
struct MisreadYear {
    std::string what;  // as the warning names it: -y "99999", or the key, its text and its file
    const char* problem;  // "is not a number", "does not fit 16 bits"
    std::int16_t year;
};

// The years of the last -y when it named a range, "-y 2025-2045"; first is
// never after last.
struct YearRange {
    std::int16_t first;
    std::int16_t last;
};

// What start-up has gathered before the settings are complete: the settings
// as read so far, every note line of the resource files in the order read,
// and the story of a faulty -y or "Year:", or the range of the last -y (a
// later "Year:" key drops it).
struct RunDraft {
    RunSettings settings;
    NoteRuleList note_rules;
    std::vector<std::string> note_files;  // the files read, in order: a note rule's source indexes it
    std::optional<MisreadYear> misread_year;
    bool date_given = false;  // -y or -m, or the words for them: the agenda starts there, not today
    std::optional<YearRange> year_range;
};

}  // namespace moonleaf
