#include "driver/startup.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "base/run_time.h"
#include "calendar/lunar_year_record.h"
#include "driver/unprintable_notes.h"
#include "notes/note_rules.h"
#include "driver/covered_years.h"
#include "driver/output_messages.h"
#include "driver/output_refusal.h"
#include "driver/reader_locale.h"
#include "driver/resource_file.h"
#include "driver/today_mark.h"
#include "driver/wall_sizes.h"

namespace moonleaf {

std::vector<std::string> resource_search_candidates(const std::optional<std::string>& path_variable) {
    // The current directory first, then every entry of PATH; both ';' and ':'
    // separate entries, so a DOS entry D:\BIN gives D and \BIN.
    const std::string list = ".;" + path_variable.value_or(".") + ";";
    std::vector<std::string> candidates;
    std::string entry;
    for (const char c : list) {
        if (c == ';' || c == ':') {
            if (!entry.empty()) candidates.push_back(entry + "/" + resource_file_name);
            entry.clear();
        } else {
            entry.push_back(c);
        }
    }
    return candidates;
}

int load_startup_defaults(RunDraft& draft, Platform& platform, Diagnostics& diagnostics) {
    const Date today = platform.local_date();
    draft.settings.year = static_cast<std::int16_t>(year_of(today));
    draft.settings.month = static_cast<std::int16_t>(month_of(today));
    draft.settings.day = static_cast<std::int16_t>(day_of(today));
    draft.month_from_clock = true;
    for (const std::string& candidate : resource_search_candidates(platform.environment("PATH"))) {
        // A missing file is passed over. So is one behind a directory of PATH
        // that this user may not search, as the shell passes over it: no one
        // can tell whether it is there. The first file that is there is the
        // one read, and one that cannot be read (a directory, a FIFO, a file
        // without permission, a failing disc) is told of, as a -r file is.
        const ResourceFileResult read = read_resource_file(candidate, draft, platform, diagnostics);
        if (read.problem == OpenProblem::missing) continue;
        if (read.problem == OpenProblem::unreadable && !platform.file_identity(candidate)) continue;
        // Its reminder is the default of every file that asks for none.
        if (read.problem == OpenProblem::none) draft.settings.ical_alarm_days = read.alarm_days;
        if (warn_unread_resource_file(candidate, read, diagnostics)) draft.unread_input = true;
        // Its mode is a default that any option overrides, not a kind of
        // output that the run asks for beside another.
        draft.kinds_asked = {};
        return 0;
    }
    return 1;
}

namespace {

// The calendar is handed only these years, which lie wholly inside the
// lunar table.
constexpr std::int16_t first_year = first_whole_gregorian_year;
constexpr std::int16_t last_year = last_whole_gregorian_year;

using std::chrono::sys_days;

// The agenda's first and last day: from today, or from the first day of the
// month (January for a year) that -m and -y asked for; to the last day of
// the table at most, with a warning.
AgendaDays agenda_days_of(const RunSettings& s, std::int16_t year, bool date_given, Platform& platform,
                          Diagnostics& diagnostics) {
    const sys_days table_first{date_of(first_year, 1, 1)};
    const sys_days table_last{date_of(last_year, 12, 31)};
    const sys_days first = date_given ? sys_days{date_of(year, s.month == 0 ? 1 : s.month, 1)}
                                      : std::clamp(sys_days{platform.local_date()}, table_first, table_last);
    const std::int64_t room = (table_last - first).count() + 1;
    std::int64_t days = s.agenda_days;
    if (days > room) {
        diagnostics.warn("-n: the days end with the lunar table, on 31 December %d", static_cast<int>(last_year));
        days = room;
    }
    return {Date{first}, Date{first + std::chrono::days{days - 1}}, {}};
}

// A year of a range as a number: one of more digits than five lies past the
// table as surely as 99999 does.
int range_year(const std::string& digits) { return digits.size() > 5 ? 99999 : std::stoi(digits); }

// Where the ends of a range lie outside the years printed: "before 1841",
// "past 2100", or both.
std::string range_overshoot(int first, int last) {
    std::string where;
    if (first < first_year) where = "before " + std::to_string(first_year);
    if (last > last_year) where += (where.empty() ? "past " : " and past ") + std::to_string(last_year);
    return where;
}

// The built-in glyphs are the simplified forms, and hold no headings: pages
// without a font say so once, and are drawn as they can be.
ChineseScript page_script(ChineseScript asked, bool font, Diagnostics& diagnostics) {
    if (font || asked == ChineseScript::simplified) return asked;
    diagnostics.warn("the built-in glyphs are simplified; name a font (-f) for traditional pages");
    return ChineseScript::simplified;
}

HeadingLanguage page_headings(HeadingLanguage asked, bool font, Diagnostics& diagnostics) {
    if (font || asked == HeadingLanguage::english) return asked;
    diagnostics.warn("the built-in glyphs hold no Chinese headings; name a font (-f) for them");
    return HeadingLanguage::english;
}

// The name of the document a mode writes when its bytes are not text: PDF's
// compressed streams, PCL's escapes and rasters. Null for text.
const char* binary_document(OutputMode mode) {
    if (mode == OutputMode::pdf) return "PDF";
    if (mode == OutputMode::pcl) return "PCL";
    return nullptr;
}

std::int16_t clamped_year(int year) { return static_cast<std::int16_t>(std::clamp<int>(year, first_year, last_year)); }

// The years of the run, clamped to the table; one warning says so, naming
// the -y text the year was read from when that text was faulty.
YearSpan clamp_years(std::int16_t asked, const RunDraft& draft, Diagnostics& diagnostics) {
    if (draft.year_range) {
        const YearRange& range = *draft.year_range;
        const int first = range_year(range.first);
        const int last = range_year(range.last);
        const YearSpan years{clamped_year(first), clamped_year(last)};
        if (years.first != first || years.last != last) {
            diagnostics.warn("years %s-%s reach %s; printing %d-%d", range.first.c_str(),
                             range.last.c_str(), range_overshoot(first, last).c_str(), years.first, years.last);
        }
        return years;
    }
    const std::int16_t year = clamped_year(asked);
    const bool clamped = year != asked;
    const std::optional<MisreadYear>& misread_year = draft.misread_year;
    if (misread_year && misread_year->year == asked) {
        diagnostics.warn("%s %s; %s %d", misread_year->what.c_str(), misread_year->problem,
                         clamped ? "printing" : "taking", year);
    } else if (clamped) {
        diagnostics.warn("year %d is %s %d; printing %d", asked, asked < first_year ? "before" : "past", year, year);
    }
    return {year, year};
}

}  // namespace

RunOrEnd finish_settings(RunDraft draft, Platform& platform, Diagnostics& diagnostics) {
    Run run;
    RunSettings& s = run.settings;
    s = std::move(draft.settings);
    run.unread_input = draft.unread_input;
    run.cache = UserCache::of_environment(platform, diagnostics);
    if (s.month > 12 && is_page_mode(s.output_mode)) {
        s.month = year_page_month;
    } else if (s.month < 0 || s.month > 12) {
        s.month = 0;
    }
    // A terminal's locale chooses the characters when nothing chose a mode.
    if (!draft.mode_asked && s.output_mode == OutputMode::ascii) s.output_mode = locale_text_mode(platform);
    // Desk calendars exist only as pages.
    if (s.desk != DeskMode::none && !is_page_mode(s.output_mode)) s.output_mode = OutputMode::postscript;
    // A range is years, and an iCalendar file is one of whole years: every
    // month unless -m or "Month:" gave one. A single year's text calendar or
    // pages are the clock's month, as ever.
    if (draft.month_from_clock && (draft.year_range || s.output_mode == OutputMode::icalendar)) s.month = 0;
    const YearSpan years = clamp_years(s.year, draft, diagnostics);
    s.year = years.first;
    // The agenda is a text: a page document or an iCalendar file is another
    // output, and the run does not guess which of the two was meant.
    if (s.agenda_days > 0 && (is_page_mode(s.output_mode) || s.output_mode == OutputMode::icalendar))
        return failure(diagnostics, "-n lists the days as text; it does not go with -p, -l, -P, -i or -d");
    // Nor between an iCalendar file and pages, whichever was asked last.
    if (draft.kinds_asked.icalendar && (draft.kinds_asked.pages || s.desk != DeskMode::none))
        return failure(diagnostics, "-i writes an iCalendar file; it does not go with -p, -l, -P or -d");
    // The one line and the three months are text forms of their own.
    const bool other_document =
        is_page_mode(s.output_mode) || s.output_mode == OutputMode::icalendar || s.agenda_days > 0;
    if (s.one_line && other_document)
        return failure(diagnostics, "-1 prints one line for a day; it does not go with -p, -l, -P, -i, -d or -n");
    if (s.three_months && other_document)
        return failure(diagnostics, "-3 prints three months as text; it does not go with -p, -l, -P, -i, -d or -n");
    // A PDF or PCL document is bytes for a printer or a viewer: on a
    // terminal it is noise, and its escapes may set the terminal's modes. It
    // goes to a file or a pipe; PostScript is text, and may be read there.
    const char* binary = binary_document(s.output_mode);
    if (binary != nullptr && !s.output_path && platform.standard_output_is_terminal()) {
        return failure(diagnostics,
                       std::string("will not write a ") + binary + " document to a terminal; use -o FILE or a pipe");
    }
    // Before the output is opened, so that such a run creates no file.
    if (s.output_mode == OutputMode::icalendar || s.output_mode == OutputMode::pdf) {
        const std::optional<std::int64_t> stamp = run_time_utc(platform);
        if (!stamp) return failure(diagnostics, "SOURCE_DATE_EPOCH is not a number of seconds.");
        run.stamp = *stamp;
    }
    // The pages' Chinese: as the keys ask, else as the reader's locale writes.
    const ChineseScript script = draft.script_asked.value_or(locale_script(platform));
    const HeadingLanguage headings = draft.headings_asked.value_or(
        locale_is_chinese(platform) ? HeadingLanguage::chinese : HeadingLanguage::english);
    // Only the pages draw from a font; one that cannot be read leaves the
    // built-in glyphs, and the run goes on as without it, to status 2. It is
    // read before the output is opened, which must not be the font. The
    // face of a collection named without one is the face of the script.
    if (s.font_name && is_page_mode(s.output_mode)) {
        const auto open_and_note = [&platform, &draft](const std::string& path) {
            OpenedTextFile opened = platform.open_text_file(path);
            if (opened.file != nullptr) draft.inputs.push_back({path, opened.identity});
            return opened.file;
        };
        FontOrError font = FontSource::open(*s.font_name, open_and_note, FontCache::in(run.cache), script);
        if (auto* opened = std::get_if<std::unique_ptr<FontSource>>(&font)) {
            run.font = std::move(*opened);
        } else {
            diagnostics.warn("%s; drawing the built-in glyphs", std::get<std::string>(font).c_str());
            run.unread_input = true;
        }
    }
    if (wall_sizes_apply(s.page_style, run.font != nullptr)) apply_wall_sizes(s, draft.keys_given);
    if (is_page_mode(s.output_mode)) {
        s.page_script = page_script(script, run.font != nullptr, diagnostics);
        s.page_headings = page_headings(headings, run.font != nullptr, diagnostics);
    }
    if (std::optional<RunEnd> refused = refused_output(s, draft.inputs, platform, diagnostics)) return std::move(*refused);
    if (s.output_path) {
        OpenedOutput opened = platform.open_output_file(*s.output_path);
        if (opened.descriptor < 0) return failure(diagnostics, unopened_output_message(*s.output_path, opened));
        run.output.emplace(std::move(opened), platform);
    }
    s.today_mark = today_mark(s, platform);
    s.chinese_locale = locale_is_chinese(platform);
    s.utf8_locale = locale_is_utf8(platform);
    if (s.agenda_days > 0) {
        // An agenda for each year of a range, each with the notes of every
        // year its days touch.
        for (int first = years.first; first <= years.last; ++first) {
            AgendaDays agenda =
                agenda_days_of(s, static_cast<std::int16_t>(first), draft.date_given, platform, diagnostics);
            for (int year = year_of(agenda.first); year <= year_of(agenda.last); ++year) {
                agenda.notes.push_back(
                    settle_day_notes(draft.note_rules, draft.note_files, static_cast<std::int16_t>(year), diagnostics));
            }
            run.agendas.push_back(std::move(agenda));
        }
        warn_uncovered_years(draft.covers,
                             {static_cast<std::int16_t>(year_of(run.agendas.front().first)),
                              static_cast<std::int16_t>(year_of(run.agendas.back().last))},
                             diagnostics);
        return run;
    }
    warn_unprintable_notes(draft.note_rules, draft.note_files, s.output_mode, run.font != nullptr, years.first,
                           years.last, diagnostics);
    warn_uncovered_years(draft.covers, years, diagnostics);
    run.years.reserve(static_cast<std::size_t>(years.last - years.first + 1));
    for (int year = years.first; year <= years.last; ++year) {
        const auto y = static_cast<std::int16_t>(year);
        run.years.push_back({y, settle_day_notes(draft.note_rules, draft.note_files, y, diagnostics)});
    }
    return run;
}

}  // namespace moonleaf
