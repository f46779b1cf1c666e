#include <csignal>

#include "base/platform.h"
#include "driver/main_routine.h"

int main(int argc, char** argv) {
    // A closed standard stream gets /dev/null first, so that no file the run
    // opens takes its place. Without /dev/null there is nowhere safe to write.
    if (!moonleaf::open_closed_standard_streams()) return 1;
    // A reader that goes away early makes the writes fail, which the run then
    // reports, instead of killing the process without a word.
    std::signal(SIGPIPE, SIG_IGN);
    // Likewise a file-size limit (ulimit -f): the write fails with EFBIG and the
    // run reports "cannot write file" with status 1.
    std::signal(SIGXFSZ, SIG_IGN);
    moonleaf::Platform& platform = moonleaf::platform();
    // Every message starts with the program's name, as the command line gave it.
    moonleaf::Diagnostics diagnostics(platform.error_stream(), moonleaf::program_name(argc > 0 ? argv[0] : nullptr));
    // The one exit of the process: every end of a run, the usage and the
    // failures included, comes back here as a value.
    return moonleaf::end_run(moonleaf::run_program(argc, argv, platform, diagnostics), platform, diagnostics);
}
