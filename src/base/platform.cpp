#include "base/platform.h"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

namespace moonleaf {
namespace {

class MachinePlatform final : public Platform {
public:
    YearMonth local_year_month() override {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return {local.tm_year + 1900, local.tm_mon + 1};
    }

    std::optional<std::string> environment(const char* name) override {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    }

    OpenedTextFile open_text_file(const std::string& path) override { return open_regular_file(path); }

    std::FILE* create_output_file(const std::string& path) override { return std::fopen(path.c_str(), "wb"); }

    std::FILE* standard_output() override { return stdout; }
    std::FILE* error_stream() override { return stderr; }

    // A terminal gives one key press without echo; any other input gives one
    // byte or its end, so that a run without a keyboard never hangs.
    void wait_for_key() override {
        if (isatty(STDIN_FILENO)) {
            termios saved{};
            if (tcgetattr(STDIN_FILENO, &saved) == 0) {
                termios raw = saved;
                raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
                raw.c_cc[VMIN] = 1;
                raw.c_cc[VTIME] = 0;
                tcsetattr(STDIN_FILENO, TCSANOW, &raw);
                char key;
                [[maybe_unused]] ssize_t got = read(STDIN_FILENO, &key, 1);
                tcsetattr(STDIN_FILENO, TCSANOW, &saved);
                return;
            }
        }
        char key;
        [[maybe_unused]] ssize_t got = read(STDIN_FILENO, &key, 1);
    }

    [[noreturn]] void exit_process(int status) override { std::exit(status); }
};

MachinePlatform machine;
Platform* current = &machine;

}  // namespace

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
