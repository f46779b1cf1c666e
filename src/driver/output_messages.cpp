#include "driver/output_messages.h"

#include <cerrno>
#include <cstring>

namespace moonleaf {

std::string unopened_output_message(const std::string& path, const OpenedOutput& opened) {
    switch (opened.problem) {
    case OutputProblem::link_not_followed:
        return "cannot create " + path + ": the system does not follow the symbolic link " + opened.refused_link +
               ": in a sticky world-writable directory, it is owned by neither you nor the directory's owner";
    case OutputProblem::cannot_replace:
        return unreplaced_output_message(path, opened.error);
    case OutputProblem::open_failed:
        break;
    }
    return "cannot create " + path + ": " + std::strerror(opened.error);
}

std::string unreplaced_output_message(const std::string& path, int error) {
    // What stops a new file taking the old one's place, in the words of the
    // file and its directory rather than those of rename(2).
    const char* reason = nullptr;
    switch (error) {
    case EACCES:
    case EROFS:
        reason = "its directory is read-only";
        break;
    case EPERM:
        reason = "its directory is sticky and the file is another user's";
        break;
    case EBUSY:
    case EXDEV:
        reason = "a file is mounted on it";
        break;
    default:
        reason = std::strerror(error);
    }
    return "cannot replace " + path + ": " + reason;
}

}  // namespace moonleaf
