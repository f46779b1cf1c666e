#include "driver/options.h"

#include <cstdio>
#include <cstring>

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
};

// Applies one option; returns false when it counts as an error.
bool apply_option(int option, const char* argument, const char* program) {
    for (const ModeOption& m : mode_options) {
        if (option == m.letter) {
            settings.output_mode = m.mode;
            return true;
        }
    }
    switch (option) {
        case 'y':
            settings.year = decimal_or_zero(argument);
            return true;
        case 'm':
            settings.month = decimal_or_zero(argument);
            return true;
        case 'd': {
            const std::int16_t desk = decimal_or_zero(argument);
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
            if (read_resource_file(argument) != 0)
                std::fprintf(platform().error_stream(), "Warn: resource file %s not found\n", argument);
            return true;
        case 'h':
            print_usage();
        default:
            return false;
    }
}

constexpr const char* usage_text =
    "MOONLEAF - Chinese Calendar Producer, Version 1.1\n"
    "\n"
    "Usage: MOONLEAF [options]\n"
    "Options:\n\t-h      - get help\n"
    "\t-m nn   - print the month [current month]\n"
    "\t-y nnnn - print the year [current year]\n"
    "\t-a      - generate ASCII code [YES]\n"
    "\t-b      - generate BIG-5 code [NO]\n"
    "\t-g      - generate Guo Biao code [NO]\n"
    "\t-z      - generate Hanzi code [NO]\n"
    "\t-p      - generate Postscript code [NO]\n"
    "\t-l      - generate HP LaserJet PCL code [NO]\n"
    "\t-d nn   - generate Desk calendar [0]\n"
    "\t          0=one page per week,123=two pages per week\n"
    "\t          1-odd pages,2-even pages,3-all pages\n"
    "\t-8      - generate Ba Zi (8 Characters) [NO]\n"
    "\t-r file - read this resource file [NO]\n"
    "\t-o file - specify the output file [stdout]\n\n";

}  // namespace

void print_usage() {
    std::fputs(usage_text, platform().error_stream());
    end_process(255);
}

void parse_command_line(int argc, char** argv) {
    OptionScanner scanner;
    int errors = 0;
    for (int option; (option = next_option(argc, argv, option_letters, scanner)) != end_of_options;) {
        if (!apply_option(option, scanner.optarg, argv[0])) ++errors;
    }
    if (errors > 0) {
        std::FILE* err = platform().error_stream();
        std::fputs("\n\nPress any key to continue ...", err);
        std::fflush(err);
        platform().wait_for_key();
        std::fputs("\n", err);
        print_usage();
    }
    finish_settings();
}

}  // namespace moonleaf
