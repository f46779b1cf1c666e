// A run as a value: what start-up reads from the command line, the clock,
// moonleaf.ini and the -r files, and how a run ends.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/diagnostics.h"
#include "base/output_file.h"
#include "base/user_cache.h"
#include "notes/day_notes.h"
#include "driver/feed_sources.h"
#include "driver/run_settings.h"
#include "fonts/font_source.h"
#include "text/agenda.h"

namespace moonleaf {

// One year that a run prints, and the day notes settled for it.
struct RunYear {
    std::int16_t year = 0;
    // Held apart, so that the run moves from start-up to its writing for the
    // cost of a pointer, not of a table of every day of the year; the years
    // of a run without notes all point to no_day_notes().
    std::shared_ptr<const DayNotes> notes;
};

// A run ready to be written: complete settings, the years printed in order
// (one, or each of a range) with their notes, or for an agenda (-n) the days
// of each year listed, and the moment an iCalendar or PDF document is stamped
// with.
// settings.year is the first of the years.
struct Run {
    RunSettings settings;
    std::vector<RunYear> years;     // none for an agenda, which has its own notes
    std::vector<AgendaDays> agendas;  // -n: one for each year of the range
    std::int64_t stamp = 0;  // seconds since 1970-01-01 00:00 UTC; iCalendar and PDF runs only
    // The user's cache directory, where the font's characters are kept.
    std::optional<UserCache> cache;
    // The font the pages draw Chinese from; none for the built-in bitmaps.
    // The pages only read it; the run keeps its cache at the end (keep_caches.h).
    std::unique_ptr<FontSource> font;
    // A -r file or the font could not be read: the calendar is printed
    // without it, and a run that is otherwise done ends with status 2.
    bool unread_input = false;
    // Of an iCalendar run: its files, their arrangements and its zone.
    FeedSources feed;
    // The file -o names, opened at start-up; none for standard output.
    std::optional<OutputFile> output;
};

// The statuses a run ends with, as the usage text and the manual list them.
inline constexpr int status_done = 0;
inline constexpr int status_failure = 1;
inline constexpr int status_unread_input = 2;  // grep's status for a file it could not read
inline constexpr int status_usage = 255;

enum class EndStream { standard_output, error_stream };

// How a run ends: its status, and a last text (the usage, the version, what
// failed) for one of the standard streams. main writes it and returns the
// status, and only main ends the process.
struct RunEnd {
    int status = 0;
    std::string text;
    EndStream stream = EndStream::error_stream;
    // The reader of the document went away before its end (a pipe into
    // `head` that has its lines): the run ends without a word, as SIGPIPE
    // ends a filter.
    bool reader_gone = false;
    // Someone at a terminal gets the time to read the messages before the
    // text (the usage after wrong options) scrolls them away.
    bool pause_first = false;
};

// A failure of the run, told in the frame of every message on the error
// stream, with status 1.
inline RunEnd failure(const Diagnostics& diagnostics, std::string_view message) {
    return {status_failure, diagnostics.framed(message), EndStream::error_stream, false};
}

inline RunEnd reader_gone_end() { return {status_done, {}, EndStream::error_stream, true}; }

// The run to write, or the end start-up came to first.
using RunOrEnd = std::variant<Run, RunEnd>;

}  // namespace moonleaf
