#include "driver/startup.h"

#include <algorithm>
#include <cstdio>

#include "base/platform.h"
#include "base/run_settings.h"
#include "calendar/lunar_year_record.h"
#include "driver/icalendar_output.h"
#include "driver/note_rules.h"
#include "driver/resource_file.h"
#include "driver/today_mark.h"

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

int load_startup_defaults() {
    const Date today = platform().local_date();
    settings.year = static_cast<std::int16_t>(year_of(today));
    settings.month = static_cast<std::int16_t>(month_of(today));
    for (const std::string& candidate : resource_search_candidates(platform().environment("PATH"))) {
        // Whatever is not a readable regular file is passed over.
        if (read_resource_file(candidate).problem == OpenProblem::none) return 0;
    }
    return 1;
}

namespace {

constexpr std::int16_t first_year = first_whole_gregorian_year;
constexpr std::int16_t last_year = last_whole_gregorian_year;

}  // namespace

void finish_settings(const char* program, const std::optional<MisreadYear>& misread_year) {
    if (settings.month > 12 && is_page_mode(settings.output_mode)) {
        settings.month = year_page_month;
    } else if (settings.month < 0 || settings.month > 12) {
        settings.month = 0;
    }
    // Desk calendars exist only as pages.
    if (settings.desk != DeskMode::none && settings.output_mode != OutputMode::pcl)
        settings.output_mode = OutputMode::postscript;
    // The year is clamped as it always was; one warning says so, naming the
    // -y text the year was read from when that text was faulty.
    const std::int16_t asked = settings.year;
    settings.year = std::clamp(asked, first_year, last_year);
    const bool clamped = settings.year != asked;
    std::FILE* err = platform().error_stream();
    if (misread_year && misread_year->year == asked) {
        std::fprintf(err, "%s: -y \"%s\" %s; %s %d\n", program, misread_year->text.c_str(), misread_year->problem,
                     clamped ? "printing" : "taking", settings.year);
    } else if (clamped) {
        std::fprintf(err, "%s: year %d is %s %d; printing %d\n", program, asked, asked < first_year ? "before" : "past",
                     settings.year, settings.year);
    }
    if (settings.output_mode == OutputMode::icalendar) icalendar_stamp();  // before -o truncates a file
    if (settings.output_path) {
        settings.output_file = platform().create_output_file(*settings.output_path);
        if (settings.output_file < 0) {
            std::fprintf(platform().error_stream(), "cannot create file %s\n", settings.output_path->c_str());
            end_process(1);
        }
    }
    settings.today_mark = today_mark(settings);
    settle_day_notes(settings.year);
}

}  // namespace moonleaf
