// A real pseudo-terminal for the end-to-end tests: a private tmux server runs
// one command in a pane of a fixed size, and the test reads the screen back,
// with its attributes, and where tmux placed a text on it.
#pragma once

#include <string>

#include "support/run_program.h"

namespace moonleaf::testing {

struct ScreenPosition {
    int column = -1;
    int line = -1;
};

class TmuxScreen {
public:
    // Runs the shell command in a new pane of 100 x lines cells and waits until
    // it has finished and its output is on the screen. The pane's environment
    // holds only PATH, TZ=UTC and TERM (tmux's own), so that NO_COLOR or a
    // locale of the test run change nothing.
    explicit TmuxScreen(const std::string& command, int lines = 50);
    ~TmuxScreen();
    TmuxScreen(const TmuxScreen&) = delete;
    TmuxScreen& operator=(const TmuxScreen&) = delete;

    bool ready() const { return ready_; }
    // The screen as text, one line per screen line; with attributes, the
    // escape codes tmux writes for them are kept.
    std::string text(bool with_attributes = false);
    // Where tmux's copy mode finds the text, searching from the top: the
    // screen column just past the match and its line.
    ScreenPosition find(const std::string& text);

private:
    RunResult tmux(std::vector<std::string> arguments);

    TempDir dir_;
    std::string socket_;
    bool ready_ = false;
    bool in_copy_mode_ = false;
};

// True when tmux can be run here.
bool tmux_available();

}  // namespace moonleaf::testing
