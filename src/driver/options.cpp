#include "driver/options.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/decimal.h"
#include "driver/date_words.h"
#include "driver/resource_file.h"

namespace moonleaf {

int next_option(int argc, char** argv, const char* letters, OptionScanner& s) {
    s.argument_missing = false;
    if (s.position == 1) {
        if (s.optind >= argc) return end_of_options;
        const char* word = argv[s.optind];
        if (word[0] != '-' || word[1] == '\0') return end_of_options;
        if (std::strcmp(word, "--") == 0) {
            ++s.optind;
            return end_of_options;
        }
    }
    const char* word = argv[s.optind];
    const char ch = word[s.position];
    s.optopt = static_cast<unsigned char>(ch);
    const char* letter = ch == ':' ? nullptr : std::strchr(letters, ch);
    if (letter == nullptr) {
        if (word[++s.position] == '\0') {
            ++s.optind;
            s.position = 1;
        }
        return '?';
    }
    if (letter[1] == ':') {
        if (word[s.position + 1] != '\0') {
            s.optarg = word + s.position + 1;
            ++s.optind;
        } else if (++s.optind >= argc) {
            s.argument_missing = true;
            s.position = 1;
            return '?';
        } else {
            s.optarg = argv[s.optind++];
        }
        s.position = 1;
        return ch;
    }
    if (word[++s.position] == '\0') {
        s.position = 1;
        ++s.optind;
    }
    s.optarg = nullptr;
    return ch;
}

namespace {

// What the scanner refused, as getopt tells it.
void warn_refused_option(int letter, bool argument_missing, Diagnostics& diagnostics) {
    if (argument_missing) {
        diagnostics.warn("option requires an argument -- %c", letter);
    } else {
        diagnostics.warn("illegal option -- %c", letter);
    }
}

}  // namespace

int next_option(int argc, char** argv, const char* letters, OptionScanner& s, Diagnostics& diagnostics) {
    const int option = next_option(argc, argv, letters, s);
    if (option == '?' && s.opterr) warn_refused_option(s.optopt, s.argument_missing, diagnostics);
    return option;
}

namespace {

struct ModeOption {
    char letter;
    OutputForm form;
};

constexpr ModeOption mode_options[] = {
    {'a', ascii_form}, {'g', gb_form},         {'z', hz_form},
    {'b', big5_form},  {'p', postscript_form}, {'l', pcl_form},
    {'i', icalendar_form},
    {'P', pdf_form},
    {'u', utf8_simplified_form},
    {'t', utf8_traditional_form},
};

// The number given with -y, -m or -d as read, and what was wrong with its
// text, if anything; the value is the one read all the same, so that the
// warning changes nothing.
struct OptionNumber {
    std::int16_t value;
    const char* problem;  // null for a whole number that fits 16 bits
};

OptionNumber read_option_number(const char* text) {
    const DecimalText read = scan_decimal(text);
    return {read.value.value_or(0), decimal_problem(read)};
}

// The digits from p on, without leading zeros ("0" for zeros only); p is
// left after them.
std::string read_digits(const char*& p) {
    while (*p == '0' && is_digit(p[1])) ++p;
    const char* start = p;
    while (is_digit(*p)) ++p;
    return {start, p};
}

// "2025-2045", as -y names a range of years: digits, a hyphen, digits, and
// blanks at most around them, as around a year. The numbers may have any
// number of digits: the range is clamped to the table. Anything else is read
// as one year.
std::optional<YearRange> read_year_range(const char* text) {
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    if (!is_digit(*p)) return std::nullopt;
    std::string first = read_digits(p);
    if (*p != '-' || !is_digit(p[1])) return std::nullopt;
    ++p;
    std::string last = read_digits(p);
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    if (*p != '\0') return std::nullopt;
    return YearRange{std::move(first), std::move(last)};
}

// Whether the year written as these digits (no leading zeros) comes before
// the other: the shorter number is the smaller.
bool year_before(const std::string& digits, const std::string& other) {
    return digits.size() != other.size() ? digits.size() < other.size() : digits < other;
}

// The number of -m or -d, warned about at once. The year's warning waits for
// its clamp (see resolve_draft).
std::int16_t option_number(int option, const char* text, Diagnostics& diagnostics) {
    const OptionNumber number = read_option_number(text);
    if (number.problem != nullptr)
        diagnostics.warn("-%c \"%s\" %s; taking %d", option, text, number.problem, number.value);
    return number.value;
}

// The days of -n: digits only, at least one day. A count past what any
// agenda can list is kept at the largest, for the clamp to the table's end.
std::optional<std::int64_t> read_day_count(const char* text) {
    const char* end = text + std::strlen(text);
    std::int64_t days = 0;
    const auto [stop, error] = std::from_chars(text, end, days);
    if (stop != end || text == end || *text == '-' || *text == '+') return std::nullopt;
    if (error == std::errc::result_out_of_range) return std::numeric_limits<std::int64_t>::max();
    if (error != std::errc{} || days < 1) return std::nullopt;
    return days;
}

// What applying an option came to.
enum class OptionResult { applied, error, help };

// The texts of the -r files, handed out in the order of the options.
class NamedFiles {
public:
    explicit NamedFiles(std::span<const ResourceText> texts) : texts_(texts) {}

    // The text of the next -r, which names this path; none when the texts
    // hold no such file in its place.
    const ResourceText* next(const char* path) {
        if (next_ == texts_.size() || texts_[next_].path != path) return nullptr;
        return &texts_[next_++];
    }

private:
    std::span<const ResourceText> texts_;
    std::size_t next_ = 0;
};

// Applies one option to the draft. A -y whose text was faulty is kept as the
// draft's misread year, a range as its year range, and any -y clears what an
// earlier one left: only the last -y counts.
OptionResult apply_option(int option, const char* argument, RunDraft& draft, NamedFiles& files,
                          Diagnostics& diagnostics) {
    RunSettings& settings = draft.settings;
    std::optional<MisreadYear>& misread_year = draft.misread_year;
    for (const ModeOption& m : mode_options) {
        if (option == m.letter) {
            ask_output_form(draft, m.form);
            return OptionResult::applied;
        }
    }
    switch (option) {
        case 'y': {
            misread_year.reset();
            draft.date_given = true;
            settings.day = 1;
            draft.year_range = read_year_range(argument);
            if (const std::optional<YearRange>& range = draft.year_range) {
                if (year_before(range->last, range->first)) {
                    diagnostics.warn("-y %s: the last year comes before the first", argument);
                    draft.year_range.reset();
                    return OptionResult::error;
                }
                return OptionResult::applied;
            }
            const OptionNumber year = read_option_number(argument);
            settings.year = year.value;
            if (year.problem != nullptr)
                misread_year = MisreadYear{"-y \"" + std::string(argument) + "\"", year.problem, year.value};
            return OptionResult::applied;
        }
        case 'm':
            settings.month = option_number(option, argument, diagnostics);
            settings.day = 1;
            draft.date_given = true;
            draft.month_from_clock = false;
            return OptionResult::applied;
        case 'n': {
            const std::optional<std::int64_t> days = read_day_count(argument);
            if (!days) {
                diagnostics.warn("-n \"%s\" is not a positive number of days", argument);
                return OptionResult::error;
            }
            settings.agenda_days = *days;
            return OptionResult::applied;
        }
        case 'd': {
            const std::int16_t desk = option_number(option, argument, diagnostics);
            // Only the four kinds of desk calendar exist; any other number is refused here.
            const std::optional<DeskMode> mode = desk_mode_of_option(desk);
            if (!mode) {
                diagnostics.warn("illegal desk mode -- %d", desk);
                return OptionResult::error;
            }
            settings.desk = *mode;
            return OptionResult::applied;
        }
        case '8':
            settings.bazi = true;
            return OptionResult::applied;
        case 'M':
            settings.week_start = WeekStart::monday;
            return OptionResult::applied;
        case 'w':
            settings.week_numbers = true;
            settings.text_week_numbers = true;
            return OptionResult::applied;
        case '3':
            settings.three_months = true;
            return OptionResult::applied;
        case '1':
            settings.one_line = true;
            return OptionResult::applied;
        case 'T':
            settings.times.shown = true;
            return OptionResult::applied;
        case 'o':
            settings.output_path = argument;
            return OptionResult::applied;
        case 'f':
            settings.font_name = argument;
            return OptionResult::applied;
        case 'r': {
            // The calendar is printed without a file that cannot be read,
            // and the run's status says so.
            const ResourceText* file = files.next(argument);
            const ResourceFileResult read = file != nullptr ? apply_resource_text(*file, draft, diagnostics)
                                                            : ResourceFileResult{OpenProblem::missing, {}, 0};
            if (warn_unread_resource_file(argument, read, diagnostics)) draft.unread_input = true;
            return OptionResult::applied;
        }
        case 'h':
            return OptionResult::help;
        default:
            return OptionResult::error;
    }
}

constexpr const char* usage_text =
    "MOONLEAF - Chinese Calendar Producer, Version " MOONLEAF_VERSION "\n"
    "\n"
    "Usage: MOONLEAF [options] [[month] year]\n"
    "Options:\n\t-h      - get help\n"
    "\t-m nn   - print the month [current month]\n"
    "\t-y nnnn - print the year [current year]\n"
    "\t          nnnn-nnnn: every year of the range\n"
    "\t-a      - generate ASCII code [YES]\n"
    "\t          UTF-8 zh_CN, zh_SG locale: -u; zh_TW, zh_HK, zh_MO: -t\n"
    "\t-b      - generate BIG-5 code [NO]\n"
    "\t-g      - generate Guo Biao code [NO]\n"
    "\t-z      - generate Hanzi code [NO]\n"
    "\t-u      - generate UTF-8, simplified characters [NO]\n"
    "\t-t      - generate UTF-8, traditional characters [NO]\n"
    "\t-p      - generate Postscript code [NO]\n"
    "\t-l      - generate HP LaserJet PCL code [NO]\n"
    "\t-P      - generate PDF [NO]\n"
    "\t-i      - generate iCalendar events [NO]\n"
    "\t-d nn   - generate Desk calendar [0]\n"
    "\t          0=one page per week,123=two pages per week\n"
    "\t          1-odd pages,2-even pages,3-all pages\n"
    "\t-8      - generate Ba Zi (8 Characters) [NO]\n"
    "\t-M      - start the weeks on Monday [NO]\n"
    "\t-w      - number the weeks as ISO 8601 does [NO]\n"
    "\t-3      - the months before and after beside the month [NO]\n"
    "\t-1      - one line for the day: lunar date, stem-branch, term, notes\n"
    "\t          today, the 1st of -m/-y, or a yyyy-mm-dd word [NO]\n"
    "\t-T      - give the times of the solar terms and moon phases [NO]\n"
    "\t-f font - draw the pages' Chinese from this font [NO]\n"
    "\t          file.ttc:N or file.ttc:family picks a face\n"
    "\t-r file - read this resource file [NO]\n"
    "\t-o file - specify the output file [stdout]\n"
    "\t-n nn   - list the terms, months and notes of nn days [NO]\n"
    "\t          from today or -m/-y; not with -p, -l, -P, -i or -d\n"
    "\tmm yyyy - words among the options or after them: as -m mm -y yyyy\n"
    "\t          mm also a name: sep, September, or the Chinese name\n"
    "\tyyyy    - a word: the year in the compact form\n"
    "\t          (-y yyyy -m 0: the twelve month calendars)\n"
    "Exit status:\n"
    "\t0       - the calendar was printed\n"
    "\t1       - a failure, told on the error stream\n"
    "\t2       - a -r file or the font could not be read; printed without it\n"
    "\t255     - this text: for -h, no options or wrong ones\n\n";

// The two words that a script or a package tool asks every program: the usage
// and the version, on standard output, as a successful run.
struct LongOption {
    const char* word;
    const char* text;
};

constexpr LongOption long_options[] = {
    {"--help", usage_text},
    {"--version", "moonleaf " MOONLEAF_VERSION "\n"},
};

// The text of the long option the word is, if it is one; any other word is
// left to the letter scanner.
const char* long_option_text(const char* word) {
    for (const LongOption& option : long_options)
        if (std::strcmp(word, option.word) == 0) return option.text;
    return nullptr;
}

// Words that name no date change nothing, which a user who typed them
// should be told.
void warn_about_ignored_words(const std::vector<const char*>& words, Diagnostics& diagnostics) {
    std::string listed;
    for (const char* word : words) listed.append(" ").append(word);
    diagnostics.warn("ignoring the words that name no date:%s", listed.c_str());
}

bool is_number_word(const char* word) {
    const DecimalText read = scan_decimal(word);
    return read.value.has_value() && read.whole;
}

// The month a word names, as -m does.
void apply_month(std::int16_t month, RunDraft& draft) {
    draft.settings.month = month;
    draft.settings.day = 1;
    draft.date_given = true;
    draft.month_from_clock = false;
}

// A month's number as -m takes it: 1 to 12, or 0 for the twelve months and
// 13 for the year page. A year in its place ("2027 9": the words are the
// month, then the year) names no month at all.
bool is_month_number(const char* word) {
    const DecimalText read = scan_decimal(word);
    return read.fits && *read.value >= 0 && *read.value <= year_page_month;
}

// What the words that are no options came to.
enum class DateWords { applied, ignored, refused };

// The words that are no options, as cal takes them: "2027" is the year, all
// twelve months in the compact form; "9 2027", "sep 2027" or "九月 2027" the
// month and the year; "sep" alone that month of the year; "2027-09-15" a
// day. They go through -m and -y, warnings and clamping of the year
// included, after every option. Words of another kind are ignored. A word
// that has the form of a month or a date but names none is refused with a
// message (a run that prints no other day than the one asked for ends with
// status 1); a lunar month's name is an error of the command line.
DateWords apply_date_words(const std::vector<const char*>& words, RunDraft& draft, NamedFiles& files,
                           Diagnostics& diagnostics, int& errors) {
    const std::size_t count = words.size();
    if (count < 1 || count > 2) return DateWords::ignored;
    const char* last = words.back();
    if (count == 2 && !is_number_word(last)) return DateWords::ignored;
    if (count == 1 && is_number_word(last)) {
        apply_month(0, draft);
        draft.settings.compact_year = true;
        apply_option('y', last, draft, files, diagnostics);
        return DateWords::applied;
    }
    if (count == 1) {
        if (const std::optional<DateWord> date = read_date_word(last)) {
            if (!date->day) {
                diagnostics.warn("%s %s", last, date->problem.c_str());
                return DateWords::refused;
            }
            const std::string year = std::to_string(year_of(*date->day));
            apply_option('y', year.c_str(), draft, files, diagnostics);
            apply_month(static_cast<std::int16_t>(month_of(*date->day)), draft);
            draft.settings.day = static_cast<std::int16_t>(day_of(*date->day));
            return DateWords::applied;
        }
    }
    const char* month_text = words.front();
    if (is_number_word(month_text)) {
        if (!is_month_number(month_text)) {
            diagnostics.warn("%s is not a month: the words are the month, then the year (9 2027, sep 2027)",
                             month_text);
            return DateWords::refused;
        }
        apply_option('m', month_text, draft, files, diagnostics);
    } else {
        const MonthWord month = read_month_word(month_text);
        if (month.kind == MonthWord::Kind::lunar) {
            diagnostics.warn("%s is a month of the lunar calendar; name a month of the year: 1-12, sep, "
                             "September or 九月",
                             month_text);
            ++errors;
            return DateWords::applied;
        }
        if (month.kind == MonthWord::Kind::none) return DateWords::ignored;
        apply_month(static_cast<std::int16_t>(month.month), draft);
    }
    if (count == 2) apply_option('y', last, draft, files, diagnostics);
    return DateWords::applied;
}

}  // namespace

RunEnd usage_end() { return {status_usage, usage_text, EndStream::error_stream}; }

ScannedWords scan_command_line(int argc, char** argv) {
    OptionScanner scanner;
    ScannedWords words;
    for (;;) {
        if (scanner.position == 1 && scanner.optind < argc) {
            const char* word = argv[scanner.optind];
            if (const char* text = long_option_text(word)) {
                words.long_option_text = text;
                return words;
            }
            if (word[0] != '-' || word[1] == '\0') {
                words.operands.push_back(word);
                ++scanner.optind;
                continue;
            }
        }
        const int option = next_option(argc, argv, option_letters, scanner);
        if (option == end_of_options) break;
        words.options.push_back({option, scanner.optarg, scanner.optopt, scanner.argument_missing});
        if (option == 'h') return words;
    }
    words.operands.insert(words.operands.end(), argv + scanner.optind, argv + argc);
    return words;
}

std::vector<std::string> named_resource_paths(const ScannedWords& words) {
    std::vector<std::string> paths;
    for (const ScannedOption& option : words.options)
        if (option.letter == 'r') paths.emplace_back(option.argument);
    return paths;
}

DraftOrEnd parse_command_line(int argc, char** argv, RunDraft draft, std::span<const ResourceText> named_files,
                              Diagnostics& diagnostics) {
    const ScannedWords words = scan_command_line(argc, argv);
    NamedFiles files(named_files);
    int errors = 0;
    for (const ScannedOption& option : words.options) {
        if (option.letter == '?') {
            warn_refused_option(option.refused, option.argument_missing, diagnostics);
            ++errors;
            continue;
        }
        const OptionResult result = apply_option(option.letter, option.argument, draft, files, diagnostics);
        if (result == OptionResult::help) return usage_end();
        if (result == OptionResult::error) ++errors;
    }
    if (words.long_option_text != nullptr) return RunEnd{0, words.long_option_text, EndStream::standard_output};
    const std::vector<const char*>& operands = words.operands;
    const DateWords applied =
        operands.empty() ? DateWords::applied : apply_date_words(operands, draft, files, diagnostics, errors);
    if (applied == DateWords::ignored) warn_about_ignored_words(operands, diagnostics);
    if (errors > 0) {
        // Someone at a terminal gets the time to read the messages before
        // the usage scrolls them away.
        RunEnd end = usage_end();
        end.pause_first = true;
        return end;
    }
    if (applied == DateWords::refused) return RunEnd{status_failure, {}, EndStream::error_stream};
    return draft;
}

}  // namespace moonleaf
