#include "driver/main_routine.h"

#include <cstdio>
#include <string>

#include "base/output_writer.h"
#include "base/platform.h"
#include "base/run_settings.h"
#include "calendar/month_names.h"
#include "devices/drawing_device.h"
#include "devices/pcl_device.h"
#include "driver/icalendar_output.h"
#include "driver/options.h"
#include "driver/print_month.h"
#include "driver/startup.h"
#include "layouts/ba_zi_page.h"
#include "layouts/desk_calendar.h"
#include "layouts/note_text.h"
#include "layouts/year_page.h"
#include "text/ba_zi_table.h"

namespace moonleaf {
namespace {

// "March 1993", "The Year 1993", or "1993" for a year of month pages.
std::string calendar_subject() {
    std::string subject;
    if (settings.month != 0) subject = std::string(month_names[static_cast<std::size_t>(settings.month)]) + " ";
    return subject + std::to_string(settings.year);
}

void produce_calendar(OutputWriter& out) {
    if (settings.month == year_page_month) {
        draw_year_page(settings.year);
    } else if (settings.desk != DeskMode::none) {
        draw_desk_calendar(settings.year, settings.month);
    } else if (settings.month != 0) {
        print_month(out, settings.year, settings.month);
    } else {
        for (std::int16_t month = 1; month <= 12; ++month) print_month(out, settings.year, month);
    }
}

// A run whose output could not be written has failed, whatever it printed.
int close_output(OutputWriter& writer) {
    std::FILE* out = settings.output_stream;
    bool failed = !writer.flush();
    failed = std::fflush(out) != 0 || std::ferror(out) != 0 || failed;
    if (settings.output_path) failed = std::fclose(out) != 0 || failed;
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
    if (settings.output_mode == OutputMode::icalendar) {
        // The stream's own buffer goes first; the writer takes its descriptor.
        std::fflush(settings.output_stream);
        OutputWriter writer(fileno(settings.output_stream));
        write_icalendar_output(writer, calendar_subject());
        return close_output(writer);
    }
    if (settings.output_mode == OutputMode::pcl) install_pcl_device();

    const bool pages = is_page_mode(settings.output_mode);
    document_subject = calendar_subject();
    // The year page shows no note texts.
    document_latin1_text = settings.month != year_page_month && notes_beyond_ascii();
    // The text goes through the writer, the pages (for now) through the
    // stream, which is flushed before the writer adds to what it wrote.
    std::fflush(settings.output_stream);
    OutputWriter out(fileno(settings.output_stream));
    if (pages) device.begin_document();
    produce_calendar(out);
    // The hour pillars: a page of the document, or a table after the text calendar.
    if (settings.bazi) {
        if (pages) {
            draw_ba_zi_page();
        } else {
            print_ba_zi_table(out);
        }
    }
    if (pages) device.end_document();
    return close_output(out);
}

}  // namespace moonleaf
