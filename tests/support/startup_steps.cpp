/*
 * Chains the driver's start-up functions into three steps: defaults into a draft, command line
 * over the draft, draft into a run. Tests call them in that order or enter at a later step with a
 * draft of their own.
 */
#include "support/startup_steps.h"

#include <utility>
#include <vector>

#include "driver/acquire_run.h"
#include "driver/reader_locale.h"
#include "driver/resolve_settings.h"
#include "driver/startup_inputs.h"

namespace moonleaf::testing {

int load_startup_defaults(RunDraft& draft, Platform& platform, Diagnostics& diagnostics) {
    return apply_startup_defaults(draft, platform.local_date(), find_defaults_file(platform), diagnostics);
}

DraftOrEnd parse_words(int argc, char** argv, RunDraft draft, Platform& platform, Diagnostics& diagnostics) {
    std::vector<ResourceText> files;
    // The files are read ahead of the parse, which takes their texts and not their paths.
    for (const std::string& path : named_resource_paths(scan_command_line(argc, argv)))
        files.push_back(read_resource_text(path, platform));
    return parse_command_line(argc, argv, std::move(draft), files, diagnostics);
}

RunOrEnd finish_draft(RunDraft draft, Platform& platform, Diagnostics& diagnostics) {
    ResolvedOrEnd resolved = resolve_draft(std::move(draft), reader_locale(platform), diagnostics);
    // An end reached while resolving is handed on at once, and no resources are acquired.
    if (RunEnd* end = std::get_if<RunEnd>(&resolved)) return std::move(*end);
    return acquire_run(std::get<ResolvedRun>(std::move(resolved)), platform, diagnostics);
}

}  // namespace moonleaf::testing
