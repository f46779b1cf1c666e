#include "support/fake_platform.h"

#include "base/run_settings.h"
#include "devices/drawing_device.h"
#include "driver/note_rules.h"
#include "layouts/note_text.h"

namespace moonleaf::testing {

FakePlatform::FakePlatform() : previous_(install_platform(this)), out_(std::tmpfile()), err_(std::tmpfile()) {}

FakePlatform::~FakePlatform() {
    install_platform(previous_);
    std::fclose(out_);
    std::fclose(err_);
}

std::optional<std::string> FakePlatform::environment(const char* name) {
    auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
}

OpenedTextFile FakePlatform::open_text_file(const std::string& path) {
    files_tried.push_back(path);
    if (!real_files) return {nullptr, OpenProblem::missing, {}};
    return open_regular_file(path);
}

std::FILE* FakePlatform::create_output_file(const std::string& path) {
    return real_files ? std::fopen(path.c_str(), "wb") : std::tmpfile();
}

std::string FakePlatform::contents(std::FILE* stream) {
    std::fflush(stream);
    const long end = std::ftell(stream);
    std::string text(static_cast<std::size_t>(end), '\0');
    std::rewind(stream);
    const std::size_t got = std::fread(text.data(), 1, text.size(), stream);
    text.resize(got);
    std::fseek(stream, 0, SEEK_END);
    return text;
}

std::string FakePlatform::errors() { return contents(err_); }
std::string FakePlatform::output() { return contents(out_); }

void reset_program_state() {
    reset_run_settings();
    note_rules.clear();
    day_notes = DayNotes{};
    reset_drawing_device();
}

}  // namespace moonleaf::testing
