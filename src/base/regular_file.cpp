#include "base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace moonleaf {
namespace {

OpenedTextFile failure(int error) {
    if (error == ENOENT || error == ENOTDIR) return {nullptr, OpenProblem::missing, {}};
    return {nullptr, OpenProblem::unreadable, std::strerror(error)};
}

}  // namespace

OpenedTextFile open_regular_file(const std::string& path) {
    // A device or FIFO is never opened: opening one can wait for a writer or
    // act on the device. The check is repeated on the open descriptor, since
    // the path may have changed in between; O_NONBLOCK keeps that open from
    // waiting should it now name a FIFO.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return failure(errno);
    if (!S_ISREG(status.st_mode)) return {nullptr, OpenProblem::not_regular, {}};
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return failure(errno);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return {nullptr, OpenProblem::not_regular, {}};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "r");
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        return failure(error);
    }
    return {file, OpenProblem::none, {}};
}

}  // namespace moonleaf
