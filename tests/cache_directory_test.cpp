// The cache directory cannot be turned against its user: a link, a FIFO, a
// device or another user's file planted where a cache file goes is never
// opened, read or written through, and a directory another user could have
// planted or may write to is not used at all (with one warning). Whatever
// was planted, the documents are the bytes of a run without a cache, and no
// run hangs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/cjk_font.h"
#include "support/forged_font_cache.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

namespace fs = std::filesystem;

// A user the tests are not: what they plant is another user's.
constexpr uid_t other_user = 65534;

// A PCL month page from a font: its characters' bitmaps go into the cache.
const std::vector<std::string> font_run = {"-l", "-y", "2026", "-m", "2", "-f", testing::cjk_font_file};

struct Place {
    // The cache file's name, which the font file's device and inode make.
    explicit Place(const std::string& name) : file(directory / name) {}
    const testing::TempDir dir;
    const fs::path cache_home = dir.path() / "cache";
    const fs::path directory = cache_home / "moonleaf";
    const fs::path file;
    const fs::path victim = dir.path() / "victim";
    std::map<std::string, std::string> environment{{"XDG_CACHE_HOME", cache_home.string()}};
};

testing::RunResult run_in(const Place& place, const std::vector<std::string>& arguments = font_run) {
    testing::RunOptions options;
    options.environment = place.environment;
    options.timeout_seconds = 20;  // a run that waits on a FIFO ends, and fails
    return testing::run_moonleaf(arguments, options);
}

std::vector<std::string> names_in(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    return names;
}

bool is_character_device(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

void make_device(const fs::path& path) {
    // The numbers of /dev/null: harmless should the test fail. A container
    // may forbid making devices even to root; the case is then a missing file.
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        ASSERT_EQ(errno, EPERM) << path;
        std::cout << "no device made at " << path << ": not permitted here\n";
    }
}

void make_fifo(const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0) << path; }

class CacheAttacks : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "planting another user's files takes root";
        SKIP_WITHOUT_CJK_FONT();
        const testing::RunResult without = testing::run_moonleaf(font_run);
        ASSERT_EQ(without.status, 0) << without.err;
        document_ = without.out;
        const testing::TempDir scratch;
        testing::RunOptions options;
        options.environment = {{"XDG_CACHE_HOME", scratch.path().string()}};
        ASSERT_TRUE(testing::run_moonleaf(font_run, options).out == document_);
        const std::vector<std::string> names = names_in(scratch.path() / "moonleaf");
        ASSERT_EQ(names.size(), 1u);
        name_ = names.front();
        whole_ = testing::read_file(scratch.path() / "moonleaf" / name_);
        // A whole cache whose bitmaps stand a few dots off: a document that
        // read it is not the one without.
        forged_ = testing::with_raster_tops(whole_, 5);
        scratch.write("moonleaf/" + name_, forged_);
        ASSERT_FALSE(testing::run_moonleaf(font_run, options).out == document_);
    }
    std::string document_;  // without a cache
    std::string name_;      // of the cache file
    std::string whole_;     // the cache file that the run writes
    std::string forged_;
};

// Planted as the cache file itself, in a directory of the user's: never
// opened, nothing it leads to is touched, and the run puts a whole cache
// file of its own in its place (a rename replaces the name, never what it
// leads to). No word: only the user or root could have put it there.
TEST_F(CacheAttacks, WhatIsPlantedAsACacheFileIsNeverOpenedAndIsReplaced) {
    const struct {
        const char* what;
        std::function<void(const Place&, const std::string& forged)> plant;
    } attacks[] = {
        {"a link to a file", [](const Place& p, const std::string&) { fs::create_symlink(p.victim, p.file); }},
        {"a link to /dev/null", [](const Place& p, const std::string&) { fs::create_symlink("/dev/null", p.file); }},
        {"a link to a device",
         [](const Place& p, const std::string&) {
             make_device(p.dir.path() / "device");
             fs::create_symlink(p.dir.path() / "device", p.file);
         }},
        {"a device", [](const Place& p, const std::string&) { make_device(p.file); }},
        {"a FIFO", [](const Place& p, const std::string&) { make_fifo(p.file); }},
        {"a link to a FIFO",
         [](const Place& p, const std::string&) {
             make_fifo(p.dir.path() / "fifo");
             fs::create_symlink(p.dir.path() / "fifo", p.file);
         }},
        {"a link to a forged cache of another user",
         [](const Place& p, const std::string& forged) {
             p.dir.write("victim", forged);
             ASSERT_EQ(::chown(p.victim.c_str(), other_user, other_user), 0);
             fs::create_symlink(p.victim, p.file);
         }},
        {"a forged cache of another user",
         [](const Place& p, const std::string& forged) {
             p.dir.write("cache/moonleaf/" + p.file.filename().string(), forged);
             ASSERT_EQ(::chown(p.file.c_str(), other_user, other_user), 0);
         }},
    };
    // A case of its own, so that an assertion that fails ends it alone.
    const auto try_attack = [this](const auto& attack) {
        SCOPED_TRACE(attack.what);
        Place place(name_);
        fs::create_directories(place.directory);
        place.dir.write("victim", "precious\n");
        attack.plant(place, forged_);
        const std::string victim_before = testing::read_file(place.victim);
        const testing::RunResult run = run_in(place);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(run.out == document_);
        EXPECT_EQ(testing::read_file(place.victim), victim_before);
        if (fs::exists(place.dir.path() / "device")) {
            EXPECT_TRUE(is_character_device(place.dir.path() / "device"));
        }
        EXPECT_TRUE(is_character_device("/dev/null"));
        // In its place a whole cache file of the user's alone, and nothing beside it.
        struct stat status {};
        ASSERT_EQ(::lstat(place.file.c_str(), &status), 0);
        ASSERT_TRUE(S_ISREG(status.st_mode));  // and so read without waiting
        EXPECT_EQ(status.st_uid, ::geteuid());
        EXPECT_EQ(status.st_mode & 07777, 0600u);
        EXPECT_TRUE(testing::read_file(place.file) == whole_);
        EXPECT_EQ(names_in(place.directory), std::vector<std::string>{name_});
    };
    for (const auto& attack : attacks) try_attack(attack);
}

// A cache directory another user could have set up, or may change, is not
// used: nothing in it is read, nothing is written there or where it leads,
// and the run says so once.
TEST_F(CacheAttacks, ADirectoryNotTheUsersAloneIsNotUsed) {
    const struct {
        const char* what;
        std::function<void(const Place&)> plant;
        const char* why;
    } attacks[] = {
        {"a directory others may write to", [](const Place& p) { fs::permissions(p.directory, fs::perms(0757)); },
         "writable by its group or by others"},
        {"a sticky directory anyone may write to", [](const Place& p) { fs::permissions(p.directory, fs::perms(01777)); },
         "writable by its group or by others"},
        {"a directory its group may write to", [](const Place& p) { fs::permissions(p.directory, fs::perms(0770)); },
         "writable by its group or by others"},
        {"a directory of another user",
         [](const Place& p) { ASSERT_EQ(::chown(p.directory.c_str(), other_user, other_user), 0); },
         "owned by another user"},
        {"a link to a directory",
         [](const Place& p) {
             fs::rename(p.directory, p.dir.path() / "elsewhere");
             fs::create_symlink(p.dir.path() / "elsewhere", p.directory);
         },
         "a symbolic link"},
    };
    for (const auto& attack : attacks) {
        SCOPED_TRACE(attack.what);
        Place place(name_);
        fs::create_directories(place.directory);
        place.dir.write("cache/moonleaf/" + name_, forged_);
        attack.plant(place);
        const testing::RunResult run = run_in(place);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "moonleaf: not using the cache directory " + place.directory.string() + ": it is " +
                               attack.why + "\n");
        EXPECT_TRUE(run.out == document_);  // the forged file was not read
        EXPECT_EQ(names_in(place.directory), std::vector<std::string>{name_});
        EXPECT_TRUE(testing::read_file(place.file) == forged_);
    }
    // A file where the directory goes is not one either.
    Place place(name_);
    place.dir.write("cache/moonleaf", "notes\n");
    const testing::RunResult run = run_in(place);
    EXPECT_EQ(run.err, "moonleaf: not using the cache directory " + place.directory.string() + ": it is not a directory\n");
    EXPECT_TRUE(run.out == document_);
    EXPECT_EQ(testing::read_file(place.directory), "notes\n");
}

// One warning for a run of many characters, with times as well.
TEST_F(CacheAttacks, OneWarningForARun) {
    Place place(name_);
    fs::create_directories(place.directory);
    fs::permissions(place.directory, fs::perms(0777));
    const std::vector<std::string> page = {"-p", "-T", "-y", "2026", "-m", "2", "-f", testing::cjk_font_file};
    const testing::RunResult run = run_in(place, page);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "moonleaf: not using the cache directory " + place.directory.string() +
                           ": it is writable by its group or by others\n");
    EXPECT_TRUE(names_in(place.directory).empty());
}

// A missing directory is made, the user's alone, with the directories above
// it; but a home that is not there is not made, nor anything in it.
TEST_F(CacheAttacks, AMissingDirectoryIsMadeButNeverAMissingHome) {
    const struct {
        const char* what;
        std::map<std::string, std::string> variables;  // paths below the test's directory
        const char* made;                              // none when empty
    } cases[] = {
        {"a missing home", {{"HOME", "home"}}, ""},
        {"a cache home in a missing home", {{"HOME", "home"}, {"XDG_CACHE_HOME", "home/.cache"}}, ""},
        {"a home without .cache", {{"HOME", "ann"}}, "ann/.cache/moonleaf"},
        {"a cache home of several missing directories", {{"XDG_CACHE_HOME", "new/deeper"}}, "new/deeper/moonleaf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Place place(name_);
        place.environment.clear();
        for (const auto& [name, below] : c.variables) place.environment[name] = (place.dir.path() / below).string();
        if (std::string(c.what) == "a home without .cache") fs::create_directory(place.dir.path() / "ann");
        const testing::RunResult run = run_in(place);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(run.out == document_);
        if (*c.made == '\0') {
            EXPECT_FALSE(fs::exists(place.dir.path() / "home"));
            continue;
        }
        const fs::path made = place.dir.path() / c.made;
        EXPECT_EQ(names_in(made), std::vector<std::string>{name_});
        for (fs::path d = made; d != place.dir.path() && d != place.dir.path() / "ann"; d = d.parent_path())
            EXPECT_EQ(fs::status(d).permissions() & fs::perms::all, fs::perms::owner_all) << d;
    }
}

}  // namespace
}  // namespace moonleaf
