#include "driver/resource_file.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "base/decimal.h"
#include "base/gb18030_text.h"
#include "base/text_hash.h"
#include "base/utf8.h"
#include "devices/paper_size.h"
#include "style/cell_layout.h"
#include "notes/note_line.h"
#include "driver/covered_years.h"
#include "driver/resource_lines.h"
#include "sky/times_request.h"

namespace moonleaf {
namespace {

enum class KeyKind {
    number, percent_of_width, percent_of_height, mode, paper, sheet_width, sheet_length, colour, font, feed_contents,
    word, covers, statutory, work_hours
};

struct ResourceKey {
    const char* key;  // the colon belongs to the key
    KeyKind kind;
    std::int16_t RunSettings::*number;
};

constexpr ResourceKey resource_keys[] = {
    {"Year:", KeyKind::number, &RunSettings::year},
    {"Month:", KeyKind::number, &RunSettings::month},
    {"ml.pl:", KeyKind::sheet_length, nullptr},
    {"ml.pw:", KeyKind::sheet_width, nullptr},
    {"ml.ycx:", KeyKind::number, &RunSettings::year_page_x},
    {"ml.ycy:", KeyKind::number, &RunSettings::year_page_y},
    {"ml.ycd:", KeyKind::number, &RunSettings::year_page_step},
    {"ml.mcx:", KeyKind::number, &RunSettings::month_page_x},
    {"ml.mcy:", KeyKind::number, &RunSettings::month_page_y},
    {"ml.wc1x:", KeyKind::number, &RunSettings::week1_x},
    {"ml.wc1y:", KeyKind::number, &RunSettings::week1_y},
    {"ml.wc1d:", KeyKind::number, &RunSettings::week1_d},
    {"ml.wc2x:", KeyKind::number, &RunSettings::week2_x},
    {"ml.wc2y:", KeyKind::number, &RunSettings::week2_y},
    {"ml.wc2d:", KeyKind::number, &RunSettings::week2_d},
    {"Mode:", KeyKind::mode, nullptr},
    {"Paper:", KeyKind::paper, nullptr},
    {"Colour:", KeyKind::colour, nullptr},
    {"Font:", KeyKind::font, nullptr},
    {"mc.dfs:", KeyKind::number, &RunSettings::date_size},
    {"mc.dx:", KeyKind::percent_of_width, &RunSettings::date_dx},
    {"mc.dy:", KeyKind::percent_of_height, &RunSettings::date_dy},
    {"mc.cfs:", KeyKind::number, &RunSettings::glyph_size},
    {"mc.cx:", KeyKind::percent_of_width, &RunSettings::chinese_dx},
    {"mc.cy:", KeyKind::percent_of_height, &RunSettings::chinese_dy},
    {"ical.events:", KeyKind::feed_contents, nullptr},
    {"ical.alarm:", KeyKind::number, &RunSettings::ical_alarm_days},
    {"ical.workday:", KeyKind::work_hours, nullptr},
    {"ical.recur:", KeyKind::word, nullptr},
    {"Week:", KeyKind::word, nullptr},
    {"Week numbers:", KeyKind::word, nullptr},
    {"Covers:", KeyKind::covers, nullptr},
    {"Statutory:", KeyKind::statutory, nullptr},
    {"Style:", KeyKind::word, nullptr},
    {"Script:", KeyKind::word, nullptr},
    {"Headings:", KeyKind::word, nullptr},
    {"Times:", KeyKind::word, nullptr},
    {"Pillars:", KeyKind::word, nullptr},
    {"Day pillar:", KeyKind::word, nullptr},
    {"Almanac:", KeyKind::word, nullptr},
};

// The words of "ical.events:", each a kind of event a feed may hold, and
// what it implies: the terms' times are those of the terms.
struct FeedWord {
    const char* word;
    bool FeedContents::*kind;
    bool FeedContents::*implied = nullptr;
};

constexpr FeedWord feed_words[] = {
    {"terms", &FeedContents::solar_terms},
    {"starts", &FeedContents::lunar_months},
    {"notes", &FeedContents::notes},
    {"days", &FeedContents::lunar_days},
    {"term-times", &FeedContents::term_times, &FeedContents::solar_terms},
    {"holidays", &FeedContents::holidays},
    {"workdays", &FeedContents::workdays},
    {"phases", &FeedContents::phases},
    {"almanac", &FeedContents::almanac},
};

struct ModeLetter {
    char letter;
    OutputForm form;
};

constexpr ModeLetter mode_letters[] = {
    {'B', big5_form}, {'b', big5_form},       {'G', gb_form},
    {'g', gb_form},   {'Z', hz_form},         {'h', hz_form},
    {'L', pcl_form},  {'l', pcl_form},        {'P', postscript_form},
    {'p', postscript_form},
    // The newer kinds take capitals only: in older files any other letter,
    // lower-case i, u and t among them, meant ASCII, and still does.
    {'I', icalendar_form},
    {'U', utf8_simplified_form},
    {'T', utf8_traditional_form},
    {'F', pdf_form},
};

OutputForm form_of_letter(char letter) {
    for (const ModeLetter& m : mode_letters)
        if (m.letter == letter) return m.form;
    return ascii_form;
}

// Sizes that a page document cannot take. At zero or below the PostScript font
// or glyph scale is degenerate and the interpreter fails. The bound is the
// short side of the default sheet (2475 dots, 594 points): one digit or glyph
// larger than that cannot stand on any page, and the bound stays inside the
// 999 points a PCL font selection accepts. A number that does not fit 16 bits
// would wrap into some other size, so it is refused too.
struct SizeLimit {
    std::int16_t RunSettings::*field;
    std::int16_t most;
};

constexpr std::int16_t sheet_short_side = layout_sheet.width;  // dots
constexpr SizeLimit size_limits[] = {
    {&RunSettings::date_size, sheet_short_side * 72 / 300},  // points
    {&RunSettings::glyph_size, sheet_short_side},            // dots
    {&RunSettings::ical_alarm_days, 366},                   // days, a year ahead at most
};

// True when the key may store the number read; else a message names the file,
// the line and the key, and the field keeps its value.
bool size_accepted(const ResourceKey& key, const DecimalText& number, const std::string& path, long line_number,
                   const RunSettings& settings, Diagnostics& diagnostics) {
    for (const SizeLimit& limit : size_limits) {
        if (limit.field != key.number) continue;
        if (number.fits && *number.value >= 1 && *number.value <= limit.most) return true;
        const int key_length = static_cast<int>(std::strlen(key.key)) - 1;  // without its colon
        diagnostics.warn_at(path, line_number, "%.*s must be 1 to %d; keeping %d", key_length, key.key, limit.most,
                            settings.*key.number);
        return false;
    }
    return true;
}

// The year's text, for a warning that waits for the year's clamp: the number
// and whatever follows it on the line, without the blanks around them, after
// the file and the line.
MisreadYear misread_year_key(const char* value, const char* problem, std::int16_t year, const std::string& path,
                             long line_number) {
    const char* begin = skip_blanks(value);
    const char* end = begin + std::strlen(begin);
    while (end > begin && (end[-1] == '\n' || end[-1] == ' ' || end[-1] == '\t')) --end;
    return {path + ":" + std::to_string(line_number) + ": Year: \"" + std::string(begin, end) + "\"", problem, year};
}

// The first word of a value: up to a blank or the end of the line.
std::string_view first_word(const char* value) {
    const char* start = skip_blanks(value);
    const char* end = start;
    while (*end != '\0' && *end != ' ' && *end != '\t' && *end != '\n') ++end;
    return {start, static_cast<std::size_t>(end - start)};
}

// A name gives the sheet, sizes and all; an unknown name changes nothing.
void apply_paper(const char* value, const std::string& path, long line_number, RunSettings& settings,
                 Diagnostics& diagnostics) {
    const PaperSize* paper = paper_of_name(first_word(value));
    if (paper == nullptr) {
        diagnostics.warn_at(path, line_number, "Paper must be A4, A3, Letter or Legal");
        return;
    }
    settings.sheet = named_sheet(*paper);
}

// A size makes the sheet one of sizes alone: the sheet of a name read before
// is no longer what the pages are printed on, so it is no longer asked for.
void apply_sheet_size(KeyKind kind, const char* value, RunSettings& settings) {
    const std::optional<std::int16_t> dots = read_decimal(value);
    if (!dots) return;
    settings.sheet.name = nullptr;
    (kind == KeyKind::sheet_width ? settings.sheet.width : settings.sheet.length) = *dots;
}

struct ColourName {
    std::string_view name;
    HolidayMark mark;
};
constexpr ColourName colour_names[] = {{"red", HolidayMark::red}, {"none", HolidayMark::outline}};

void apply_colour(const char* value, const std::string& path, long line_number, RunSettings& settings,
                  Diagnostics& diagnostics) {
    const std::string_view word = first_word(value);
    for (const ColourName& colour : colour_names) {
        if (word.size() == colour.name.size() && strncasecmp(word.data(), colour.name.data(), word.size()) == 0) {
            settings.holiday_mark = colour.mark;
            return;
        }
    }
    diagnostics.warn_at(path, line_number, "Colour must be red or none");
}

// "terms, starts, notes, days": the kinds named, in any order, separated by
// commas or blanks; a word that names none is told and passed over, and a
// value that names no kind at all leaves the feed as it was.
void apply_feed_contents(const char* value, const std::string& path, long line_number, RunSettings& settings,
                         Diagnostics& diagnostics) {
    FeedContents contents{false, false, false, false};
    contents.work_hours = settings.ical_events.work_hours;  // a key of its own
    bool named = false;
    std::string_view rest(value);
    rest = rest.substr(0, rest.find_first_of("\n#"));
    while (!rest.empty()) {
        const std::size_t start = rest.find_first_not_of(" \t,");
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        const std::string_view word = rest.substr(0, rest.find_first_of(" \t,"));
        rest.remove_prefix(word.size());
        const FeedWord* known = nullptr;
        for (const FeedWord& w : feed_words)
            if (word == w.word) known = &w;
        if (known == nullptr) {
            diagnostics.warn_at(path, line_number,
                                "ical.events: no such kind of event '%.*s' (terms, starts, notes, days, term-times, "
                                "holidays, workdays, phases, almanac)",
                                static_cast<int>(word.size()), word.data());
            continue;
        }
        contents.*known->kind = true;
        if (known->implied != nullptr) contents.*known->implied = true;
        named = true;
    }
    if (named) settings.ical_events = contents;
}

// "09:00": a time of day, 00:00 to 24:00, as minutes from midnight, the
// text moved past it; -1 for none.
int read_clock(std::string_view& text) {
    const auto digit = [&text](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    if (!digit(0) || !digit(1) || text.size() < 5 || text[2] != ':' || !digit(3) || !digit(4)) return -1;
    const int hour = (text[0] - '0') * 10 + (text[1] - '0');
    const int minute = (text[3] - '0') * 10 + (text[4] - '0');
    text.remove_prefix(5);
    if (minute > 59 || hour * 60 + minute > 24 * 60) return -1;
    return hour * 60 + minute;
}

// "ical.workday: 09:00-18:00": the hours of every working day, the start
// before the end; blanks may stand around them and a comment follow.
void apply_work_hours(const char* value, const std::string& path, long line_number, RunSettings& settings,
                      Diagnostics& diagnostics) {
    std::string_view rest = skip_blanks(value);
    const int start = read_clock(rest);
    const bool dash = !rest.empty() && rest.front() == '-';
    if (dash) rest.remove_prefix(1);
    const int end = dash ? read_clock(rest) : -1;
    rest = rest.substr(0, rest.find_first_of("\n#"));
    const bool ends = rest.find_first_not_of(" \t\r\n") == std::string_view::npos;
    if (start < 0 || !ends || start >= end) {
        diagnostics.warn_at(path, line_number,
                            "ical.workday must be two times of day, the start before the end (09:00-18:00)");
        return;
    }
    settings.ical_events.work_hours = WorkHours{start, end};
}

// The keys that take one of a few words, in any case: "Week: Monday",
// "Week numbers: yes", "Style: wall", "Script: traditional", "Headings:
// chinese", "Times: local"; another word is told and changes nothing.
struct KeyWord {
    std::string_view key;
    std::string_view word;
    void (*apply)(RunDraft&);
};
constexpr KeyWord key_words[] = {
    {"Week:", "monday", [](RunDraft& d) { d.settings.week_start = WeekStart::monday; }},
    {"Week:", "sunday", [](RunDraft& d) { d.settings.week_start = WeekStart::sunday; }},
    {"Week numbers:", "yes", [](RunDraft& d) { d.settings.week_numbers = true; }},
    {"Week numbers:", "no", [](RunDraft& d) { d.settings.week_numbers = false; }},
    {"Style:", "wall", [](RunDraft& d) { d.settings.page_style = PageStyle::wall; }},
    {"Style:", "classic", [](RunDraft& d) { d.settings.page_style = PageStyle::classic; }},
    {"Script:", "simplified", [](RunDraft& d) { d.script_asked = ChineseScript::simplified; }},
    {"Script:", "traditional", [](RunDraft& d) { d.script_asked = ChineseScript::traditional; }},
    {"Headings:", "english", [](RunDraft& d) { d.headings_asked = HeadingLanguage::english; }},
    {"Headings:", "chinese", [](RunDraft& d) { d.headings_asked = HeadingLanguage::chinese; }},
    // The times of the terms and phases in Beijing time, or in the zone of TZ.
    {"Times:", "yes", [](RunDraft& d) { d.settings.times = {true, sky::TimeZoneChoice::beijing}; }},
    {"Times:", "local", [](RunDraft& d) { d.settings.times = {true, sky::TimeZoneChoice::local}; }},
    {"Times:", "no", [](RunDraft& d) { d.settings.times = {}; }},
    // The year and month pillars: the lunar calendar's, or turning at the
    // instants of 立春 and the 节; the day of the day pillar from midnight
    // or from 23:00 the evening before.
    {"Pillars:", "lunar", [](RunDraft& d) { d.settings.pillars.practice = false; }},
    {"Pillars:", "practice", [](RunDraft& d) { d.settings.pillars.practice = true; }},
    {"Day pillar:", "midnight", [](RunDraft& d) { d.settings.pillars.day_start = DayPillarStart::midnight; }},
    {"Day pillar:", "23", [](RunDraft& d) { d.settings.pillars.day_start = DayPillarStart::hour_23; }},
    // A feed's lunar notes: an event for each year, or one of all the years.
    {"ical.recur:", "no", [](RunDraft& d) { d.settings.ical_recur = NoteRecurrence::per_year; }},
    {"ical.recur:", "dates", [](RunDraft& d) { d.settings.ical_recur = NoteRecurrence::dates; }},
    {"ical.recur:", "rscale", [](RunDraft& d) { d.settings.ical_recur = NoteRecurrence::rscale; }},
    // The almanac of each day (宜 and 忌, 冲煞, the officer, the spirit, the lodge).
    {"Almanac:", "yes", [](RunDraft& d) { d.settings.almanac = true; }},
    {"Almanac:", "no", [](RunDraft& d) { d.settings.almanac = false; }},
};

// What the message says a key must be.
struct KeyWordChoice {
    std::string_view key;
    const char* name;
    const char* choice;
};
constexpr KeyWordChoice key_word_choices[] = {
    {"Week:", "Week", "Monday or Sunday"},          {"Week numbers:", "Week numbers", "yes or no"},
    {"Style:", "Style", "wall or classic"},         {"Script:", "Script", "simplified or traditional"},
    {"Headings:", "Headings", "english or chinese"}, {"Times:", "Times", "yes, local or no"},
    {"Pillars:", "Pillars", "lunar or practice"},   {"Day pillar:", "Day pillar", "midnight or 23"},
    {"ical.recur:", "ical.recur", "no, dates or rscale"},
    {"Almanac:", "Almanac", "yes or no"},
};

void apply_key_word(std::string_view key, const char* value, const std::string& path, long line_number,
                    RunDraft& draft, Diagnostics& diagnostics) {
    const std::string_view word = first_word(value);
    for (const KeyWord& w : key_words) {
        if (w.key == key && word.size() == w.word.size() && strncasecmp(word.data(), w.word.data(), word.size()) == 0)
            return w.apply(draft);
    }
    for (const KeyWordChoice& c : key_word_choices) {
        if (c.key == key) diagnostics.warn_at(path, line_number, "%s must be %s", c.name, c.choice);
    }
}

void apply_key(const ResourceKey& key, const char* value, const std::string& path, long line_number,
               RunDraft& draft, Diagnostics& diagnostics) {
    RunSettings& settings = draft.settings;
    if (key.kind == KeyKind::mode) {
        ask_output_form(draft, form_of_letter(*skip_blanks(value)));
        return;
    }
    if (key.kind == KeyKind::paper) return apply_paper(value, path, line_number, settings, diagnostics);
    if (key.kind == KeyKind::sheet_width || key.kind == KeyKind::sheet_length)
        return apply_sheet_size(key.kind, value, settings);
    if (key.kind == KeyKind::colour) return apply_colour(value, path, line_number, settings, diagnostics);
    if (key.kind == KeyKind::font) {
        // The name (a family name has blanks) runs to the end of the line or
        // to a comment after a blank, trailing blanks dropped.
        std::string name = skip_blanks(value);
        for (std::size_t at = name.find('#'); at != std::string::npos; at = name.find('#', at + 1)) {
            if (at == 0 || name[at - 1] == ' ' || name[at - 1] == '\t') {
                name.erase(at);
                break;
            }
        }
        while (!name.empty() && std::strchr(" \t\n", name.back()) != nullptr) name.pop_back();
        if (!name.empty()) settings.font_name = std::move(name);
        return;
    }
    if (key.kind == KeyKind::feed_contents) return apply_feed_contents(value, path, line_number, settings, diagnostics);
    if (key.kind == KeyKind::work_hours) return apply_work_hours(value, path, line_number, settings, diagnostics);
    if (key.kind == KeyKind::word) return apply_key_word(key.key, value, path, line_number, draft, diagnostics);
    if (key.kind == KeyKind::covers) {
        if (const std::optional<YearSpan> years = read_covered_years(value)) {
            add_covered_years(path, *years, draft.covers);
        } else {
            diagnostics.warn_at(path, line_number, "Covers must be a year or a range of years (2004-2026)");
        }
        return;
    }
    const DecimalText number = scan_decimal(value);
    if (!number.value || !size_accepted(key, number, path, line_number, settings, diagnostics)) return;
    // Like -y, the last year read tells its story, a sound one none, and it
    // replaces a range of years.
    if (key.number == &RunSettings::year) {
        draft.misread_year.reset();
        draft.year_range.reset();
        if (const char* problem = decimal_problem(number))
            draft.misread_year = misread_year_key(value, problem, *number.value, path, line_number);
    }
    if (key.number == &RunSettings::month) draft.month_from_clock = false;
    std::int32_t stored = *number.value;
    // Percentages are of a month page's cell, the only cell these keys place things in.
    if (key.kind == KeyKind::percent_of_width) stored = stored * month_page_cell_size.width / 100;
    if (key.kind == KeyKind::percent_of_height) stored = stored * month_page_cell_size.height / 100;
    settings.*key.number = static_cast<std::int16_t>(stored);
    draft.keys_given.push_back(key.number);
}

// What a refused note line is told, after the file and the line.
constexpr const char* note_line_problem(NoteLineError error) {
    switch (error) {
        case NoteLineError::month_out_of_range: return "month out of range";
        case NoteLineError::day_out_of_range: return "day out of range";
        case NoteLineError::month_needs_two_digits: return "the month needs two digits (03/08, L08/15)";
        case NoteLineError::day_needs_two_digits: return "the day needs two digits (03/08, L08/15)";
        case NoteLineError::term_out_of_range: return "solar term out of range (T01 立春 to T24 大寒)";
        case NoteLineError::none: break;
    }
    return "";
}

// A digit starts a note of a Gregorian date, "L" and a digit one of a lunar
// date, "T" and a digit one of a term's day.
bool starts_note_line(const char* p) {
    return (*p >= '0' && *p <= '9') || ((*p == 'L' || *p == 'T') && p[1] >= '0' && p[1] <= '9');
}

// The rule of a note line, or nothing when a message has told what is wrong with it.
std::optional<NoteRule> note_line_rule(const char* line, const NoteSource& source, long line_number,
                                       Diagnostics& diagnostics) {
    const char* end = line;
    while (*end != '\0' && *end != '\n') ++end;
    ParsedNoteLine parsed = parse_note_line(std::string_view(line, static_cast<std::size_t>(end - line)), line_number);
    if (parsed.error != NoteLineError::none) {
        diagnostics.warn_at(source.path, line_number, "%s", note_line_problem(parsed.error));
        return std::nullopt;
    }
    parsed.rule.source = source.index;
    parsed.rule.file_key = source.file_key;
    return std::move(parsed.rule);
}

// "Statutory: 2025-2100 L01/01* 春节": a day off that a holiday law gives
// every year it is in force, a note line after the years. It is the law's
// day off, official, with its "*" or without.
void add_statutory_line(const char* value, const NoteSource& source, long line_number, NoteRuleList& rules,
                        Diagnostics& diagnostics) {
    const std::optional<YearSpan> years = read_year_span(value);
    const char* line = skip_blanks(value);
    if (!years || line == value || !starts_note_line(line)) {
        diagnostics.warn_at(source.path, line_number,
                            "Statutory must give the years of the law and a day (Statutory: 2025-2100 L01/01* 春节)");
        return;
    }
    std::optional<NoteRule> rule = note_line_rule(line, source, line_number, diagnostics);
    if (!rule) return;
    if (rule->working_day) {
        diagnostics.warn_at(source.path, line_number, "a statutory day is a day off, never a working day (!)");
        return;
    }
    rule->statutory = true;
    rule->holiday = true;
    rule->official = true;
    rule->in_force = {years->first, years->last};
    rules.add(std::move(*rule));
}

// How a file's texts are written: in UTF-8, as today's editors write; in
// GB18030, as older Chinese editors do (GBK and GB 2312 are parts of it);
// else in UTF-8 with lines in Latin-1, an older editor's in the West.
enum class FileEncoding { undecided, utf8, gb18030, latin1_lines };

bool is_ascii(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The lines of a file in UTF-8, handed on in order. The first line beyond
// ASCII that is UTF-8 makes the file UTF-8, one that is neither UTF-8 nor
// GB18030 makes it UTF-8 with lines in Latin-1; lines that are GB18030 and
// not UTF-8 wait for that, and when the file ends first (or they fill a
// megabyte), it is GB18030, which is said once. A UTF-8 file with a line in
// Latin-1 (an edited one) is often GB18030 throughout by chance, but a line
// of GB18030 Chinese is hardly ever UTF-8. A line in Latin-1 is told.
class FileLines {
public:
    FileLines(const std::string& path, Diagnostics& diagnostics, std::function<void(const char*, long)> handle)
        : path_(path), diagnostics_(diagnostics), handle_(std::move(handle)) {}

    void add(std::string& line, long number) {
        const std::string_view text = line.c_str();  // a NUL ends the text of a line
        if (encoding_ == FileEncoding::undecided) {
            if (!is_ascii(text)) {
                std::optional<std::string> gb;
                if (is_utf8(text)) {
                    decide(FileEncoding::utf8);
                } else if ((gb = gb18030_.utf8(text))) {
                    waiting_bytes_ += line.size();
                    waiting_.push_back({number, std::move(line), std::move(*gb)});
                    if (waiting_bytes_ > waiting_most) decide(FileEncoding::gb18030);
                    return;
                } else {
                    decide(FileEncoding::latin1_lines);
                }
            } else if (!waiting_.empty()) {
                waiting_.push_back({number, line, line});
                return;
            }
        }
        if (encoding_ == FileEncoding::gb18030) {
            if (std::optional<std::string> utf8 = gb18030_.utf8(text)) return handle_(utf8->c_str(), number);
        }
        take(text, number);
    }

    // At the end of the file.
    void finish() {
        if (!waiting_.empty()) decide(FileEncoding::gb18030);
    }

private:
    struct Waiting {
        long number;
        std::string bytes;
        std::string utf8;  // the bytes as GB18030
    };
    static constexpr std::size_t waiting_most = 1 << 20;

    void take(std::string_view text, long number) {
        if (!is_utf8(text)) diagnostics_.warn_at(path_, number, "not UTF-8: read as Latin-1");
        handle_(text.data(), number);
    }

    void decide(FileEncoding encoding) {
        encoding_ = encoding;
        if (encoding == FileEncoding::gb18030) diagnostics_.warn("%s is not UTF-8: read as GB18030", path_.c_str());
        for (const Waiting& w : waiting_) {
            if (encoding == FileEncoding::gb18030) {
                handle_(w.utf8.c_str(), w.number);
            } else {
                take(w.bytes.c_str(), w.number);
            }
        }
        waiting_.clear();
    }

    const std::string& path_;
    Diagnostics& diagnostics_;
    std::function<void(const char*, long)> handle_;
    Gb18030Decoder gb18030_;
    FileEncoding encoding_ = FileEncoding::undecided;
    std::vector<Waiting> waiting_;
    std::size_t waiting_bytes_ = 0;
};

// The file's name without its directory, so that the notes' events keep
// their names when the file moves; a second file of the same name in the
// run is told from the first by how many came before it.
std::uint64_t note_file_key(std::string_view path, std::span<const std::string> earlier) {
    const auto name_of = [](std::string_view p) { return p.substr(p.find_last_of('/') + 1); };
    const std::string_view name = name_of(path);
    const auto same = std::ranges::count_if(earlier, [&](const std::string& e) { return name_of(e) == name; });
    const std::uint64_t key = text_hash(name);
    return same == 0 ? key : number_hash(static_cast<std::uint64_t>(same), key);
}

}  // namespace

void read_resource_line(const char* line, const NoteSource& source, long line_number, RunDraft& draft,
                        Diagnostics& diagnostics) {
    const std::string& path = source.path;
    const char* p = skip_blanks(line);
    if (*p == '#' || *p == '\n') return;
    if (starts_note_line(p)) {
        if (std::optional<NoteRule> rule = note_line_rule(p, source, line_number, diagnostics))
            draft.note_rules.add(std::move(*rule));
        return;
    }
    for (const ResourceKey& key : resource_keys) {
        const std::size_t length = std::strlen(key.key);
        if (strncasecmp(p, key.key, length) == 0) {
            // A statutory day is a note line, of its file like any other.
            if (key.kind == KeyKind::statutory)
                return add_statutory_line(p + length, source, line_number, draft.note_rules, diagnostics);
            apply_key(key, p + length, path, line_number, draft, diagnostics);
            return;
        }
    }
    diagnostics.warn_at(path, line_number, "unknown command");
}

ResourceFileResult apply_resource_text(const ResourceText& file, RunDraft& draft, Diagnostics& diagnostics) {
    if (file.problem != OpenProblem::none) return {file.problem, file.reason};
    const std::string& path = file.path;
    const NoteSource source{path, static_cast<int>(draft.note_files.size()), note_file_key(path, draft.note_files)};
    const std::int16_t default_alarm_days = draft.settings.ical_alarm_days;
    draft.note_files.push_back(path);
    draft.inputs.push_back({path, file.identity});
    long line_number = 0;
    FileLines file_lines(path, diagnostics, [&](const char* text, long number) {
        read_resource_line(text, source, number, draft, diagnostics);
    });
    for (std::size_t at = 0; at < file.lines.size();) {
        const std::size_t length = std::strlen(file.lines.c_str() + at);
        std::string line(file.lines, at, length);
        at += length + 1;
        file_lines.add(line, ++line_number);
    }
    file_lines.finish();
    // A file that says which years its arrangement covers is an official
    // arrangement: its holidays are days off, its working days official,
    // wherever in the file the key stands.
    // Its statutory days give way to the arrangement in the years it
    // covers, and the warning for the others knows the years of its laws.
    const auto cover = std::ranges::find(draft.covers, path, &CoveredYears::path);
    if (cover != draft.covers.end()) {
        draft.note_rules.mark_official(source.index);
        draft.note_rules.mark_arranged(source.index, {cover->years.first, cover->years.last});
        for (const NoteRule& rule : draft.note_rules.rules()) {
            if (rule.source != source.index || !rule.statutory) continue;
            const YearSpan law{static_cast<std::int16_t>(rule.in_force.first),
                               static_cast<std::int16_t>(rule.in_force.last)};
            if (std::ranges::none_of(cover->statutory, [&](YearSpan s) { return s.first == law.first && s.last == law.last; }))
                cover->statutory.push_back(law);
        }
    }
    // Likewise its "ical.alarm:" reminds of its own notes, wherever it
    // stands; the next file starts again from the run's default.
    ResourceFileResult result;
    result.alarm_days = draft.settings.ical_alarm_days;
    draft.note_rules.set_alarm(source.index, result.alarm_days);
    draft.settings.ical_alarm_days = default_alarm_days;
    result.reason = file.reason;
    return result;
}

bool warn_unread_resource_file(const std::string& path, const ResourceFileResult& result, Diagnostics& diagnostics) {
    switch (result.problem) {
        case OpenProblem::missing:
            diagnostics.warn("resource file %s not found", path.c_str());
            return true;
        case OpenProblem::not_regular:
            diagnostics.warn("resource file %s is not a regular file", path.c_str());
            return true;
        case OpenProblem::none:
            if (result.reason.empty()) return false;
            [[fallthrough]];  // a read that failed partway
        case OpenProblem::unreadable:
            diagnostics.warn("cannot read resource file %s: %s", path.c_str(), result.reason.c_str());
            return true;
    }
    return false;
}

}  // namespace moonleaf
