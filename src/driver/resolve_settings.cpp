#include "driver/resolve_settings.h"

#include <algorithm>
#include <string>
#include <utility>

#include "calendar/lunar_year_record.h"
#include "driver/options.h"
#include "driver/resource_file.h"

namespace moonleaf {
namespace {

// The calendar is handed only these years, which lie wholly inside the
// lunar table.
constexpr std::int16_t first_year = first_whole_gregorian_year;
constexpr std::int16_t last_year = last_whole_gregorian_year;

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

std::int16_t clamped_year(int year) { return static_cast<std::int16_t>(std::clamp<int>(year, first_year, last_year)); }

// The years of the run, clamped to the table; one warning says so, naming
// the -y text the year was read from when that text was faulty.
YearSpan clamp_years(const RunDraft& draft, Diagnostics& diagnostics) {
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
    const std::int16_t asked = draft.settings.year;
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

// A month of pages past December asks for the year page; any month outside
// 1 to 12 is every month.
void settle_month(RunSettings& s) {
    s.year_page = s.month > 12 && is_page_kind(s.output.kind);
    if (s.month < 0 || s.month > 12) s.month = 0;
}

// The output where nothing chose it, and where the form asks for another: a
// terminal's locale chooses the characters, and desk calendars exist only
// as pages.
void settle_output_form(RunSettings& s, bool mode_asked, const ReaderLocale& locale) {
    if (!mode_asked && s.output == ascii_form) s.output = locale.text_form;
    if (s.desk != DeskMode::none && !is_page_kind(s.output.kind)) s.output = postscript_form;
}

// The outputs that do not go together, the message of the first found.
std::optional<std::string> conflicting_outputs(const RunSettings& s, const OutputKindsAsked& kinds) {
    // The agenda is a text: a page document or an iCalendar file is another
    // output, and the run does not guess which of the two was meant.
    const DocumentKind kind = s.output.kind;
    if (s.agenda_days > 0 && (is_page_kind(kind) || kind == DocumentKind::icalendar))
        return "-n lists the days as text; it does not go with -p, -l, -P, -i or -d";
    // Nor between an iCalendar file and pages, whichever was asked last.
    if (kinds.icalendar && (kinds.pages || s.desk != DeskMode::none))
        return "-i writes an iCalendar file; it does not go with -p, -l, -P or -d";
    // The one line and the three months are text forms of their own.
    const bool other_document =
        is_page_kind(kind) || kind == DocumentKind::icalendar || s.agenda_days > 0;
    if (s.one_line && other_document)
        return "-1 prints one line for a day; it does not go with -p, -l, -P, -i, -d or -n";
    if (s.three_months && other_document)
        return "-3 prints three months as text; it does not go with -p, -l, -P, -i, -d or -n";
    return std::nullopt;
}

// The pages' Chinese: as the keys ask, else as the reader's locale writes.
// Whether the pages can draw it is known once the font is open.
void settle_page_language(RunDraft& draft, const ReaderLocale& locale) {
    RunSettings& s = draft.settings;
    if (!is_page_kind(s.output.kind)) return;
    s.output.script = draft.script_asked.value_or(locale.script);
    s.headings = draft.headings_asked.value_or(locale.chinese ? HeadingLanguage::chinese : HeadingLanguage::english);
}

// A text document's heads and week numbers: Chinese heads for a Chinese
// reader's UTF-8 calendar (GB, BIG-5 and HZ files keep the English heads, as
// they always had them), the week numbers as -w asks ("Week numbers:" is
// the pages').
void settle_text_style(RunSettings& s, const ReaderLocale& locale) {
    if (is_page_kind(s.output.kind)) return;
    const bool chinese = locale.chinese && s.output.encoding == TextEncoding::utf8;
    s.headings = chinese ? HeadingLanguage::chinese : HeadingLanguage::english;
    s.week_numbers = s.text_week_numbers;
}

}  // namespace

int apply_startup_defaults(RunDraft& draft, Date today, const std::optional<ResourceText>& defaults_file,
                           Diagnostics& diagnostics) {
    draft.settings.year = static_cast<std::int16_t>(year_of(today));
    draft.settings.month = static_cast<std::int16_t>(month_of(today));
    draft.settings.day = static_cast<std::int16_t>(day_of(today));
    draft.month_from_clock = true;
    if (!defaults_file) return 1;
    const ResourceFileResult read = apply_resource_text(*defaults_file, draft, diagnostics);
    // Its reminder is the default of every file that asks for none.
    if (read.problem == OpenProblem::none) draft.settings.ical_alarm_days = read.alarm_days;
    if (warn_unread_resource_file(defaults_file->path, read, diagnostics)) draft.unread_input = true;
    // Its mode is a default that any option overrides, not a kind of output
    // that the run asks for beside another.
    draft.kinds_asked = {};
    return 0;
}

ResolvedOrEnd resolve_draft(RunDraft draft, const ReaderLocale& locale, Diagnostics& diagnostics) {
    RunSettings& s = draft.settings;
    settle_month(s);
    settle_output_form(s, draft.mode_asked, locale);
    // A range is years, and an iCalendar file is one of whole years: every
    // month unless -m or "Month:" gave one. A single year's text calendar or
    // pages are the clock's month, as ever.
    if (draft.month_from_clock && (draft.year_range || s.output.kind == DocumentKind::icalendar)) s.month = 0;
    const YearSpan years = clamp_years(draft, diagnostics);
    s.year = years.first;
    if (const std::optional<std::string> conflict = conflicting_outputs(s, draft.kinds_asked))
        return failure(diagnostics, *conflict);
    settle_page_language(draft, locale);
    settle_text_style(s, locale);
    s.utf8_locale = locale.utf8;
    return ResolvedRun{std::move(draft), years};
}

ResolvedOrEnd resolve_settings(const StartupInputs& inputs, Diagnostics& diagnostics) {
    if (inputs.words.size() <= 1) return usage_end();
    RunDraft draft;
    apply_startup_defaults(draft, inputs.today, inputs.defaults_file, diagnostics);
    // The scanner takes the words as main is handed them.
    std::vector<std::string> words = inputs.words;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    DraftOrEnd parsed = parse_command_line(static_cast<int>(words.size()), argv.data(), std::move(draft),
                                           inputs.named_files, diagnostics);
    if (RunEnd* end = std::get_if<RunEnd>(&parsed)) return std::move(*end);
    return resolve_draft(std::get<RunDraft>(std::move(parsed)), inputs.locale, diagnostics);
}

}  // namespace moonleaf
