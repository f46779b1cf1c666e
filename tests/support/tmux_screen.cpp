/*
 * Starts a detached tmux server on a socket of its own and polls the pane until a marker line
 * shows that the command has ended. Each later question is a separate tmux client run against that
 * same socket, so the session has to outlive the command. The destructor ends the server.
 */
#include "support/tmux_screen.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace moonleaf::testing {
namespace {

constexpr const char* end_marker = "__moonleaf_test_end__";

}  // namespace

bool tmux_available() { return std::string(MOONLEAF_TMUX).size() > 0; }

TmuxScreen::TmuxScreen(const std::string& command, int lines) : socket_((dir_.path() / "socket").string()) {
    if (!tmux_available()) return;
    std::vector<std::string> launch = {"/usr/bin/env", "-i", "PATH=/usr/bin:/bin", "TZ=UTC"};
    // Keep the sanitizers' settings of the test run, if any.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) launch.push_back(std::string(name) + "=" + value);
    }
    // The marker is echoed whatever the command's status. The sleep keeps the shell, and with it
    // the pane, alive for 120 seconds of queries.
    launch.insert(launch.end(), {MOONLEAF_TMUX, "-S", socket_, "-f", "/dev/null", "new-session", "-d", "-x", "100",
                                 "-y", std::to_string(lines), command + "; echo " + end_marker + "; sleep 120"});
    if (run_command(launch).status != 0) return;
    // The pane's output reaches the screen after the command ends; wait for the marker.
    for (int attempt = 0; attempt < 1000 && !ready_; ++attempt) {
        ready_ = text().find(end_marker) != std::string::npos;
        // 1000 tries with 20 ms pauses wait at least 20 seconds; after that ready_ stays false.
        if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TmuxScreen::~TmuxScreen() {
    // Runs before dir_ is destroyed, while the socket's path still exists.
    if (tmux_available()) tmux({"kill-server"});
}

RunResult TmuxScreen::tmux(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {MOONLEAF_TMUX, "-S", socket_});
    return run_command(arguments);
}

std::string TmuxScreen::text(bool with_attributes) {
    std::vector<std::string> arguments = {"capture-pane", "-p"};
    if (with_attributes) arguments.push_back("-e");
    return tmux(arguments).out;
}

ScreenPosition TmuxScreen::find(const std::string& text) {
    if (!in_copy_mode_) {
        tmux({"copy-mode"});
        in_copy_mode_ = true;
    }
    // An earlier search leaves the cursor at its match, so each one first returns to the top.
    tmux({"send-keys", "-X", "history-top"});
    tmux({"send-keys", "-X", "start-of-line"});
    tmux({"send-keys", "-X", "search-forward-text", text});
    const std::string place = tmux({"display-message", "-p", "#{copy_cursor_x} #{copy_cursor_y}"}).out;
    ScreenPosition position;
    std::sscanf(place.c_str(), "%d %d", &position.column, &position.line);
    return position;
}

}  // namespace moonleaf::testing
