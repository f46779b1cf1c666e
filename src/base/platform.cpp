#include "base/platform.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <iterator>

namespace moonleaf {
namespace {

// The terminal's modes while a key is awaited, for the signal handler that
// puts them back before the signal ends the process.
termios modes_to_restore{};
volatile sig_atomic_t restore_pending = 0;

// The signals that end a process waiting at a terminal: Ctrl-C, Ctrl-\, a
// closed terminal, kill.
constexpr int ending_signals[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};

extern "C" void restore_modes_and_end(int signal_number) {
    if (restore_pending != 0) tcsetattr(STDIN_FILENO, TCSANOW, &modes_to_restore);
    // The handler was installed with SA_RESETHAND, so the signal, delivered
    // again once the handler returns, takes its default action.
    ::raise(signal_number);
}

// While it lives the terminal is in non-canonical mode without echo, and the
// ending signals restore its modes first; its end restores the modes and the
// signals' earlier actions.
class KeyboardModes {
public:
    explicit KeyboardModes(const termios& saved) {
        modes_to_restore = saved;
        restore_pending = 1;
        struct sigaction restore {};
        restore.sa_handler = restore_modes_and_end;
        restore.sa_flags = SA_RESETHAND;
        sigemptyset(&restore.sa_mask);
        for (std::size_t i = 0; i < std::size(ending_signals); ++i) {
            sigaction(ending_signals[i], nullptr, &previous_[i]);
            // A signal the caller ignores (nohup, a background job) stays ignored.
            if (previous_[i].sa_handler != SIG_IGN) sigaction(ending_signals[i], &restore, nullptr);
        }
    }
    ~KeyboardModes() {
        tcsetattr(STDIN_FILENO, TCSANOW, &modes_to_restore);
        restore_pending = 0;
        for (std::size_t i = 0; i < std::size(ending_signals); ++i) sigaction(ending_signals[i], &previous_[i], nullptr);
    }
    KeyboardModes(const KeyboardModes&) = delete;
    KeyboardModes& operator=(const KeyboardModes&) = delete;

private:
    struct sigaction previous_[std::size(ending_signals)] {};
};

// How long the rest of a key's bytes may take after its first, in tenths of a
// second: a terminal sends an escape sequence in one burst.
constexpr cc_t rest_of_key_wait = 1;

class MachinePlatform final : public Platform {
public:
    YearMonth local_year_month() override {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    }

    std::optional<std::string> environment(const char* name) override {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    }

    std::int64_t utc_seconds() override { return static_cast<std::int64_t>(std::time(nullptr)); }

    OpenedTextFile open_text_file(const std::string& path) override { return open_regular_file(path); }

    int create_output_file(const std::string& path) override {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    }

    bool close_output_file(int descriptor) override { return ::close(descriptor) == 0; }

    std::FILE* standard_output() override { return stdout; }
    int standard_output_descriptor() override { return STDOUT_FILENO; }
    std::FILE* error_stream() override { return stderr; }
    bool standard_output_is_terminal() override { return isatty(STDOUT_FILENO) == 1; }

    bool can_prompt() override { return isatty(STDIN_FILENO) == 1 && isatty(STDERR_FILENO) == 1; }

    void wait_for_key() override {
        termios saved{};
        if (tcgetattr(STDIN_FILENO, &saved) != 0) return;  // not a terminal: no one to wait for
        const KeyboardModes modes(saved);
        termios raw = saved;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        raw.c_cc[VMIN] = 1;  // the first byte: wait as long as it takes
        raw.c_cc[VTIME] = 0;
        if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
        char bytes[64];
        ssize_t got;
        while ((got = read(STDIN_FILENO, bytes, sizeof bytes)) < 0 && errno == EINTR) {
        }
        if (got <= 0) return;
        // The rest of the key: whatever follows within the short wait, so
        // that no "[A" of an arrow key is left for the shell.
        raw.c_cc[VMIN] = 0;
        raw.c_cc[VTIME] = rest_of_key_wait;
        if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
        while (read(STDIN_FILENO, bytes, sizeof bytes) > 0) {
        }
    }

    [[noreturn]] void exit_process(int status) override { std::exit(status); }
};

MachinePlatform machine;
Platform* current = &machine;

}  // namespace

RawWrite Platform::write_raw(int descriptor, std::string_view bytes) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) return {0, errno};
    return {static_cast<std::size_t>(written), 0};
}

Platform& platform() { return *current; }

Platform* install_platform(Platform* replacement) {
    Platform* previous = current;
    current = replacement != nullptr ? replacement : &machine;
    return previous;
}

void end_process(int status) {
    current->exit_process(status);
    std::_Exit(status);  // an installed platform must not return; make sure of it
}

}  // namespace moonleaf
