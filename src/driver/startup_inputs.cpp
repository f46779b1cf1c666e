#include "driver/startup_inputs.h"

#include "driver/options.h"

namespace moonleaf {

std::vector<std::string> resource_search_candidates(const std::optional<std::string>& path_variable) {
    // The current directory first, then every entry of PATH; both ';' and ':'
    // separate entries, so a DOS entry D:\BIN gives D and \BIN.
    const std::string list = ".;" + path_variable.value_or(".") + ";";
    std::vector<std::string> candidates;
    std::string entry;
    for (const char c : list) {
        if (c == ';' || c == ':') {
            if (!entry.empty()) candidates.push_back(entry + "/" + resource_file_name);
            entry.clear();
        } else {
            entry.push_back(c);
        }
    }
    return candidates;
}

std::optional<ResourceText> find_defaults_file(Platform& platform) {
    for (const std::string& candidate : resource_search_candidates(platform.environment("PATH"))) {
        // A directory of PATH that this user may not search is passed over,
        // as the shell passes over it: no one can tell whether it is there.
        ResourceText text = read_resource_text(candidate, platform);
        if (text.problem == OpenProblem::missing) continue;
        if (text.problem == OpenProblem::unreadable && !platform.file_identity(candidate)) continue;
        return text;
    }
    return std::nullopt;
}

StartupInputs read_startup_inputs(int argc, char** argv, Platform& platform) {
    StartupInputs inputs{{argv, argv + argc}, platform.local_date(), reader_locale(platform), {}, {}};
    inputs.defaults_file = find_defaults_file(platform);
    for (const std::string& path : named_resource_paths(scan_command_line(argc, argv)))
        inputs.named_files.push_back(read_resource_text(path, platform));
    return inputs;
}

}  // namespace moonleaf
