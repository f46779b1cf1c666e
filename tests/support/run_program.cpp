/*
 * Runs a program as a child process and returns its status and both output streams. The public
 * functions build an argument vector, a working directory and perhaps an environment, and
 * run_process does the fork, the redirections, the exec and the wait. Input and output pass
 * through files in a temporary directory of the run's own, read back once the child has ended.
 * TempDir owns such directories, so a path taken from one is good only while the object lives.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <sstream>
#include <stdexcept>

namespace moonleaf::testing {
namespace fs = std::filesystem;

TempDir::TempDir() {
    // mkdtemp replaces the six X's in place, so it needs a writable string, and path_ is taken
    // from it afterwards.
    std::string pattern = (fs::temp_directory_path() / "moonleaf-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

fs::path TempDir::write(const std::string& name, const std::string& content) const {
    // The name may hold directories, as in "a/b.txt"; those missing are created first.
    fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

std::string TempDir::read(const std::string& name) const { return read_file(path_ / name); }

// Binary mode keeps the bytes as they are, CR LF included. A file that cannot be opened reads as
// an empty string.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string ical_events_of(const std::string& document) {
    if (!document.starts_with("BEGIN:VCALENDAR\r\n")) return document;
    // The result begins with the line break before the first event. A calendar without events
    // gives an empty string.
    const std::size_t first = document.find("\r\nBEGIN:VEVENT\r\n");
    return first == std::string::npos ? std::string() : document.substr(first);
}

namespace {

// In the child, before exec: leaves root for user and group 65534.
void leave_root() {
    constexpr uid_t nobody = 65534;
    if (geteuid() != 0) return;
    // The order matters: the groups must go while the process is still root, since after setuid it
    // may no longer change them.
    if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) {
        const std::string message = std::string("cannot switch to user 65534: ") + std::strerror(errno) + "\n";
        // Standard error already points at the capture file here, so the message ends up in
        // RunResult::err. _exit leaves alone the stdio buffers copied from the parent.
        [[maybe_unused]] const auto written = write(2, message.data(), message.size());
        _exit(cannot_switch_user);
    }
}

// Files instead of pipes mean that a large output cannot block the child while the parent is
// waiting for it.
RunResult run_process(const std::vector<std::string>& argv, const std::string& input, const std::string& directory,
                      const std::vector<std::string>* environment, bool unprivileged = false,
                      unsigned timeout_seconds = 0) {
    TempDir capture;
    fs::path in_file = capture.write("stdin", input);
    fs::path out_file = capture.path() / "stdout";
    fs::path err_file = capture.path() / "stderr";

    pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // These are opened before leave_root: mkdtemp makes a directory that its owner alone can
        // enter, so user 65534 could not reach them by name. Open descriptors survive the switch.
        int in = open(in_file.c_str(), O_RDONLY);
        int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || chdir(directory.c_str()) != 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // An ignored signal stays ignored across exec, so the default is restored for the program.
        std::signal(SIGPIPE, SIG_DFL);
        if (unprivileged) leave_root();
        // The alarm outlives the exec; its default action ends the run.
        if (timeout_seconds > 0) {
            std::signal(SIGALRM, SIG_DFL);
            alarm(timeout_seconds);
        }
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // With an environment given, execve takes args[0] as a path and searches nothing. Without
        // one, execvp looks along the tests' own PATH and the child inherits their variables.
        if (environment != nullptr) {
            std::vector<char*> env;
            for (const std::string& e : *environment) env.push_back(const_cast<char*>(e.c_str()));
            env.push_back(nullptr);
            execve(args[0], args.data(), env.data());
        } else {
            execvp(args[0], args.data());
        }
        // Reached when exec has failed; 127 is also the shell's status for a command not found.
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    RunResult result;
    // A run ended by SIGALRM, signal 14, gives 142.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = read_file(out_file);
    result.err = read_file(err_file);
    return result;
}

}  // namespace

RunResult run_moonleaf(const std::vector<std::string>& arguments, const RunOptions& options) {
    // Declared at function level so that a fresh directory outlasts the run that uses it.
    std::optional<TempDir> scratch;
    std::string directory;
    if (options.working_directory) {
        directory = *options.working_directory;
    } else {
        scratch.emplace();
        directory = scratch->path().string();
    }
    for (const auto& [name, content] : options.files) {
        fs::path file = fs::path(directory) / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    std::vector<std::string> argv{MOONLEAF_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The options' variables replace these defaults: the C library reads the
    // first of two entries of one name.
    std::vector<std::string> environment;
    for (const auto& [name, value] : {std::pair{"LANG", "C"}, std::pair{"TZ", "UTC"}}) {
        if (!options.environment.contains(name)) environment.push_back(std::string(name) + "=" + value);
    }
    // Placed ahead of the options' variables, so path_variable wins over a PATH among them.
    if (options.path_variable) environment.push_back("PATH=" + *options.path_variable);
    for (const auto& [name, value] : options.environment) environment.push_back(name + "=" + value);
    // Keep the sanitizers' settings of the test run, if any.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
    }
    return run_process(argv, options.input, directory, &environment, options.unprivileged, options.timeout_seconds);
}

RunResult run_command(const std::vector<std::string>& argv, const std::string& input,
                      const std::string& working_directory, bool unprivileged) {
    return run_process(argv, input, working_directory, nullptr, unprivileged);
}

RunResult decoded_by_python(const std::string& text, const char* codec) {
    const TempDir dir;
    const fs::path file = dir.write("text", text);
    // The file and codec travel as arguments, so neither needs quoting inside the script. Writing
    // to stdout.buffer keeps Python from encoding the result again by its locale. Undecodable text
    // ends the script with a traceback in err and a status other than 0.
    return run_command({MOONLEAF_PYTHON, "-c",
                        "import sys\n"
                        "sys.stdout.buffer.write(open(sys.argv[1], 'rb').read().decode(sys.argv[2]).encode('utf-8'))\n",
                        file.string(), codec});
}

}  // namespace moonleaf::testing
