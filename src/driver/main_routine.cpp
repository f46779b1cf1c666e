#include "driver/main_routine.h"

#include <cstdio>
#include <memory>
#include <string>

#include "base/output_writer.h"
#include "base/platform.h"
#include "base/run_settings.h"
#include "calendar/month_names.h"
#include "devices/device_for_mode.h"
#include "driver/icalendar_output.h"
#include "driver/options.h"
#include "driver/startup.h"
#include "layouts/ba_zi_page.h"
#include "layouts/desk_calendar.h"
#include "layouts/month_page.h"
#include "driver/note_rules.h"
#include "layouts/year_page.h"
#include "text/ba_zi_table.h"
#include "text/text_month.h"

namespace moonleaf {
namespace {

// "March 1993", "The Year 1993", or "1993" for a year of month pages.
std::string calendar_subject() {
    std::string subject;
    if (settings.month != 0) subject = std::string(month_names[static_cast<std::size_t>(settings.month)]) + " ";
    return subject + std::to_string(settings.year);
}

DocumentInfo document_info(const DayNotes& notes) {
    // The year page shows no note texts.
    return {calendar_subject(), settings.month != year_page_month && notes.any_text_beyond_ascii()};
}

void draw_pages(DrawingDevice& device, const DayNotes& notes) {
    if (settings.month == year_page_month) {
        draw_year_page(device, notes, settings.year);
    } else if (settings.desk != DeskMode::none) {
        draw_desk_calendar(device, notes, settings.year, settings.month);
    } else if (settings.month != 0) {
        print_month_page(device, notes, settings.year, settings.month);
    } else {
        for (std::int16_t month = 1; month <= 12; ++month) print_month_page(device, notes, settings.year, month);
    }
}

void print_text_months(OutputWriter& out) {
    if (settings.month != 0) {
        print_text_month(out, settings.year, settings.month);
    } else {
        for (std::int16_t month = 1; month <= 12; ++month) print_text_month(out, settings.year, month);
    }
}

// Everything the run prints, into out. With Ba Zi the hour pillars follow the
// calendar: as the last page of a page document, or as a table after the text.
void write_document(OutputWriter& out, const DayNotes& notes) {
    if (settings.output_mode == OutputMode::icalendar) {
        write_icalendar_output(out, calendar_subject(), notes);
    } else if (is_page_mode(settings.output_mode)) {
        const PageSetup page = page_setup_of(settings);
        const std::unique_ptr<DrawingDevice> device = make_drawing_device(settings.output_mode, page, out);
        device->begin_document(document_info(notes));
        draw_pages(*device, notes);
        if (settings.bazi) draw_ba_zi_page(*device, page.landscape ? Orientation::landscape : Orientation::portrait);
        device->end_document();
    } else {
        print_text_months(out);
        if (settings.bazi) print_ba_zi_table(out);
    }
}

// A run whose output could not be written has failed, whatever it printed.
int close_output(OutputWriter& out) {
    bool failed = !out.flush();
    if (settings.output_path) failed = !platform().close_output_file(settings.output_file) || failed;
    if (!failed) return 0;
    if (settings.output_path) {
        std::fprintf(platform().error_stream(), "cannot write file %s\n", settings.output_path->c_str());
    } else {
        std::fputs("cannot write standard output\n", platform().error_stream());
    }
    return 1;
}

}  // namespace

int run_main(int argc, char** argv) {
    if (argc <= 1) print_usage();
    load_startup_defaults();
    parse_command_line(argc, argv);
    return write_calendar();
}

int write_calendar() {
    OutputWriter out(settings.output_path ? settings.output_file : platform().standard_output_descriptor());
    write_document(out, settled_day_notes());
    return close_output(out);
}

}  // namespace moonleaf
