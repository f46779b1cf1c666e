// The file a document is written to (-o). A regular file is written under a
// new name in its directory and takes the old one's place only once the
// document is complete and on disc: until then, and on every way out before
// that (a write that failed, a full disc, a file-size limit, memory that ran
// out), the old file stays as it was and the new one is removed. Of two runs
// writing one file at once, each writes its own new file, and the last
// complete one stays. A FIFO, a terminal or /dev/null takes the bytes as they
// come.
#pragma once

#include "base/platform.h"

namespace moonleaf {

class OutputFile {
public:
    // Takes over an output the platform opened (its descriptor is not -1).
    OutputFile(OpenedOutput opened, Platform& platform);
    OutputFile(OutputFile&& other) noexcept;
    // Takes the other's output; the other now holds this one's, to close.
    OutputFile& operator=(OutputFile&& other) noexcept;
    // An output not finished is closed, and its new file removed.
    ~OutputFile();

    int descriptor() const { return opened_.descriptor; }

    // Called after the last write: closes the file and puts the new one in
    // the old one's place. False when either failed; the old file is then as
    // it was.
    bool finish();
    // After a finish that failed: whether the document was whole but could
    // not take the old file's place (errno then said why).
    bool replacing_failed() const { return replacing_failed_; }

private:
    OpenedOutput opened_;
    Platform* platform_;
    bool replacing_failed_ = false;
};

}  // namespace moonleaf
