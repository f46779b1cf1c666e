#include "driver/acquire_run.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "base/run_time.h"
#include "base/user_cache.h"
#include "calendar/lunar_year_record.h"
#include "driver/covered_years.h"
#include "driver/output_messages.h"
#include "driver/output_refusal.h"
#include "driver/today_mark.h"
#include "driver/unprintable_notes.h"
#include "driver/wall_sizes.h"
#include "layouts/year_page.h"
#include "notes/note_rules.h"

namespace moonleaf {
namespace {

using std::chrono::sys_days;

// The name of a document whose bytes are not text: PDF's compressed streams,
// PCL's escapes and rasters. Null for text.
const char* binary_document(DocumentKind kind) {
    if (kind == DocumentKind::pdf) return "PDF";
    if (kind == DocumentKind::pcl) return "PCL";
    return nullptr;
}

// A PDF or PCL document is bytes for a printer or a viewer: on a terminal
// it is noise, and its escapes may set the terminal's modes. It goes to a
// file or a pipe; PostScript is text, and may be read there. An -o that
// names standard output itself (/dev/stdout, /dev/fd/1) is standard output;
// one that names a terminal's device (/dev/tty) is the user's choice.
std::optional<std::string> refused_at_terminal(const RunSettings& s, bool to_standard_output, Platform& platform) {
    const char* binary = binary_document(s.output.kind);
    if (binary == nullptr || !to_standard_output || !platform.standard_output_is_terminal()) return std::nullopt;
    return std::string("will not write a ") + binary + " document to a terminal; use -o FILE or a pipe";
}

// The moment an iCalendar or PDF document is stamped with; 0 for others.
std::optional<std::int64_t> document_stamp(const RunSettings& s, Platform& platform) {
    if (s.output.kind != DocumentKind::icalendar && s.output.kind != DocumentKind::pdf) return 0;
    return run_time_utc(platform);
}

// Only the pages draw from a font; one that cannot be read leaves the
// built-in glyphs, and the run goes on as without it, to status 2. It is
// read before the output is opened, which must not be the font. The face
// of a collection named without one is the face of the script.
void open_font(Run& run, RunDraft& draft, Platform& platform, Diagnostics& diagnostics) {
    const RunSettings& s = run.settings;
    if (!s.font_name || !is_page_kind(s.output.kind)) return;
    const auto open_and_note = [&platform, &draft](const std::string& path) {
        OpenedTextFile opened = platform.open_text_file(path);
        if (opened.file != nullptr) draft.inputs.push_back({path, opened.identity});
        return opened.file;
    };
    FontOrError font = FontSource::open(*s.font_name, open_and_note, FontCache::in(run.cache), s.output.script);
    if (auto* opened = std::get_if<std::unique_ptr<FontSource>>(&font)) {
        run.font = std::move(*opened);
    } else {
        diagnostics.warn("%s; drawing the built-in glyphs", std::get<std::string>(font).c_str());
        run.unread_input = true;
    }
}

// The built-in glyphs are the simplified forms, and hold no headings and
// few of the almanac's characters: pages without a font say so once, and are
// drawn as they can be (the almanac left out).
void settle_page_language(RunSettings& s, bool font, Diagnostics& diagnostics) {
    if (!is_page_kind(s.output.kind) || font) return;
    if (s.output.script != ChineseScript::simplified) {
        diagnostics.warn("the built-in glyphs are simplified; name a font (-f) for traditional pages");
        s.output.script = ChineseScript::simplified;
    }
    if (s.headings != HeadingLanguage::english) {
        diagnostics.warn("the built-in glyphs hold no Chinese headings; name a font (-f) for them");
        s.headings = HeadingLanguage::english;
    }
    if (s.almanac) {
        diagnostics.warn("the almanac needs a font (-f) on pages: its characters are not in the built-in glyphs");
        s.almanac = false;
    }
}

// The file -o names, opened; none for standard output. Refused when it is
// one of the files read, or when the document would be lost.
std::optional<RunEnd> open_output(Run& run, const RunDraft& draft, Platform& platform, Diagnostics& diagnostics) {
    const RunSettings& s = run.settings;
    if (std::optional<RunEnd> refused = refused_output(s, draft.inputs, platform, diagnostics)) return refused;
    if (!s.output_path) return std::nullopt;
    OpenedOutput opened = platform.open_output_file(*s.output_path);
    if (opened.descriptor < 0) return failure(diagnostics, unopened_output_message(*s.output_path, opened));
    const bool to_standard_output = opened.duplicate_of == 1;
    // Emplaced first, so that a refused output is closed as any other.
    run.output.emplace(std::move(opened), platform);
    if (std::optional<std::string> refused = refused_at_terminal(s, to_standard_output, platform)) {
        run.output.reset();
        return failure(diagnostics, *refused);
    }
    return std::nullopt;
}

// The agenda's first and last day: from today, or from the first day of the
// month (January for a year) that -m and -y asked for; to the last day of
// the table at most, with a warning.
AgendaDays agenda_days_of(const RunSettings& s, std::int16_t year, bool date_given, Platform& platform,
                          Diagnostics& diagnostics) {
    constexpr std::int16_t first_year = first_whole_gregorian_year;
    constexpr std::int16_t last_year = last_whole_gregorian_year;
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

// An agenda for each year of a range, each with the notes of every year its
// days touch.
void settle_agendas(Run& run, const RunDraft& draft, YearSpan years, Platform& platform, Diagnostics& diagnostics) {
    for (int first = years.first; first <= years.last; ++first) {
        AgendaDays agenda =
            agenda_days_of(run.settings, static_cast<std::int16_t>(first), draft.date_given, platform, diagnostics);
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
}

// The day notes of each year printed.
void settle_years(Run& run, const RunDraft& draft, YearSpan years, Diagnostics& diagnostics) {
    warn_unprintable_notes(draft.note_rules, draft.note_files, run.settings.output.kind, run.font != nullptr,
                           years.first, years.last, diagnostics);
    warn_uncovered_years(draft.covers, years, diagnostics);
    run.years.reserve(static_cast<std::size_t>(years.last - years.first + 1));
    // Without note rules every year's table is the empty one that lives as
    // long as the program (held, not owned), where a range of 260 years
    // would fill 2.9 MB with zeros; the days of a year read with it skip
    // the look-ups.
    const std::shared_ptr<const DayNotes> no_notes =
        std::span<const NoteRule>(draft.note_rules).empty()
            ? std::shared_ptr<const DayNotes>(std::shared_ptr<const DayNotes>(), &no_day_notes())
            : nullptr;
    for (int year = years.first; year <= years.last; ++year) {
        const auto y = static_cast<std::int16_t>(year);
        if (no_notes) {
            run.years.push_back({y, no_notes});
        } else {
            run.years.push_back({y, settle_day_notes(draft.note_rules, draft.note_files, y, diagnostics)});
        }
    }
}

}  // namespace

RunOrEnd acquire_run(ResolvedRun resolved, Platform& platform, Diagnostics& diagnostics) {
    RunDraft& draft = resolved.draft;
    Run run;
    run.settings = std::move(draft.settings);
    run.unread_input = draft.unread_input;
    run.cache = UserCache::of_environment(platform, diagnostics);
    RunSettings& s = run.settings;
    if (std::optional<std::string> refused = refused_at_terminal(s, !s.output_path, platform))
        return failure(diagnostics, *refused);
    // Before the output is opened, so that such a run creates no file.
    const std::optional<std::int64_t> stamp = document_stamp(s, platform);
    if (!stamp) return failure(diagnostics, "SOURCE_DATE_EPOCH is not a number of seconds.");
    run.stamp = *stamp;
    open_font(run, draft, platform, diagnostics);
    if (wall_sizes_apply(s.page_style, run.font != nullptr)) apply_wall_sizes(s, draft.keys_given);
    // The year page's small cells keep their glyphs' size whatever the
    // resource files and the wall sizes set.
    if (s.year_page) s.glyph_size = year_page_glyph_size;
    // Only a wall calendar asked for by name (Style: wall): a font alone
    // brings the wall's sizes and rows, not the lengths, and the classic
    // pages keep their cells.
    s.lunar_month_lengths = s.page_style == PageStyle::wall;
    settle_page_language(s, run.font != nullptr, diagnostics);
    if (std::optional<RunEnd> refused = open_output(run, draft, platform, diagnostics)) return std::move(*refused);
    s.today_mark = today_mark(s, platform);
    if (s.output.kind == DocumentKind::icalendar) run.feed = feed_sources_of(draft, s, resolved.years, platform);
    if (s.agenda_days > 0) {
        settle_agendas(run, draft, resolved.years, platform, diagnostics);
    } else {
        settle_years(run, draft, resolved.years, diagnostics);
    }
    return run;
}

}  // namespace moonleaf
