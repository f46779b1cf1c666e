// The file -o names, through the built program: no input is ever its output,
// two runs at once leave one whole document, a FIFO or /dev/null is written as
// it is, a file the user may not write stays as it is, the process's own
// descriptors are written as the shell set them up, symbolic links are
// followed where the system follows them, and a file that no new file can
// replace is refused whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/regular_file.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

namespace fs = std::filesystem;
using testing::run_command;
using testing::run_moonleaf;
using testing::RunOptions;
using testing::TempDir;

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

// Runs the program through the shell in the folder; the status, with what it
// said on the error stream.
testing::RunResult in_shell(const std::string& line, const TempDir& dir) {
    return run_command({"/bin/sh", "-c", line}, "", dir.path().string());
}

std::string program() { return std::string("\"") + MOONLEAF_BINARY + "\""; }

// An -o that names a file the run reads, by any name, is refused before
// anything is written: the resource files, moonleaf.ini found in the current
// directory, and the font, whether -f or "Font:" names it.
TEST(OutputFile, NoInputIsTheOutput) {
    TempDir dir;
    const std::vector<std::pair<std::string, std::string>> files = {
        {"notes.ini", "05/20 Examination\n"},
        {"moonleaf.ini", "03/08 Women's Day\n"},
        {"font.ttf", "not really a font\n"},
        {"font-key.ini", "Font: font.ttf\n"},
        {"font.ttf:a", "a file named as a font's face\n"},
        {"face:1.ttf", "a font whose name holds a colon\n"},
        {"face", "not the font\n"},
    };
    for (const auto& [name, bytes] : files) dir.write(name, bytes);
    fs::create_hard_link(dir.path() / "notes.ini", dir.path() / "hard.ini");
    fs::create_symlink("notes.ini", dir.path() / "soft.ini");
    fs::create_symlink("font.ttf", dir.path() / "soft.ttf");
    const std::string name = "moonleaf";
    const std::string font_warning_end = "; drawing the built-in glyphs\n";
    const struct {
        std::vector<std::string> arguments;
        std::string refusal;
    } cases[] = {
        {{"-r", "notes.ini", "-o", "notes.ini"}, "-o notes.ini is notes.ini"},
        {{"-r", "notes.ini", "-o", "./notes.ini"}, "-o ./notes.ini is notes.ini"},
        {{"-r", "notes.ini", "-o", "hard.ini"}, "-o hard.ini is notes.ini"},
        {{"-r", "notes.ini", "-o", "soft.ini"}, "-o soft.ini is notes.ini"},
        {{"-r", "soft.ini", "-o", "hard.ini"}, "-o hard.ini is soft.ini"},
        {{"-o", "moonleaf.ini"}, "-o moonleaf.ini is ./moonleaf.ini"},
        {{"-p", "-f", "font.ttf", "-o", "font.ttf"}, "-o font.ttf is font.ttf"},
        {{"-p", "-r", "font-key.ini", "-o", "font.ttf"}, "-o font.ttf is font.ttf"},
        {{"-p", "-r", "font-key.ini", "-o", "font-key.ini"}, "-o font-key.ini is font-key.ini"},
        // A text calendar does not read the font it is given.
        {{"-f", "font.ttf", "-o", "font.ttf"}, "-o font.ttf is the font font.ttf"},
        {{"-r", "font-key.ini", "-o", "soft.ttf"}, "-o soft.ttf is the font font.ttf"},
        // A collection's face, by number or family, is no part of the file's
        // name, whether the pages read the font or not.
        {{"-a", "-f", "font.ttf:1", "-o", "font.ttf"}, "-o font.ttf is the font font.ttf:1"},
        {{"-f", "./font.ttf:0", "-o", "soft.ttf"}, "-o soft.ttf is the font ./font.ttf:0"},
        {{"-i", "-f", "soft.ttf:Noto Sans CJK TC", "-o", "font.ttf"},
         "-o font.ttf is the font soft.ttf:Noto Sans CJK TC"},
        {{"-f", "font.ttf:a:b", "-o", "font.ttf:a"}, "-o font.ttf:a is the font font.ttf:a:b"},
        {{"-p", "-f", "font.ttf:1", "-o", "font.ttf"}, "-o font.ttf is font.ttf"},
        {{"-P", "-f", "soft.ttf:Noto Sans CJK SC", "-o", "font.ttf"}, "-o font.ttf is soft.ttf"},
        // A file whose name holds the colon is the font itself.
        {{"-f", "face:1.ttf", "-o", "face:1.ttf"}, "-o face:1.ttf is the font face:1.ttf"},
    };
    RunOptions options;
    options.working_directory = dir.path().string();
    const std::vector<std::string> before = names_in(dir.path());
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"-y", "2000", "-m", "5"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const auto run = run_moonleaf(arguments, options);
        const std::string refusal = name + ": " + c.refusal +
                                    (c.refusal.find("the font") == std::string::npos ? ", read by this run" : "") +
                                    "; refusing to overwrite it\n";
        EXPECT_EQ(run.status, 1) << c.refusal;
        EXPECT_TRUE(run.err.ends_with(refusal)) << run.err;
        // The font that is none is told first.
        if (run.err != refusal) {
            EXPECT_NE(run.err.find(font_warning_end), std::string::npos) << run.err;
        }
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(names_in(dir.path()), before) << c.refusal;
        for (const auto& [file, bytes] : files) EXPECT_EQ(dir.read(file), bytes) << c.refusal;
    }
    // A file that is not read is written.
    const auto other = run_moonleaf({"-y", "2000", "-m", "5", "-r", "notes.ini", "-o", "other.txt"}, options);
    EXPECT_EQ(other.status, 0) << other.err;
    EXPECT_NE(dir.read("other.txt").find("Examination"), std::string::npos);
    // Nor is the file before the colon of a font whose whole name is a file.
    const auto face = run_moonleaf({"-y", "2000", "-m", "5", "-f", "face:1.ttf", "-o", "face"}, options);
    EXPECT_EQ(face.status, 0) << face.err;
    EXPECT_EQ(dir.read("face"), run_moonleaf({"-y", "2000", "-m", "5"}).out);
}

// Two runs writing one file at once: each writes its own new file, and the
// file is always one of the two documents, whole.
TEST(OutputFile, TwoRunsAtOnceLeaveOneWholeDocument) {
    TempDir dir;
    const std::string first = run_moonleaf({"-p", "-y", "2000", "-m", "0"}).out;
    const std::string second = run_moonleaf({"-l", "-d", "3", "-y", "2001", "-m", "0"}).out;
    ASSERT_NE(first, second);
    for (int pair = 0; pair < 20; ++pair) {
        const auto both = in_shell("export PATH=/nonexistent; " + program() + " -p -y 2000 -m 0 -o cal & " + program() +
                                       " -l -d 3 -y 2001 -m 0 -o cal & wait",
                                   dir);
        ASSERT_EQ(both.err, "") << pair;
        const std::string left = dir.read("cal");
        EXPECT_TRUE(left == first || left == second) << pair << ": " << left.size() << " bytes";
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"cal"}) << pair;
    }
}

// A FIFO, /dev/null or any device takes the document as it is: no new file
// beside it, nothing renamed over it.
TEST(OutputFile, FifosAndDevicesAreWrittenAsTheyAre) {
    TempDir dir;
    const std::string whole = run_moonleaf({"-y", "2000", "-m", "5"}).out;
    const auto fifo = in_shell("mkfifo fifo && { cat fifo > got & " + program() +
                                   " -y 2000 -m 5 -o fifo; status=$?; wait; exit $status; }",
                               dir);
    EXPECT_EQ(fifo.status, 0) << fifo.err;
    EXPECT_EQ(dir.read("got"), whole);
    EXPECT_TRUE(fs::is_fifo(dir.path() / "fifo"));
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"fifo", "got"}));

    const auto null = run_moonleaf({"-p", "-y", "2000", "-m", "0", "-o", "/dev/null"});
    EXPECT_EQ(null.status, 0) << null.err;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A file the user may not write stays as it is, though its folder would let
// a new file take its place.
TEST(OutputFile, AFileTheUserMayNotWriteIsRefused) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    dir.write("cal.txt", "kept\n");
    fs::permissions(dir.path() / "cal.txt", fs::perms(0444));
    RunOptions options;
    options.working_directory = dir.path().string();
    options.unprivileged = true;
    const auto run = run_moonleaf({"-y", "2000", "-m", "5", "-o", "cal.txt"}, options);
    ASSERT_NE(run.status, testing::cannot_switch_user) << run.err;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "moonleaf: cannot create cal.txt: Permission denied\n");
    EXPECT_EQ(dir.read("cal.txt"), "kept\n");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"cal.txt"});
}

// -o naming one of the process's own descriptors writes that descriptor as
// the shell set it up: after what the shell wrote there before (>), after the
// old lines (>>), or into a pipe; nothing is renamed over the file, and no new
// file is left beside it. Another name of the file standard output writes is
// the same open file.
TEST(OutputFile, TheDescriptorsAreTheUsers) {
    const std::string arguments = " -y 2000 -m 5 -o ";
    const std::string whole = run_moonleaf({"-y", "2000", "-m", "5"}).out;
    const std::string old_lines = "old line 1\nold line 2\n";
    const struct {
        std::string name;
        int descriptor;
    } names[] = {
        {"/dev/stdout", 1},      {"/dev/fd/1", 1}, {"/proc/self/fd/1", 1}, {"/proc/thread-self/fd/1", 1},
        {"/dev/stderr", 2},      {"/dev/fd/2", 2}, {"/proc/self/fd/2", 2}, {"/dev/fd/3", 3},
        {"/proc/self/fd/3", 3},  {"log", 1},       {"link-to-log", 1},     {"log", 2},
    };
    for (const auto& [name, descriptor] : names) {
        const std::string n = std::to_string(descriptor);
        const std::string run = program() + arguments + name;
        const bool a_file = !name.starts_with('/');
        const struct {
            const char* way;
            std::string line;
            std::string file;      // where the document goes
            std::string expected;  // what that file then holds
        } ways[] = {
            {">", "{ echo first >&" + n + "; " + run + "; echo $? >status; } " + n + ">log", "log", "first\n" + whole},
            {">>", run + " " + n + ">>log; echo $? >status", "log", old_lines + whole},
            {"|", "{ " + run + (descriptor == 1 ? "" : " " + n + ">&1 >/dev/null") + "; echo $? >status; } | cat >got",
             "got", whole},
        };
        for (const auto& way : ways) {
            if (a_file && std::string(way.way) == "|") continue;
            SCOPED_TRACE(name + " with " + n + way.way);
            TempDir dir;
            dir.write("log", old_lines);
            fs::create_symlink("log", dir.path() / "link-to-log");
            const auto shell = in_shell(way.line, dir);
            EXPECT_EQ(shell.err, "");
            EXPECT_EQ(dir.read("status"), "0\n");
            EXPECT_EQ(dir.read(way.file), way.expected);
            EXPECT_TRUE(fs::is_symlink(dir.path() / "link-to-log"));
            for (const std::string& left : names_in(dir.path())) EXPECT_FALSE(left.starts_with('.')) << left;
        }
    }
}

// A descriptor that is not open, or open only for reading, takes no
// document, as a redirection to it (>&N) would fail; nor does the /dev/null
// put on a standard output the program was started without.
TEST(OutputFile, ADescriptorThatCannotBeWrittenIsRefused) {
    TempDir dir;
    dir.write("input", "kept\n");
    const struct {
        std::string line;
        std::string name;
    } cases[] = {
        {" -o /dev/fd/7", "/dev/fd/7"},
        {" -o /dev/stdin <input", "/dev/stdin"},
        {" -o /proc/self/fd/0 <input", "/proc/self/fd/0"},
        {" -o /dev/stdout >&-", "/dev/stdout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto shell = in_shell(program() + " -y 2000 -m 5" + c.line, dir);
        EXPECT_EQ(shell.status, 1);
        EXPECT_EQ(shell.err, "moonleaf: cannot create " + c.name + ": Bad file descriptor\n");
        EXPECT_EQ(dir.read("input"), "kept\n");
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"input"});
    }
}

// Whether a plain open of the path for writing, as a redirection (>>) opens
// it, succeeds for root or for user 65534: the system's own rule for links.
bool system_opens(const fs::path& path, bool unprivileged) {
    return run_command({"/bin/sh", "-c", ": >>\"$0\"", path.string()}, "", "/", unprivileged).status == 0;
}

void own_link(const fs::path& link, uid_t owner) {
    ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0) << link << ": " << std::strerror(errno);
}

// -o follows a symbolic link exactly where a plain open by the same user
// does: in a sticky world-writable directory, under fs.protected_symlinks,
// only a link the user or the directory's owner owns, at every link of a
// chain. Where the system follows, the file the links lead to is replaced;
// where it does not, the run says which link and why, and changes nothing.
// Runs as root and as user 65534 (on a machine whose setting is off, every
// link is followed, as the system follows it).
TEST(OutputFile, SymbolicLinksAsTheSystemFollowsThem) {
    constexpr uid_t root = 0;
    constexpr uid_t nobody = 65534;
    TempDir dir;
    fs::permissions(dir.path(), fs::perms(0755));
    const fs::path sticky = dir.path() / "sticky";
    const fs::path files = dir.path() / "files";
    fs::create_directory(sticky);
    fs::create_directory(files);
    fs::permissions(sticky, fs::perms(01777));
    fs::permissions(files, fs::perms(0777));
    const std::string whole = run_moonleaf({"-y", "2000", "-m", "5"}).out;
    const struct {
        std::vector<std::pair<fs::path, uid_t>> chain;  // the links, the first named by -o, each to the next
        bool unprivileged;
        fs::path refused;  // the link that the rule forbids root to follow, if any
    } cases[] = {
        {{{sticky / "theirs", nobody}}, false, sticky / "theirs"},
        {{{sticky / "the-directory-owners", root}}, true, {}},
        {{{sticky / "own", nobody}}, true, sticky / "own"},
        {{{sticky / "first", root}, {sticky / "second", nobody}}, false, sticky / "second"},
        {{{files / "not-sticky", nobody}}, false, {}},
    };
    int number = 0;
    for (const auto& c : cases) {
        const fs::path& named = c.chain.front().first;
        SCOPED_TRACE(named.filename().string() + (c.unprivileged ? ", as user 65534" : ", as root"));
        const fs::path target = files / ("target-" + std::to_string(++number));
        {
            std::ofstream(target) << "old\n";
        }
        fs::permissions(target, fs::perms(0666));
        for (std::size_t i = 0; i < c.chain.size(); ++i) {
            const fs::path next = i + 1 < c.chain.size() ? c.chain[i + 1].first : target;
            fs::create_symlink(next, c.chain[i].first);
            own_link(c.chain[i].first, c.chain[i].second);
        }
        // The rule, as root (who runs the tests) meets it.
        EXPECT_EQ(protected_link_of(named.string()), c.refused.string());
        const bool follows = system_opens(named, c.unprivileged);
        RunOptions options;
        options.working_directory = dir.path().string();
        options.unprivileged = c.unprivileged;
        const auto run = run_moonleaf({"-y", "2000", "-m", "5", "-o", named.string()}, options);
        ASSERT_NE(run.status, testing::cannot_switch_user) << run.err;
        if (follows) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(testing::read_file(target), whole);
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "moonleaf: cannot create " + named.string() +
                                   ": the system does not follow the symbolic link " +
                                   protected_link_of(named.string()) +
                                   ": in a sticky world-writable directory, it is owned by neither you nor the "
                                   "directory's owner\n");
            EXPECT_EQ(testing::read_file(target), "old\n");
        }
        for (const auto& [link, owner] : c.chain) EXPECT_TRUE(fs::is_symlink(link)) << link;
    }
    // The links stay links, and no new file is left anywhere.
    for (const fs::path& folder : {sticky, files})
        for (const std::string& left : names_in(folder)) EXPECT_FALSE(left.starts_with('.')) << left;
}

// As many links in a row as the system follows (40) lead to the file; one
// more is a loop.
TEST(OutputFile, AChainOfFortyLinksIsFollowed) {
    TempDir dir;
    dir.write("cal.txt", "old\n");
    for (int link = 1; link <= 41; ++link)
        fs::create_symlink(link == 1 ? "cal.txt" : "link-" + std::to_string(link - 1),
                           dir.path() / ("link-" + std::to_string(link)));
    RunOptions options;
    options.working_directory = dir.path().string();
    const auto forty = run_moonleaf({"-y", "2000", "-m", "5", "-o", "link-40"}, options);
    EXPECT_EQ(forty.status, 0) << forty.err;
    EXPECT_EQ(dir.read("cal.txt"), run_moonleaf({"-y", "2000", "-m", "5"}).out);
    const auto more = run_moonleaf({"-y", "2000", "-m", "5", "-o", "link-41"}, options);
    EXPECT_EQ(more.status, 1);
    EXPECT_EQ(more.err, "moonleaf: cannot create link-41: Too many levels of symbolic links\n");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link-1"));
}

// A file the user may write, whose directory takes no new file or whose
// sticky directory lets only its owner replace it, is refused whole, before
// anything is written; a redirection writes it in place.
TEST(OutputFile, AFileThatCannotBeReplacedIsRefusedWhole) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms(0755));
    for (const char* folder : {"read-only", "sticky"}) {
        dir.write(std::string(folder) + "/cal.txt", "old\n");
        fs::permissions(dir.path() / folder / "cal.txt", fs::perms(0666));
    }
    fs::permissions(dir.path() / "read-only", fs::perms(0755));
    fs::permissions(dir.path() / "sticky", fs::perms(01777));
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {"read-only/cal.txt", "its directory is read-only"},
        {"sticky/cal.txt", "its directory is sticky and the file is another user's"},
    };
    RunOptions options;
    options.working_directory = dir.path().string();
    options.unprivileged = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto run = run_moonleaf({"-y", "2000", "-m", "5", "-o", c.path}, options);
        ASSERT_NE(run.status, testing::cannot_switch_user) << run.err;
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "moonleaf: cannot replace " + c.path + ": " + c.reason + "\n");
        EXPECT_EQ(dir.read(c.path), "old\n");
        EXPECT_EQ(names_in(fs::path(dir.path() / c.path).parent_path()), std::vector<std::string>{"cal.txt"});
    }
    const auto redirected = run_command({"/bin/sh", "-c", program() + " -y 2000 -m 5 >read-only/cal.txt"}, "",
                                        dir.path().string(), true);
    EXPECT_EQ(redirected.status, 0) << redirected.err;
    EXPECT_EQ(dir.read("read-only/cal.txt"), run_moonleaf({"-y", "2000", "-m", "5"}).out);
}

// A file mounted on the name (a bind mount) cannot be renamed over: it is
// refused whole, and a redirection writes it. Runs in a mount namespace of
// its own where the machine allows one.
TEST(OutputFile, ABindMountedFileIsRefusedWhole) {
    TempDir dir;
    if (in_shell("unshare -m true", dir).status != 0) GTEST_SKIP() << "no mount namespace here";
    dir.write("mounted", "the mounted file\n");
    dir.write("cal.txt", "old\n");
    const auto shell = in_shell("unshare -m /bin/sh -c 'mount --bind mounted cal.txt || exit 99; " + program() +
                                    " -y 2000 -m 5 -o cal.txt; echo $? >status; cat cal.txt >seen; " + program() +
                                    " -y 2000 -m 5 >cal.txt'",
                                dir);
    if (shell.status == 99) GTEST_SKIP() << "no bind mount here: " << shell.err;
    EXPECT_EQ(shell.status, 0);
    EXPECT_EQ(shell.err, "moonleaf: cannot replace cal.txt: a file is mounted on it\n");
    EXPECT_EQ(dir.read("status"), "1\n");
    EXPECT_EQ(dir.read("seen"), "the mounted file\n");
    EXPECT_EQ(dir.read("mounted"), run_moonleaf({"-y", "2000", "-m", "5"}).out);
    EXPECT_EQ(dir.read("cal.txt"), "old\n");
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"cal.txt", "mounted", "seen", "status"}));
}

}  // namespace
}  // namespace moonleaf
