// The signals that end a run (Ctrl-C, Ctrl-\, a closed terminal, kill), and
// a scope that holds them back: a new file is made and guarded within one
// (platform.cpp removes the guarded files before such a signal ends the
// run), so that none comes between the two and leaves the file behind.
#pragma once

#include <signal.h>

namespace moonleaf {

inline constexpr int ending_signals[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};

class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t ending;
        sigemptyset(&ending);
        for (const int signal_number : ending_signals) sigaddset(&ending, signal_number);
        sigprocmask(SIG_BLOCK, &ending, &before_);
    }
    ~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t before_;
};

}  // namespace moonleaf
