#include "driver/options.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "base/decimal.h"
#include "base/platform.h"
#include "base/run_settings.h"
#include "driver/resource_file.h"
#include "driver/startup.h"

namespace moonleaf {

int next_option(int argc, char** argv, const char* letters, OptionScanner& s) {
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
        if (s.opterr) std::fprintf(platform().error_stream(), "%s%s%c\n", argv[0], ": illegal option -- ", ch);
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
            if (s.opterr)
                std::fprintf(platform().error_stream(), "%s%s%c\n", argv[0], ": option requires an argument -- ", ch);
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

struct ModeOption {
    char letter;
    OutputMode mode;
};

constexpr ModeOption mode_options[] = {
    {'a', OutputMode::ascii}, {'g', OutputMode::gb},         {'z', OutputMode::hz},
    {'b', OutputMode::big5},  {'p', OutputMode::postscript}, {'l', OutputMode::pcl},
    {'i', OutputMode::icalendar},
    {'u', OutputMode::utf8_simplified},
    {'t', OutputMode::utf8_traditional},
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
    return {read.value.value_or(0), !read.whole ? "is not a number" : !read.fits ? "does not fit 16 bits" : nullptr};
}

// The number of -m or -d, warned about at once. The year's warning waits for
// its clamp (see finish_settings).
std::int16_t option_number(int option, const char* text, const char* program) {
    const OptionNumber number = read_option_number(text);
    if (number.problem != nullptr)
        std::fprintf(platform().error_stream(), "%s: -%c \"%s\" %s; taking %d\n", program, option, text,
                     number.problem, number.value);
    return number.value;
}

// Applies one option; returns false when it counts as an error. A -y whose
// text was faulty is kept in misread_year, and a sound one clears it: only
// the last -y counts.
bool apply_option(int option, const char* argument, const char* program, std::optional<MisreadYear>& misread_year) {
    for (const ModeOption& m : mode_options) {
        if (option == m.letter) {
            settings.output_mode = m.mode;
            return true;
        }
    }
    switch (option) {
        case 'y': {
            const OptionNumber year = read_option_number(argument);
            settings.year = year.value;
            misread_year.reset();
            if (year.problem != nullptr) misread_year = MisreadYear{argument, year.problem, year.value};
            return true;
        }
        case 'm':
            settings.month = option_number(option, argument, program);
            return true;
        case 'd': {
            const std::int16_t desk = option_number(option, argument, program);
            // Only the four kinds of desk calendar exist; any other number is refused here.
            const std::optional<DeskMode> mode = desk_mode_of_option(desk);
            if (!mode) {
                std::fprintf(platform().error_stream(), "%s: illegal desk mode -- %d\n", program, desk);
                return false;
            }
            settings.desk = *mode;
            return true;
        }
        case '8':
            settings.bazi = 1;
            return true;
        case 'o':
            settings.output_path = argument;
            return true;
        case 'r':
            warn_unread_resource_file(argument, read_resource_file(argument));
            return true;
        case 'h':
            print_usage();
        default:
            return false;
    }
}

constexpr const char* usage_text =
    "MOONLEAF - Chinese Calendar Producer, Version " MOONLEAF_VERSION "\n"
    "\n"
    "Usage: MOONLEAF [options]\n"
    "Options:\n\t-h      - get help\n"
    "\t-m nn   - print the month [current month]\n"
    "\t-y nnnn - print the year [current year]\n"
    "\t-a      - generate ASCII code [YES]\n"
    "\t-b      - generate BIG-5 code [NO]\n"
    "\t-g      - generate Guo Biao code [NO]\n"
    "\t-z      - generate Hanzi code [NO]\n"
    "\t-u      - generate UTF-8, simplified characters [NO]\n"
    "\t-t      - generate UTF-8, traditional characters [NO]\n"
    "\t-p      - generate Postscript code [NO]\n"
    "\t-l      - generate HP LaserJet PCL code [NO]\n"
    "\t-i      - generate iCalendar events [NO]\n"
    "\t-d nn   - generate Desk calendar [0]\n"
    "\t          0=one page per week,123=two pages per week\n"
    "\t          1-odd pages,2-even pages,3-all pages\n"
    "\t-8      - generate Ba Zi (8 Characters) [NO]\n"
    "\t-r file - read this resource file [NO]\n"
    "\t-o file - specify the output file [stdout]\n\n";

// Ends a run that wrote to standard output: status 0, or 1 when the text
// could not be written.
[[noreturn]] void end_after_standard_output() {
    std::FILE* out = platform().standard_output();
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
        std::fputs("cannot write standard output\n", platform().error_stream());
        end_process(1);
    }
    end_process(0);
}

// The two words that a script or a package tool asks every program: the usage
// and the version, on standard output, as a successful run.
struct LongOption {
    const char* word;
    void (*write)(std::FILE* out);
};

constexpr LongOption long_options[] = {
    {"--help", [](std::FILE* out) { std::fputs(usage_text, out); }},
    {"--version", [](std::FILE* out) { std::fputs("moonleaf " MOONLEAF_VERSION "\n", out); }},
};

// A word that is one of the long options is answered and ends the run; any
// other word is left to the letter scanner.
void answer_long_option(const char* word) {
    for (const LongOption& option : long_options) {
        if (std::strcmp(word, option.word) == 0) {
            option.write(platform().standard_output());
            end_after_standard_output();
        }
    }
}

// The scan ends at the first word that is not an option (or after "--"); the
// words from there on change nothing, which a user who typed "moonleaf 5 2027"
// should be told.
void warn_about_ignored_words(int argc, char** argv, int first_ignored) {
    if (first_ignored >= argc) return;
    std::FILE* err = platform().error_stream();
    std::fprintf(err, "%s: ignoring the words after the options:", argv[0]);
    for (int i = first_ignored; i < argc; ++i) std::fprintf(err, " %s", argv[i]);
    std::fputs("\n", err);
}

}  // namespace

void print_usage() {
    std::fputs(usage_text, platform().error_stream());
    end_process(255);
}

void parse_command_line(int argc, char** argv) {
    OptionScanner scanner;
    int errors = 0;
    std::optional<MisreadYear> misread_year;
    for (;;) {
        if (scanner.position == 1 && scanner.optind < argc) answer_long_option(argv[scanner.optind]);
        const int option = next_option(argc, argv, option_letters, scanner);
        if (option == end_of_options) break;
        if (!apply_option(option, scanner.optarg, argv[0], misread_year)) ++errors;
    }
    warn_about_ignored_words(argc, argv, scanner.optind);
    if (errors > 0) {
        // Someone at a terminal gets the time to read the messages before the
        // usage scrolls them away; a script or a pipe gets the usage at once.
        if (platform().can_prompt()) {
            std::FILE* err = platform().error_stream();
            std::fputs("\n\nPress any key to continue ...", err);
            std::fflush(err);
            platform().wait_for_key();
            std::fputs("\n", err);
        }
        print_usage();
    }
    finish_settings(argv[0], misread_year);
}

}  // namespace moonleaf
