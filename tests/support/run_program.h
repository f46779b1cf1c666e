// Runs programs as subprocesses for the end-to-end tests: the built moonleaf in
// a fresh temporary directory with a controlled environment, and the external
// consumers of its output (Python's codecs, Ghostscript).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace moonleaf::testing {

// A temporary directory, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

struct RunResult {
    int status = -1;  // exit status, or 128 + signal number
    std::string out;
    std::string err;
};

struct RunOptions {
    std::string input;                           // fed to standard input
    std::map<std::string, std::string> files;    // written into the working directory first
    std::optional<std::string> path_variable = std::string("/nonexistent");  // nullopt: PATH unset
    std::optional<std::string> working_directory;  // default: a fresh temporary directory
    std::map<std::string, std::string> environment;  // variables added to LANG, TZ and PATH
    // When the tests run as root, run the program as the unprivileged user and
    // group 65534 instead, so that file permissions apply to it; the working
    // directory must let that user in. If the switch fails the run gives
    // status cannot_switch_user and says why on its error stream.
    bool unprivileged = false;
    // When set, a run that takes longer is ended by SIGALRM (status 128 + 14):
    // for runs that must not wait for ever.
    unsigned timeout_seconds = 0;
};

inline constexpr int cannot_switch_user = 125;

// Runs the built moonleaf with the arguments (the program name is added).
RunResult run_moonleaf(const std::vector<std::string>& arguments, const RunOptions& options = {});

// Runs any program with the given argument vector (argv[0] is the program), in
// the working directory, feeding input to its standard input; unprivileged as
// RunOptions::unprivileged says.
RunResult run_command(const std::vector<std::string>& argv, const std::string& input = {},
                      const std::string& working_directory = ".", bool unprivileged = false);

std::string read_file(const std::filesystem::path& path);

// An iCalendar document from its first event on: two runs whose calendars
// describe other files, or another day of making, compare by their events.
// Any other output comes back whole.
std::string ical_events_of(const std::string& document);

// The text decoded by Python's codec of that name ("gb2312", "hz", "big5"),
// as UTF-8; what Python said when it could not.
RunResult decoded_by_python(const std::string& text, const char* codec);

}  // namespace moonleaf::testing
