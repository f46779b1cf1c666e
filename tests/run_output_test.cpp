// Where a run's document goes, in one process through the test platform: a
// file -o names is replaced whole or not at all, whichever step of writing it
// fails; other files are written as they are; a standard output the process
// started without fails the run, and one whose reader went away ends it
// silently.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "driver/main_routine.h"
#include "support/fake_platform.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

namespace fs = std::filesystem;
using testing::FakePlatform;
using testing::TempDir;
using Step = FakePlatform::OutputStep;

// One whole run as main runs it; its status.
int run(FakePlatform& platform, std::vector<std::string> words) {
    words.insert(words.begin(), "ml");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    Diagnostics& diagnostics = platform.diagnostics();
    return end_run(run_program(static_cast<int>(words.size()), argv.data(), platform, diagnostics), platform,
                   diagnostics);
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

mode_t permissions_of(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

class RunOutput : public ::testing::Test {
protected:
    RunOutput() { platform_.variables["PATH"] = "/nonexistent"; }

    // The document the words give on standard output.
    std::string document(const std::vector<std::string>& words) {
        FakePlatform alone;
        alone.variables["PATH"] = "/nonexistent";
        EXPECT_EQ(run(alone, words), 0);
        return alone.output();
    }

    FakePlatform platform_;
    TempDir dir_;
};

// A failure at any step of writing the file, and memory that runs out on the
// way, leave the old file as it was (or no file where there was none), and
// nothing else in its folder; the run fails with its message.
TEST_F(RunOutput, EveryFailingStepLeavesTheOldFile) {
    const std::string old_bytes = "last year's calendar\n";
    const std::string path = (dir_.path() / "cal.ps").string();
    // The writes take the first bytes, then fail as a full disc or a
    // file-size limit fails them.
    const auto writes_failing_with = [](int error) {
        return [error, taken = std::size_t{0}](int, std::string_view bytes) mutable -> RawWrite {
            if (taken > 0) return {0, error};
            taken = std::min<std::size_t>(bytes.size(), 1000);
            return {taken, 0};
        };
    };
    const struct {
        const char* what;
        std::vector<std::pair<Step, int>> failing_steps;
        std::function<RawWrite(int, std::string_view)> writes;
        std::string message;
    } cases[] = {
        {"the new file cannot be made", {{Step::open, ENOSPC}}, nullptr, "moonleaf: cannot create " + path + ": No space left on device\n"},
        {"the disc is full", {}, writes_failing_with(ENOSPC), "moonleaf: cannot write " + path + ": No space left on device\n"},
        {"the file-size limit", {}, writes_failing_with(EFBIG), "moonleaf: cannot write " + path + ": File too large\n"},
        {"the close fails", {{Step::close, EIO}}, nullptr, "moonleaf: cannot write " + path + ": Input/output error\n"},
        {"the rename fails", {{Step::commit, EACCES}}, nullptr, "moonleaf: cannot replace " + path + ": its directory is read-only\n"},
        {"memory runs out",
         {},
         [thrown = false](int, std::string_view) mutable -> RawWrite {
             if (!thrown) {
                 thrown = true;
                 throw std::bad_alloc();
             }
             return {0, EIO};
         },
         "moonleaf: out of memory\n"},
    };
    for (const bool existed : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (existed ? ", over an old file" : ", as a new file"));
            if (existed) {
                dir_.write("cal.ps", old_bytes);
                fs::permissions(path, fs::perms(0640));
            }
            FakePlatform platform;
            platform.variables["PATH"] = "/nonexistent";
            for (const auto& [step, error] : c.failing_steps) platform.failing_output_steps[step] = error;
            platform.raw_writes = c.writes;
            EXPECT_EQ(run(platform, {"-p", "-y", "2000", "-m", "0", "-o", path}), 1);
            EXPECT_EQ(platform.errors(), c.message);
            EXPECT_EQ(names_in(dir_.path()), existed ? std::vector<std::string>{"cal.ps"} : std::vector<std::string>{});
            if (existed) {
                EXPECT_EQ(dir_.read("cal.ps"), old_bytes);
                EXPECT_EQ(permissions_of(path), 0640u);
                fs::remove(path);
            }
        }
    }
}

// Where the complete document cannot take the old file's place, the run says
// why in the words of the file and its directory, and the old file stays
// whole; a link the system does not follow is named, whatever this machine's
// fs.protected_symlinks.
TEST_F(RunOutput, WhyAFileIsNotReplaced) {
    const std::string old_bytes = "last year's calendar\n";
    const fs::path sticky = dir_.path() / "sticky";
    fs::create_directory(sticky);
    fs::permissions(sticky, fs::perms(01777));
    fs::create_symlink("../cal.ps", sticky / "link");
    ASSERT_EQ(::lchown((sticky / "link").c_str(), 65534, 65534), 0) << std::strerror(errno);
    const std::string path = (dir_.path() / "cal.ps").string();
    const std::string link = (sticky / "link").string();
    const struct {
        Step step;
        int error;
        std::string named;
        std::string message;
    } cases[] = {
        {Step::commit, EBUSY, path, "cannot replace " + path + ": a file is mounted on it"},
        {Step::commit, EXDEV, path, "cannot replace " + path + ": a file is mounted on it"},
        {Step::commit, EROFS, path, "cannot replace " + path + ": its directory is read-only"},
        {Step::commit, EPERM, path, "cannot replace " + path + ": its directory is sticky and the file is another user's"},
        {Step::commit, EIO, path, "cannot replace " + path + ": Input/output error"},
        {Step::follow_link, 0, link,
         "cannot create " + link + ": the system does not follow the symbolic link " + link +
             ": in a sticky world-writable directory, it is owned by neither you nor the directory's owner"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        dir_.write("cal.ps", old_bytes);
        FakePlatform platform;
        platform.variables["PATH"] = "/nonexistent";
        platform.failing_output_steps[c.step] = c.error;
        EXPECT_EQ(run(platform, {"-y", "2000", "-m", "5", "-o", c.named}), 1);
        EXPECT_EQ(platform.errors(), "moonleaf: " + c.message + "\n");
        EXPECT_EQ(dir_.read("cal.ps"), old_bytes);
        EXPECT_EQ(names_in(dir_.path()), (std::vector<std::string>{"cal.ps", "sticky"}));
        EXPECT_EQ(names_in(sticky), std::vector<std::string>{"link"});
    }
}

// The document takes the old file's place with its permissions; a link is
// followed to the file it names, which is replaced in its own folder; a new
// file gets the permissions the umask leaves.
TEST_F(RunOutput, ACompleteDocumentTakesTheOldFilesPlace) {
    const std::vector<std::string> words = {"-y", "2000", "-m", "5"};
    const std::string whole = document(words);
    const auto written = [&](const fs::path& path) {
        std::vector<std::string> with_output = words;
        with_output.insert(with_output.end(), {"-o", path.string()});
        FakePlatform platform;
        platform.variables["PATH"] = "/nonexistent";
        EXPECT_EQ(run(platform, with_output), 0);
        EXPECT_EQ(platform.errors(), "");
    };

    dir_.write("kept/cal.txt", "old\n");
    fs::permissions(dir_.path() / "kept/cal.txt", fs::perms(0604));
    written(dir_.path() / "kept/cal.txt");
    EXPECT_EQ(dir_.read("kept/cal.txt"), whole);
    EXPECT_EQ(permissions_of(dir_.path() / "kept/cal.txt"), 0604u);
    EXPECT_EQ(names_in(dir_.path() / "kept"), std::vector<std::string>{"cal.txt"});

    dir_.write("files/cal.txt", "old\n");
    fs::create_directory(dir_.path() / "links");
    fs::create_symlink("../files/cal.txt", dir_.path() / "links/cal.txt");
    fs::create_symlink("cal.txt", dir_.path() / "links/again.txt");  // a link to the link
    written(dir_.path() / "links/again.txt");
    EXPECT_TRUE(fs::is_symlink(dir_.path() / "links/cal.txt"));
    EXPECT_TRUE(fs::is_symlink(dir_.path() / "links/again.txt"));
    EXPECT_EQ(dir_.read("files/cal.txt"), whole);
    EXPECT_EQ(names_in(dir_.path() / "files"), std::vector<std::string>{"cal.txt"});
    EXPECT_EQ(names_in(dir_.path() / "links"), (std::vector<std::string>{"again.txt", "cal.txt"}));

    const mode_t before = ::umask(027);
    written(dir_.path() / "new.txt");
    ::umask(before);
    EXPECT_EQ(dir_.read("new.txt"), whole);
    EXPECT_EQ(permissions_of(dir_.path() / "new.txt"), 0640u);
}

// What the machine opens for each kind of path: a new file beside a regular
// one (or where none is yet); the file itself for anything else; the system's
// reason when it cannot.
TEST_F(RunOutput, OnlyARegularFileIsReplaced) {
    const fs::path& d = dir_.path();
    dir_.write("cal.ps", "old\n");
    fs::create_symlink("nowhere/../cal.ps", d / "dangling");
    fs::create_symlink("missing.ps", d / "to-missing");
    fs::create_symlink("loop", d / "loop");
    ASSERT_EQ(::mkfifo((d / "fifo").c_str(), 0600), 0);
    // A reader, so that opening the FIFO for writing does not wait.
    const int reader = ::open((d / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const struct {
        fs::path path;
        int error;
        fs::path target;  // empty: written as it is
    } cases[] = {
        {d / "cal.ps", 0, d / "cal.ps"},
        {d / "new.ps", 0, d / "new.ps"},
        {d / "to-missing", 0, d / "missing.ps"},
        {d / "fifo", 0, {}},
        {"/dev/null", 0, {}},
        {d, EISDIR, {}},
        {d / "loop", ELOOP, {}},
        {d / "no-folder/cal.ps", ENOENT, {}},
        {d / "cal.ps/x", ENOTDIR, {}},
        {d / "dangling", ENOENT, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        OpenedOutput opened = platform_.open_output_file(c.path.string());
        EXPECT_EQ(opened.error, c.error) << std::strerror(opened.error);
        EXPECT_EQ(opened.descriptor >= 0, c.error == 0);
        EXPECT_EQ(opened.target, c.target.string());
        if (!c.target.empty()) {
            EXPECT_EQ(fs::path(opened.replacement).parent_path(), d);
            EXPECT_TRUE(fs::path(opened.replacement).filename().string().starts_with(
                "." + c.target.filename().string() + "."))
                << opened.replacement;
        } else {
            EXPECT_EQ(opened.replacement, "");
        }
        if (opened.descriptor < 0) continue;
        OutputFile file(std::move(opened), platform_);
        EXPECT_EQ(::write(file.descriptor(), "doc\n", 4), 4);
        EXPECT_TRUE(file.finish());
    }
    char bytes[8] = {};
    EXPECT_EQ(::read(reader, bytes, sizeof bytes), 4);
    EXPECT_EQ(std::string(bytes), "doc\n");
    ::close(reader);
    EXPECT_EQ(dir_.read("cal.ps"), "doc\n");
    EXPECT_EQ(dir_.read("missing.ps"), "doc\n");
    EXPECT_TRUE(fs::is_fifo(d / "fifo"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(names_in(d), (std::vector<std::string>{"cal.ps", "dangling", "fifo", "loop", "missing.ps", "new.ps",
                                                     "to-missing"}));
}

// Without a standard output the document would vanish: the run fails before
// it writes. A reader that went away ends the run without a word, as SIGPIPE
// ends a filter.
TEST_F(RunOutput, StandardOutputClosedOrItsReaderGone) {
    platform_.output_closed_at_start = true;
    EXPECT_EQ(run(platform_, {"-y", "2000", "-m", "5"}), 1);
    EXPECT_EQ(platform_.errors(), "moonleaf: cannot write standard output: Bad file descriptor\n");
    EXPECT_EQ(platform_.output(), "");
    EXPECT_EQ(run(platform_, {"--version"}), 1);  // nor does an answer reach anyone
    // A file -o names needs no standard output.
    const std::string path = (dir_.path() / "cal.txt").string();
    EXPECT_EQ(run(platform_, {"-y", "2000", "-m", "5", "-o", path}), 0);
    EXPECT_EQ(dir_.read("cal.txt"), document({"-y", "2000", "-m", "5"}));

    for (const char* mode : {"-a", "-p", "-i"}) {
        FakePlatform piped;
        piped.variables["PATH"] = "/nonexistent";
        int writes = 0;
        piped.raw_writes = [&writes](int, std::string_view bytes) -> RawWrite {
            if (++writes > 1) return {0, EPIPE};
            return {std::min<std::size_t>(bytes.size(), 100), 0};
        };
        EXPECT_EQ(run(piped, {mode, "-y", "2000", "-m", "0"}), 128 + 13) << mode;
        EXPECT_EQ(piped.broken_pipe_ends, 1) << mode;
        EXPECT_EQ(piped.errors(), "") << mode;
    }
}

}  // namespace
}  // namespace moonleaf
