#include "base/platform.h"

#include "base/ending_signals.h"
#include "base/output_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>

namespace moonleaf {
namespace {

// Whether the process was started without a standard output.
bool output_was_closed = false;

// The new files not yet in their places (the output's, a cache file's), for
// the handlers of the signals that end a run (Ctrl-C, Ctrl-\\, a closed
// terminal, kill): each is removed before the process ends, so that an
// interrupted run leaves the old files and nothing beside them. A file is
// named by a directory's descriptor (AT_FDCWD for a path) and its name
// there, copied where a handler may read them; each entry is held and
// released on its own, the handler touching only those held.
struct PendingFile {
    volatile sig_atomic_t held = 0;
    int directory = AT_FDCWD;
    char name[4096] = {};
};
// More than a run ever has at once: the output and one cache file.
PendingFile pending_files[8];

extern "C" void remove_pending_and_end(int signal_number) {
    for (PendingFile& pending : pending_files) {
        if (pending.held == 0) continue;
        ::unlinkat(pending.directory, pending.name, 0);
        pending.held = 0;
    }
    // Installed with SA_RESETHAND: delivered again, the signal ends the
    // process as it would have.
    ::raise(signal_number);
}

// Guards a new file from the first signal on; a signal the caller ignores
// (nohup, a background job) stays ignored.
void guard_replacement(int directory, const std::string& name) {
    PendingFile* free = nullptr;
    for (PendingFile& pending : pending_files)
        if (pending.held == 0) free = &pending;
    if (free == nullptr || name.size() >= sizeof free->name) return;
    free->directory = directory;
    name.copy(free->name, name.size());
    free->name[name.size()] = '\0';
    // The name is whole before a handler may read it.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    free->held = 1;
    for (const int signal_number : ending_signals) {
        struct sigaction previous {};
        sigaction(signal_number, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN || previous.sa_handler == remove_pending_and_end) continue;
        struct sigaction action {};
        action.sa_handler = remove_pending_and_end;
        action.sa_flags = static_cast<int>(SA_RESETHAND);
        // One handler at a time: a second ending signal waits for the first.
        sigemptyset(&action.sa_mask);
        for (const int other : ending_signals) sigaddset(&action.sa_mask, other);
        sigaction(signal_number, &action, nullptr);
    }
}

// The new file took the old one's place or was removed: no more to guard.
void release_replacement(int directory, const std::string& name) {
    for (PendingFile& pending : pending_files)
        if (pending.held != 0 && pending.directory == directory && name == pending.name) pending.held = 0;
}

// The terminal's modes as they were before the wait and as the wait sets
// them, for the signal handlers: an ending signal puts the first back before
// the process ends, a stop puts them back for the shell, and the continue
// after it sets the wait's modes again.
termios modes_to_restore{};
termios modes_while_waiting{};
volatile sig_atomic_t restore_pending = 0;

extern "C" void restore_modes_and_end(int signal_number) {
    if (restore_pending != 0) {
        tcsetattr(STDIN_FILENO, TCSANOW, &modes_to_restore);
        // The prompt has no line end; the shell's next prompt gets a line of its own.
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, "\n", 1);
    }
    // The handler was installed with SA_RESETHAND, so the signal, delivered
    // again once the handler returns, takes its default action.
    ::raise(signal_number);
}

extern "C" void set_waiting_modes(int) {
    const int saved_errno = errno;
    if (restore_pending != 0) tcsetattr(STDIN_FILENO, TCSANOW, &modes_while_waiting);
    errno = saved_errno;
}

// Ctrl-Z: the shell gets the terminal as it was, then the process stops as
// the default action would stop it. Once it runs again the wait's modes are
// set anew, also when the stop was not carried out (a process group without
// a shell to continue it does not stop).
extern "C" void restore_modes_and_stop(int signal_number) {
    const int saved_errno = errno;
    if (restore_pending != 0) tcsetattr(STDIN_FILENO, TCSANOW, &modes_to_restore);
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction ours {};
    sigaction(signal_number, &stop, &ours);
    sigset_t this_signal;
    sigemptyset(&this_signal);
    sigaddset(&this_signal, signal_number);
    sigprocmask(SIG_UNBLOCK, &this_signal, nullptr);
    ::raise(signal_number);  // stops here until SIGCONT
    sigprocmask(SIG_BLOCK, &this_signal, nullptr);
    sigaction(signal_number, &ours, nullptr);
    errno = saved_errno;
    set_waiting_modes(0);
}

// While it lives the terminal is in the wait's modes, and the signals keep
// them right: the ending ones restore the modes first, a stop restores them
// and the continue sets the wait's modes again. Its end restores the modes
// and the signals' earlier actions.
class KeyboardModes {
public:
    explicit KeyboardModes(const termios& saved) {
        modes_to_restore = saved;
        modes_while_waiting = saved;
        restore_pending = 1;
        for (std::size_t i = 0; i < std::size(handlers); ++i) {
            struct sigaction action {};
            action.sa_handler = handlers[i].handler;
            action.sa_flags = static_cast<int>(handlers[i].flags);
            sigemptyset(&action.sa_mask);
            sigaction(handlers[i].signal, nullptr, &previous_[i]);
            // A signal the caller ignores (nohup, a background job) stays ignored.
            if (previous_[i].sa_handler != SIG_IGN) sigaction(handlers[i].signal, &action, nullptr);
        }
    }
    ~KeyboardModes() {
        restore_pending = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &modes_to_restore);
        for (std::size_t i = 0; i < std::size(handlers); ++i) sigaction(handlers[i].signal, &previous_[i], nullptr);
    }
    KeyboardModes(const KeyboardModes&) = delete;
    KeyboardModes& operator=(const KeyboardModes&) = delete;

    // Sets the modes of the wait; the stop and continue handlers see either
    // the old or the new ones, never half of each.
    bool wait_with(const termios& modes) {
        sigset_t job_control, before;
        sigemptyset(&job_control);
        sigaddset(&job_control, SIGTSTP);
        sigaddset(&job_control, SIGCONT);
        sigprocmask(SIG_BLOCK, &job_control, &before);
        modes_while_waiting = modes;
        const bool set = tcsetattr(STDIN_FILENO, TCSANOW, &modes) == 0;
        sigprocmask(SIG_SETMASK, &before, nullptr);
        return set;
    }

private:
    struct Handler {
        int signal;
        void (*handler)(int);
        unsigned flags;  // SA_RESETHAND is the sign bit of sa_flags
    };
    // The signals that end a process waiting at a terminal (Ctrl-C, Ctrl-\, a
    // closed terminal, kill) are handled once, then take their default action;
    // after a stop and a continue the interrupted read goes on.
    static constexpr Handler handlers[] = {
        {SIGINT, restore_modes_and_end, SA_RESETHAND},  {SIGQUIT, restore_modes_and_end, SA_RESETHAND},
        {SIGHUP, restore_modes_and_end, SA_RESETHAND},  {SIGTERM, restore_modes_and_end, SA_RESETHAND},
        {SIGTSTP, restore_modes_and_stop, SA_RESTART}, {SIGCONT, set_waiting_modes, SA_RESTART},
    };
    struct sigaction previous_[std::size(handlers)] {};
};

// How long the rest of a key's bytes may take after its first, in tenths of a
// second: a terminal sends an escape sequence in one burst.
constexpr cc_t rest_of_key_wait = 1;

class MachinePlatform final : public Platform {
public:
    Date local_date() override {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return date_of(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    }

    std::optional<std::string> environment(const char* name) override {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    }

    std::int64_t utc_seconds() override { return static_cast<std::int64_t>(std::time(nullptr)); }

    OpenedTextFile open_text_file(const std::string& path) override { return open_regular_file(path); }

    std::FILE* standard_output() override { return stdout; }
    int standard_output_descriptor() override { return STDOUT_FILENO; }
    bool standard_output_was_closed() override { return output_was_closed; }

    int end_by_broken_pipe() override {
        std::signal(SIGPIPE, SIG_DFL);
        sigset_t broken_pipe;
        sigemptyset(&broken_pipe);
        sigaddset(&broken_pipe, SIGPIPE);
        sigprocmask(SIG_UNBLOCK, &broken_pipe, nullptr);
        ::raise(SIGPIPE);
        return 128 + SIGPIPE;  // not reached: the signal ends the process
    }
    std::FILE* error_stream() override { return stderr; }
    bool standard_output_is_terminal() override { return isatty(STDOUT_FILENO) == 1; }

    bool can_prompt() override { return isatty(STDIN_FILENO) == 1 && isatty(STDERR_FILENO) == 1; }

    void wait_for_key() override {
        termios saved{};
        if (tcgetattr(STDIN_FILENO, &saved) != 0) return;  // not a terminal: no one to wait for
        KeyboardModes modes(saved);
        termios raw = saved;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        raw.c_cc[VMIN] = 1;  // the first byte: wait as long as it takes
        raw.c_cc[VTIME] = 0;
        if (!modes.wait_with(raw)) return;
        char bytes[64];
        ssize_t got;
        while ((got = read(STDIN_FILENO, bytes, sizeof bytes)) < 0 && errno == EINTR) {
        }
        if (got <= 0) return;
        // The rest of the key: whatever follows within the short wait, so
        // that no "[A" of an arrow key is left for the shell.
        raw.c_cc[VMIN] = 0;
        raw.c_cc[VTIME] = rest_of_key_wait;
        if (!modes.wait_with(raw)) return;
        while (read(STDIN_FILENO, bytes, sizeof bytes) > 0) {
        }
    }
};

MachinePlatform machine;
Platform* current = &machine;

}  // namespace

RawWrite Platform::write_raw(int descriptor, std::string_view bytes) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) return {0, errno};
    return {static_cast<std::size_t>(written), 0};
}

OpenedOutput Platform::open_output_file(const std::string& path) {
    // Guarded the moment it is made, the ending signals held between the
    // two: a signal while the run goes on to open the output leaves nothing.
    std::string guarded;
    OpenedOutput opened = open_output_path(path, [&guarded](const std::string& made) {
        guard_replacement(AT_FDCWD, made);
        guarded = made;
    });
    // Made, then removed again when it could not be set up.
    if (!guarded.empty() && opened.replacement.empty()) release_replacement(AT_FDCWD, guarded);
    // The /dev/null put on a standard output the process was started
    // without would swallow the document.
    if (opened.duplicate_of == STDOUT_FILENO && standard_output_was_closed()) {
        ::close(opened.descriptor);
        return {-1, EBADF, {}, {}};
    }
    return opened;
}

int Platform::utc_offset_seconds(std::int64_t utc) {
    const std::time_t at = static_cast<std::time_t>(utc);
    std::tm local{};
    if (localtime_r(&at, &local) == nullptr) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

bool Platform::close_output_file(int descriptor) { return close_output_descriptor(descriptor); }

bool Platform::commit_output_file(const std::string& replacement, const std::string& target) {
    const bool renamed = ::rename(replacement.c_str(), target.c_str()) == 0;
    if (renamed) release_replacement(AT_FDCWD, replacement);
    return renamed;
}

void Platform::discard_output_file(const std::string& replacement) {
    ::unlink(replacement.c_str());
    release_replacement(AT_FDCWD, replacement);
}

std::optional<FileIdentity> Platform::file_identity(const std::string& path) { return identity_of(path); }

OwnDirectory Platform::open_own_directory(const std::string& existing, const std::string& path, bool create) {
    return moonleaf::open_own_directory(existing, path, create);
}

std::optional<std::string> Platform::read_own_file(int directory, const std::string& name, std::size_t largest) {
    return moonleaf::read_own_file(directory, name, largest);
}

bool Platform::replace_file(int directory, const std::string& name, std::string_view bytes) {
    // As a document to -o is written: a new file beside the old one, renamed
    // over it once whole, so that runs writing the same file at
    // once each leave a whole one, and a failed or interrupted run none. The
    // rename replaces the name itself: a link or a FIFO found there is
    // replaced, never what it leads to.
    NewOwnFile made;
    {
        const EndingSignalsHeld held;
        made = create_own_file(directory, name);
        if (made.descriptor < 0) return false;
        guard_replacement(directory, made.name);
    }
    OutputWriter out(made.descriptor, *this);
    out.literal(bytes);
    // The first failure is the one errno tells.
    int error = out.flush() ? 0 : out.error();
    // Not flushed to disc before the rename, as a document is: a cache file
    // that a crash leaves short or empty fails its own checks on the next
    // run and is made again, and the flush would cost a first run more than
    // everything else it does.
    if (::close(made.descriptor) != 0 && error == 0) error = errno;
    if (error == 0 && ::renameat(directory, made.name.c_str(), directory, name.c_str()) != 0) error = errno;
    if (error != 0) ::unlinkat(directory, made.name.c_str(), 0);
    release_replacement(directory, made.name);
    errno = error;
    return error == 0;
}

Platform& platform() { return *current; }

Platform* install_platform(Platform* replacement) {
    Platform* previous = current;
    current = replacement != nullptr ? replacement : &machine;
    return previous;
}

bool open_closed_standard_streams() {
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        if (descriptor == STDOUT_FILENO) output_was_closed = true;
        // The lowest free descriptor is this one, as those below it are open.
        const int opened = ::open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened < 0) return false;
        if (opened != descriptor) {
            const bool moved = ::dup2(opened, descriptor) == descriptor;
            ::close(opened);
            if (!moved) return false;
        }
    }
    return true;
}

}  // namespace moonleaf
