#include <csignal>

#include "base/platform.h"
#include "driver/main_routine.h"

int main(int argc, char** argv) {
    // A closed standard stream gets /dev/null first, so that no file the run
    // opens takes its place. Without /dev/null there is nowhere safe to write.
    if (!moonleaf::open_closed_standard_streams()) return 1;
    // A reader that goes away early makes the writes fail with EPIPE rather
    // than end the process at once: the run stops writing and ends silently
    // by SIGPIPE (end_run), as a filter does, but a warning written to an
    // error stream whose reader went away does not end a run in the middle
    // of an output file, whose new file would be left behind.
    std::signal(SIGPIPE, SIG_IGN);
    // A file-size limit (ulimit -f): the write fails with EFBIG and the run
    // reports "cannot write file" with status 1, the old file as it was.
    std::signal(SIGXFSZ, SIG_IGN);
    moonleaf::Platform& platform = moonleaf::platform();
    // Every message starts with the program's name, as the command line gave it.
    moonleaf::Diagnostics diagnostics(platform.error_stream(), moonleaf::program_name(argc > 0 ? argv[0] : nullptr));
    // The one exit of the process: every end of a run, the usage and the
    // failures included, comes back here as a value.
    return moonleaf::end_run(moonleaf::run_program(argc, argv, platform, diagnostics), platform, diagnostics);
}
