// A resource file as it was read: the first step of start-up takes the
// files from the machine, and the settings are then resolved from their
// texts alone, so that a test can hand the texts over without any file.
#pragma once

#include <string>
#include <string_view>

#include "base/platform.h"
#include "base/regular_file.h"

namespace moonleaf {

struct ResourceText {
    std::string path;  // as the run named it
    OpenProblem problem = OpenProblem::none;
    // What the system said: why the file could not be opened, or, with
    // OpenProblem::none, why a read failed partway (the lines read before
    // that are kept).
    std::string reason;
    FileIdentity identity;  // of the file opened
    // Every line as the keys and notes read it, each followed by a NUL: its
    // text to its first NUL byte, cut as ResourceLines cuts it, with its line
    // feed when it had an end and no NUL came first. A line costs its kept
    // bytes and one more, whatever the file held.
    std::string lines;
};

// Reads the file through the platform: only a regular file is opened.
ResourceText read_resource_text(const std::string& path, Platform& platform);

// The file as if it held these bytes: a test's resource file, no file read.
ResourceText resource_text_of(std::string path, std::string_view contents);

}  // namespace moonleaf
