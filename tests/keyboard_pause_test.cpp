// The pause after option errors, run end to end on a real pseudo-terminal: it
// happens only when standard input and the error stream are both terminals,
// it reads one whole key, and the terminal gets its modes back however the
// wait ends, a signal included, and for the shell while the job is stopped.
// A pipe and /dev/null must never make it wait.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace moonleaf {
namespace {

using Clock = std::chrono::steady_clock;
// Long enough for the sanitizer build on a busy machine; a run that is still
// waiting after it is waiting for good.
constexpr auto patience = std::chrono::seconds(30);

constexpr const char* prompt = "Press any key to continue ...";

enum class Input { terminal, open_pipe, dev_null };
enum class Errors { terminal, file };
// Whether a stand-in for an interactive shell leads the terminal's session and
// runs moonleaf as a job in a process group of its own, which Ctrl-Z can stop
// and "fg" continue; without one, moonleaf leads the session itself.
enum class Shell { none, job_control };

// What the stand-in shell does with its job: at each stop it takes the
// terminal back, reports the modes the job left on it and puts its own
// modes there, as a line-editing shell does; on a byte from the test it gives
// the terminal to the job again and continues it, as "fg" does, leaving its
// own modes. It ends as the job ends.
[[noreturn]] void run_as_shell(pid_t job, int terminal, int stops, int resumes) {
    termios own{};
    tcgetattr(terminal, &own);
    for (;;) {
        int status = 0;
        if (waitpid(job, &status, WUNTRACED) != job) _exit(126);
        if (WIFSTOPPED(status)) {
            tcsetpgrp(terminal, getpgrp());
            termios left{};
            tcgetattr(terminal, &left);
            if (write(stops, &left, sizeof left) != static_cast<ssize_t>(sizeof left)) _exit(126);
            tcsetattr(terminal, TCSANOW, &own);
            char go = 0;
            if (read(resumes, &go, 1) != 1) _exit(126);
            tcsetpgrp(terminal, job);
            kill(-job, SIGCONT);
            continue;
        }
        if (WIFSIGNALED(status)) {
            std::signal(WTERMSIG(status), SIG_DFL);
            kill(getpid(), WTERMSIG(status));
        }
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 126);
    }
}

// The built moonleaf with -x on a fresh pseudo-terminal that is its
// controlling terminal; standard input and the error stream as chosen.
class PausedRun {
public:
    PausedRun(Input input, Errors errors, Shell shell = Shell::none) {
        termios modes{};
        winsize size{24, 80, 0, 0};
        // A machine busy with other suites may run short of terminals for a
        // moment: try again before giving up, and say why.
        for (int attempt = 0; openpty(&master_, &slave_, nullptr, nullptr, &size) != 0; ++attempt) {
            if (attempt == 50) throw std::runtime_error(std::string("openpty failed: ") + std::strerror(errno));
            usleep(20000);
        }
        tcgetattr(slave_, &modes);
        modes.c_lflag |= ICANON | ECHO | ISIG;
        tcsetattr(slave_, TCSANOW, &modes);
        int pipe_ends[2], stops[2], resumes[2];
        if (pipe(pipe_ends) != 0 || pipe(stops) != 0 || pipe(resumes) != 0)
            throw std::runtime_error(std::string("pipe failed: ") + std::strerror(errno));
        // The modes before the program starts: read later, they could already
        // be the wait's.
        tcgetattr(slave_, &modes_at_start_);
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));
        if (pid_ == 0) {
            setsid();
            ioctl(slave_, TIOCSCTTY, 0);
            const int in = input == Input::terminal  ? slave_
                           : input == Input::dev_null ? open("/dev/null", O_RDONLY)
                                                      : pipe_ends[0];
            const int err = errors == Errors::terminal ? slave_ : open("/dev/null", O_WRONLY);
            dup2(in, 0);
            dup2(open("/dev/null", O_WRONLY), 1);
            dup2(err, 2);
            for (int fd = 3; fd < 64; ++fd) {
                if (fd != slave_ && fd != stops[1] && fd != resumes[0]) close(fd);
            }
            for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) std::signal(number, SIG_DFL);
            if (shell == Shell::job_control) {
                std::signal(SIGTTOU, SIG_IGN);  // a shell may set the foreground from the background
                const pid_t job = fork();
                if (job > 0) run_as_shell(job, slave_, stops[1], resumes[0]);
                setpgid(0, 0);
                tcsetpgrp(slave_, getpid());
                std::signal(SIGTTOU, SIG_DFL);
            }
            close(slave_);
            close(stops[1]);
            close(resumes[0]);
            // No moonleaf.ini anywhere; the sanitizers' settings kept.
            std::vector<std::string> environment{"LANG=C", "TZ=UTC", "PATH=/nonexistent"};
            for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
                if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
            }
            std::vector<char*> env;
            for (std::string& e : environment) env.push_back(e.data());
            env.push_back(nullptr);
            char name[] = "moonleaf";
            char option[] = "-x";
            char* argv[] = {name, option, nullptr};
            if (chdir("/") == 0) execve(MOONLEAF_BINARY, argv, env.data());
            _exit(127);
        }
        close(pipe_ends[0]);
        close(stops[1]);
        close(resumes[0]);
        pipe_writer_ = pipe_ends[1];  // held open: a reader of the pipe would wait for good
        stops_ = stops[0];
        resumes_ = resumes[1];
    }
    ~PausedRun() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(pipe_writer_);
        close(stops_);
        close(resumes_);
        close(master_);
        close(slave_);
    }
    PausedRun(const PausedRun&) = delete;
    PausedRun& operator=(const PausedRun&) = delete;

    // The terminal's modes before the program started.
    const termios& modes_at_start() const { return modes_at_start_; }

    termios modes() const {
        termios now{};
        tcgetattr(slave_, &now);
        return now;
    }

    // Reads what the run shows on the terminal until the text appears; false
    // when it does not within the patience.
    bool shows(const std::string& text) {
        const auto deadline = Clock::now() + patience;
        while (screen_.find(text) == std::string::npos) {
            if (Clock::now() > deadline) return false;
            read_screen(100);
        }
        return true;
    }

    // The prompt comes just before the terminal's modes change: waits for the
    // change, so that keys and signals meet the wait itself.
    bool waits_for_a_key() {
        const auto deadline = Clock::now() + patience;
        while ((modes().c_lflag & (ICANON | ECHO)) != 0) {
            if (Clock::now() > deadline) return false;
            read_screen(10);
        }
        return shows(prompt);
    }

    // With the stand-in shell: the modes the job left on the terminal when it
    // stopped; none when it does not stop within the patience.
    std::optional<termios> job_stopped() {
        const auto deadline = Clock::now() + patience;
        while (Clock::now() < deadline) {
            read_screen(10);
            pollfd ready{stops_, POLLIN, 0};
            termios left{};
            if (poll(&ready, 1, 10) == 1 && read(stops_, &left, sizeof left) == static_cast<ssize_t>(sizeof left))
                return left;
        }
        return std::nullopt;
    }
    // "fg": the stand-in shell continues the job in the foreground.
    void continue_job() { ASSERT_EQ(write(resumes_, "c", 1), 1); }

    void type(const std::string& keys) { ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }
    void signal(int number) { kill(pid_, number); }

    // The wait status, or -1 when the run has not ended within the patience.
    int end_status() {
        const auto deadline = Clock::now() + patience;
        int status = 0;
        while (Clock::now() < deadline) {
            read_screen(10);  // keep the terminal's output flowing
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return status;
            }
        }
        return -1;
    }

    // Bytes still waiting in the terminal's input, as the shell would read them next.
    std::string unread_input() {
        termios raw = modes();
        raw.c_lflag &= static_cast<tcflag_t>(~ICANON);
        raw.c_cc[VMIN] = 0;
        raw.c_cc[VTIME] = 0;
        tcsetattr(slave_, TCSANOW, &raw);
        char bytes[256];
        const ssize_t got = read(slave_, bytes, sizeof bytes);
        return got > 0 ? std::string(bytes, static_cast<std::size_t>(got)) : std::string();
    }

    const std::string& screen() const { return screen_; }

private:
    void read_screen(int milliseconds) {
        pollfd ready{master_, POLLIN, 0};
        if (poll(&ready, 1, milliseconds) != 1) return;
        char bytes[4096];
        const ssize_t got = read(master_, bytes, sizeof bytes);
        if (got > 0) screen_.append(bytes, static_cast<std::size_t>(got));
    }

    int master_ = -1, slave_ = -1, pipe_writer_ = -1, stops_ = -1, resumes_ = -1;
    termios modes_at_start_{};
    pid_t pid_ = -1;
    bool ended_ = false;
    std::string screen_;
};

bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

TEST(KeyboardPause, NoWaitWithoutATerminalOnBothSides) {
    const struct {
        const char* name;
        Input input;
        Errors errors;
    } cases[] = {
        {"input from a pipe that stays open", Input::open_pipe, Errors::terminal},
        {"input from /dev/null", Input::dev_null, Errors::terminal},
        {"messages to a file", Input::terminal, Errors::file},
    };
    for (const auto& c : cases) {
        PausedRun run(c.input, c.errors);
        const int status = run.end_status();
        ASSERT_NE(status, -1) << c.name << ": still waiting";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 255) << c.name;
        EXPECT_EQ(run.screen().find(prompt), std::string::npos) << c.name;
    }
}

TEST(KeyboardPause, ReadsOneWholeKeyAndRestoresTheModes) {
    const struct {
        const char* name;
        std::string keys;
    } cases[] = {
        {"a letter", "q"},
        {"an arrow key", "\x1b[A"},
        {"a function key", "\x1b[15~"},
        {"a Chinese character in UTF-8", "\xe4\xb8\xad"},
    };
    for (const auto& c : cases) {
        PausedRun run(Input::terminal, Errors::terminal);
        const termios before = run.modes_at_start();
        ASSERT_TRUE(run.waits_for_a_key()) << c.name << "\n" << run.screen();
        run.type(c.keys);
        const int status = run.end_status();
        ASSERT_NE(status, -1) << c.name << ": still waiting";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 255) << c.name;
        EXPECT_TRUE(run.shows("MOONLEAF - Chinese Calendar Producer")) << c.name;
        EXPECT_TRUE(same_modes(run.modes(), before)) << c.name;
        EXPECT_EQ(run.unread_input(), "") << c.name << ": left for the shell";
    }
}

TEST(KeyboardPause, SignalsRestoreTheModesThenEndTheRun) {
    const struct {
        const char* name;
        int signal;
        bool by_keyboard;  // Ctrl-C typed on the terminal rather than kill
    } cases[] = {
        {"Ctrl-C", SIGINT, true},
        {"SIGINT", SIGINT, false},
        {"SIGTERM", SIGTERM, false},
        {"SIGHUP", SIGHUP, false},
    };
    for (const auto& c : cases) {
        PausedRun run(Input::terminal, Errors::terminal);
        const termios before = run.modes_at_start();
        ASSERT_TRUE(run.waits_for_a_key()) << c.name << "\n" << run.screen();
        if (c.by_keyboard) {
            run.type("\x03");
        } else {
            run.signal(c.signal);
        }
        const int status = run.end_status();
        ASSERT_NE(status, -1) << c.name << ": still waiting";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.name << " " << status;
        EXPECT_TRUE(same_modes(run.modes(), before)) << c.name;
        // The prompt has no line end of its own; the shell's next prompt must
        // not follow it on the same line.
        EXPECT_TRUE(run.shows(std::string(prompt) + "\r\n")) << c.name << "\n" << run.screen();
    }
}

// Ctrl-Z at the prompt gives the shell the terminal as it was; "fg" brings
// the wait back with its own modes, so that one key ends it, not a line.
TEST(KeyboardPause, StopAndContinueKeepTheShellsModesAndTheWaits) {
    PausedRun run(Input::terminal, Errors::terminal, Shell::job_control);
    const termios before = run.modes_at_start();
    ASSERT_TRUE(run.waits_for_a_key()) << run.screen();
    const termios waiting = run.modes();
    run.type("\x1a");
    const std::optional<termios> left = run.job_stopped();
    ASSERT_TRUE(left) << "Ctrl-Z did not stop the run\n" << run.screen();
    EXPECT_TRUE(same_modes(*left, before)) << "the shell got the wait's modes";
    run.continue_job();
    ASSERT_TRUE(run.waits_for_a_key()) << run.screen();
    EXPECT_TRUE(same_modes(run.modes(), waiting));
    run.type("q");
    const int status = run.end_status();
    ASSERT_NE(status, -1) << "still waiting after a key";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 255) << status;
    EXPECT_TRUE(run.shows("MOONLEAF - Chinese Calendar Producer"));
    EXPECT_TRUE(same_modes(run.modes(), before));
    EXPECT_EQ(run.unread_input(), "");
}

}  // namespace
}  // namespace moonleaf
