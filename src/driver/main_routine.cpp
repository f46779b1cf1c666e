#include "driver/main_routine.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "base/latin1_text.h"
#include "calendar/date_out_of_range.h"
#include "calendar/gregorian.h"
#include "calendar/month_names.h"
#include "devices/character_collector.h"
#include "devices/device_for_mode.h"
#include "driver/icalendar_output.h"
#include "driver/keep_caches.h"
#include "driver/output_messages.h"
#include "driver/options.h"
#include "driver/acquire_run.h"
#include "driver/resolve_settings.h"
#include "driver/startup_inputs.h"
#include "driver/run_pages.h"
#include "layouts/ba_zi_page.h"
#include "layouts/desk_calendar.h"
#include "layouts/month_page.h"
#include "layouts/page_context.h"
#include "layouts/year_page.h"
#include "sky/times_request.h"
#include "model/day_span.h"
#include "text/agenda.h"
#include "text/ba_zi_table.h"
#include "text/compact_calendar.h"
#include "text/text_month.h"

namespace moonleaf {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

// The days of an agenda built and written at a time.
constexpr days agenda_piece{366};

// "March 1993", "The Year 1993", or "1993" for a year of month pages; a
// range names its first and last years, "2025-2045".
std::string calendar_subject(const Run& run) {
    const RunSettings& s = run.settings;
    std::string subject;
    if (s.year_page) {
        subject = std::string(month_names.back()) + " ";
    } else if (s.month != 0) {
        subject = std::string(month_names[static_cast<std::size_t>(s.month)]) + " ";
    }
    subject += std::to_string(run.years.front().year);
    if (run.years.size() > 1) subject.append("-").append(std::to_string(run.years.back().year));
    return subject;
}

// Whether some note, in the printers' Latin-1, has a character beyond
// ASCII: the PostScript fonts must then be encoded for Latin-1.
bool prints_beyond_ascii(const DayNotes& notes) {
    return std::ranges::any_of(notes.day_notes, [](const std::vector<DayNote>& day) {
        return std::ranges::any_of(day, [](const DayNote& note) {
            return std::ranges::any_of(latin1_from_utf8(note.text).text,
                                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        });
    });
}

// What the pages of the run are drawn with besides their device.
PageContext page_context_of(const Run& run) { return {run.settings, run.font.get()}; }

// A month page's days, and where its small calendars mark the holidays (a
// wall calendar's) those of its neighbours in the same year, without the
// times, which small calendars do not show.
MonthPageDays month_page_days(const RunSettings& s, const RunYear& printed, std::int16_t month,
                              const sky::SkyDays* sky) {
    const DayNotes& notes = *printed.notes;
    MonthPageDays days{month_days(printed.year, month, notes, sky), {}, {}};
    if (!s.wall_pages) return days;
    if (month > 1) days.before = month_days(printed.year, static_cast<std::int16_t>(month - 1), notes);
    if (month < 12) days.after = month_days(printed.year, static_cast<std::int16_t>(month + 1), notes);
    return days;
}

// The pages of one year, one after the other for a range.
void draw_pages(DrawingDevice& device, const PageContext& page, const RunSettings& s, const RunYear& printed,
                const sky::SkyDays* sky) {
    const DayNotes& notes = *printed.notes;
    if (s.year_page) {
        // The year page shows no times: its days are built without the sky.
        draw_year_page(device, page, months_of_year(printed.year, notes));
    } else if (s.desk != DeskMode::none) {
        draw_desk_calendar(device, page, s.desk, days_of_month_or_year(printed.year, s.month, notes, sky));
    } else if (s.month != 0) {
        print_month_page(device, page, month_page_days(s, printed, s.month, sky));
    } else {
        for (std::int16_t month = 1; month <= 12; ++month)
            print_month_page(device, page, month_page_days(s, printed, month, sky));
    }
}

DocumentInfo document_info(const Run& run, const sky::SkyDays* sky) {
    // The year page shows no note texts.
    const bool note_texts = !run.settings.year_page;
    const bool latin1 = std::ranges::any_of(run.years, [](const RunYear& y) { return prints_beyond_ascii(*y.notes); });
    DocumentInfo info{calendar_subject(run), note_texts && latin1, run.settings.holiday_mark == HolidayMark::red,
                      run.stamp};
    // Only PostScript defines the characters at the start; PCL sends each
    // as a raster where it stands, and PDF defines those its pages used.
    // Without a font the glyphs of the lunar calendar are always defined: of
    // the later ones, which a document defines only where it draws them, the
    // pages draw only the badges of official days.
    const bool badges = std::ranges::any_of(run.years, [](const RunYear& y) { return y.notes->any_badge(); });
    if (run.settings.output.kind == DocumentKind::postscript && (run.font || badges)) {
        CharacterCollector collector;
        const PageContext page = page_context_of(run);
        for (const RunYear& year : run.years) draw_pages(collector, page, run.settings, year, sky);
        if (run.settings.bazi) draw_ba_zi_page(collector, Orientation::landscape, page.glyph_size());
        info.characters = collector.characters();
    }
    return info;
}

void print_text_months(OutputWriter& out, const RunSettings& s, const RunYear& printed, const sky::SkyDays* sky,
                       MonthsInTurn& months) {
    const RunStyle& style = s;
    NoteEncoder encoder(s.output.encoding, s.output.script, s.utf8_locale);
    const DayNotes& notes = *printed.notes;
    const std::int16_t year = printed.year;
    if (s.one_line) {
        const int month = s.month == 0 ? 1 : s.month;
        const int day = std::min<int>(std::max<int>(s.day, 1), month_length(year, month));
        const Date date = date_of(year, month, day);
        write_day_line(out, s.output, weekday_words(s.headings), days_of_year(date, date, notes).front(), encoder,
                       s.pillars, s.almanac);
    } else if (s.three_months && s.month != 0 && has_compact_form(s.output.encoding)) {
        print_three_months(out, style, year, s.month);
    } else if ((s.three_months || s.compact_year) && s.month == 0 && has_compact_form(s.output.encoding)) {
        print_compact_year(out, style, year);
    } else if (s.three_months && s.month != 0) {
        // GB, BIG-5 and HZ: the three month calendars one after another, the
        // neighbours in other years without the notes of this one.
        for (const CompactMonth& m : months_around(year, s.month))
            print_text_month(out, style, months.month(m.year, m.month, m.year == year ? notes : no_day_notes(), sky),
                             encoder);
    } else if (s.month != 0) {
        print_text_month(out, style, months.month(year, s.month, notes, sky), encoder);
    } else {
        for (std::int16_t month = 1; month <= 12; ++month)
            print_text_month(out, style, months.month(year, month, notes, sky), encoder);
    }
}

// The sky of the days printed, when their times are asked for (by
// "Times:", or for an iCalendar document by "ical.events: term-times" or
// "phases"); its instants are looked up as the months are printed.
std::unique_ptr<sky::SkyDays> sky_of_run(const Run& run, Platform& platform) {
    const RunSettings& s = run.settings;
    const bool asked = s.times.shown || (s.output.kind == DocumentKind::icalendar &&
                                         (s.ical_events.term_times || s.ical_events.phases));
    if (!asked) return nullptr;
    sky::ZoneOffset zone;
    if (s.times.zone == sky::TimeZoneChoice::local)
        zone = [&platform](std::int64_t utc) { return platform.utc_offset_seconds(utc); };
    return std::make_unique<sky::SkyDays>(std::move(zone));
}

// A script or a pipe gets the text at once; someone at a terminal is asked
// for a key first.
void pause_at_terminal(Platform& platform) {
    if (!platform.can_prompt()) return;
    std::FILE* err = platform.error_stream();
    std::fputs("\n\nPress any key to continue ...", err);
    std::fflush(err);
    platform.wait_for_key();
    std::fputs("\n", err);
}

// A run whose output could not be written has failed, whatever it printed;
// the message says why, by the first error. The file -o names is finished
// only when every write succeeded; else it stays as it was.
RunEnd close_output(OutputWriter& out, Run& run, const Diagnostics& diagnostics) {
    int error = out.flush() ? 0 : out.error();
    if (error == 0 && run.output) {
        errno = 0;
        if (!run.output->finish()) error = errno != 0 ? errno : EIO;
    }
    if (error == 0) return {};
    if (error == EPIPE) return reader_gone_end();
    const std::optional<std::string>& path = run.settings.output_path;
    if (run.output && run.output->replacing_failed()) return failure(diagnostics, unreplaced_output_message(*path, error));
    return failure(diagnostics,
                   "cannot write " + (path ? *path : std::string("standard output")) + ": " + std::strerror(error));
}

}  // namespace

RunOrEnd read_run(int argc, char** argv, Platform& platform, Diagnostics& diagnostics) {
    if (argc <= 1) return usage_end();
    const StartupInputs inputs = read_startup_inputs(argc, argv, platform);
    ResolvedOrEnd resolved = resolve_settings(inputs, diagnostics);
    if (RunEnd* end = std::get_if<RunEnd>(&resolved)) return std::move(*end);
    return acquire_run(std::get<ResolvedRun>(std::move(resolved)), platform, diagnostics);
}

// The years of a range follow each other in one document. With Ba Zi the
// hour pillars follow the calendar, once: as the last page of a page
// document, or as a table after the text.
void write_calendar(const Run& run, const sky::SkyDays* sky, OutputWriter& out) {
    const RunSettings& s = run.settings;
    if (s.output.kind == DocumentKind::icalendar) {
        write_icalendar_output(out, calendar_subject(run), run, sky);
    } else if (is_page_kind(s.output.kind)) {
        const PageSetup page = page_setup_of(s);
        const std::unique_ptr<DrawingDevice> device = make_drawing_device(s.output.kind, page, out, run.font.get());
        device->begin_document(document_info(run, sky));
        const PageContext context = page_context_of(run);
        for (const RunYear& year : run.years) draw_pages(*device, context, s, year, sky);
        if (s.bazi)
            draw_ba_zi_page(*device, page.landscape ? Orientation::landscape : Orientation::portrait, page.glyph_size);
        device->end_document();
    } else {
        // An agenda for each year of a range, from the same day of each.
        if (!run.agendas.empty()) {
            for (const AgendaDays& agenda : run.agendas) {
                const NotesOfYears notes{year_of(agenda.first), agenda.notes};
                NoteEncoder encoder(s.output.encoding, s.output.script, s.utf8_locale);
                // A year of days at a time: a long agenda is never held whole.
                for (sys_days first{agenda.first}; first <= sys_days{agenda.last}; first += agenda_piece) {
                    const sys_days last = std::min(first + agenda_piece - days{1}, sys_days{agenda.last});
                    write_agenda(out, s.output, weekday_words(s.headings),
                                 days_between(Date{first}, Date{last}, notes, sky), encoder, s.pillars, s.almanac);
                }
            }
        } else {
            MonthsInTurn months;  // one walk through the months of every year
            for (const RunYear& year : run.years) print_text_months(out, s, year, sky, months);
        }
        if (s.bazi) print_ba_zi_table(out, s.output);
    }
}

RunEnd write_run(Run& run, Platform& platform, const Diagnostics& diagnostics) {
    OutputWriter out(run.output ? run.output->descriptor() : platform.standard_output_descriptor(), platform);
    const std::unique_ptr<sky::SkyDays> sky = sky_of_run(run, platform);
    write_calendar(run, sky.get(), out);
    RunEnd end = close_output(out, run, diagnostics);
    // Once the document is in place, so that it waits on no cache file; a
    // cache not kept is told of, and changes neither document nor status.
    keep_caches(run);
    if (end.status == status_done && !end.reader_gone && run.unread_input) end.status = status_unread_input;
    return end;
}

RunEnd run_program(int argc, char** argv, Platform& platform, Diagnostics& diagnostics) {
    try {
        RunOrEnd read = read_run(argc, argv, platform, diagnostics);
        if (RunEnd* end = std::get_if<RunEnd>(&read)) return std::move(*end);
        return write_run(std::get<Run>(read), platform, diagnostics);
    } catch (const DateOutOfRange& fault) {
        // The years the driver hands the calendar lie inside its range, so
        // this is a fault of the program, and the run fails with its message.
        return failure(diagnostics, fault.what());
    } catch (const std::bad_alloc&) {
        // A memory limit (ulimit -v) ends the run with a message, not an abort.
        return failure(diagnostics, "out of memory");
    }
}

int end_run(const RunEnd& end, Platform& platform, Diagnostics& diagnostics) {
    if (end.reader_gone) return platform.end_by_broken_pipe();
    if (end.pause_first) pause_at_terminal(platform);
    if (end.text.empty()) return end.status;
    if (end.stream == EndStream::error_stream) {
        std::fputs(end.text.c_str(), platform.error_stream());
        return end.status;
    }
    std::FILE* out = platform.standard_output();
    errno = 0;
    std::fputs(end.text.c_str(), out);
    if (std::fflush(out) != 0) {
        if (errno == EPIPE) return platform.end_by_broken_pipe();
        diagnostics.warn("cannot write standard output: %s", std::strerror(errno != 0 ? errno : EIO));
        return status_failure;
    }
    if (std::ferror(out) != 0 || platform.standard_output_was_closed()) {
        diagnostics.warn("cannot write standard output: %s",
                         std::strerror(platform.standard_output_was_closed() ? EBADF : EIO));
        return status_failure;
    }
    return end.status;
}

}  // namespace moonleaf
