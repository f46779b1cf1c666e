#pragma once

namespace moonleaf {

// One whole run over the command-line words; returns the exit status.
int run_main(int argc, char** argv);

}  // namespace moonleaf
