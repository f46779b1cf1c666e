// The first step of start-up: what the run's settings are resolved from,
// taken from the machine. The command-line words, today's date by the
// clock, the reader's locale, moonleaf.ini (the first found along PATH) and
// the files the -r options name, each read whole; nothing is applied yet.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/platform.h"
#include "driver/reader_locale.h"
#include "driver/resource_text.h"

namespace moonleaf {

inline constexpr const char* resource_file_name = "moonleaf.ini";

struct StartupInputs {
    std::vector<std::string> words;  // the command line, the program's name first
    Date today;
    ReaderLocale locale;
    std::optional<ResourceText> defaults_file;  // moonleaf.ini; none when there is none
    std::vector<ResourceText> named_files;      // one for each -r, in order
};

// The places where moonleaf.ini is looked for, in order, for the value of PATH.
std::vector<std::string> resource_search_candidates(const std::optional<std::string>& path_variable);

// The first moonleaf.ini along PATH, read. A missing file is passed over, and
// so is one behind a directory this user may not search; the first that is
// there is the one, read or not (a directory, a FIFO, a file without
// permission, a failing disc: the text says why).
std::optional<ResourceText> find_defaults_file(Platform& platform);

// Everything start-up reads before it resolves the settings.
StartupInputs read_startup_inputs(int argc, char** argv, Platform& platform);

}  // namespace moonleaf
