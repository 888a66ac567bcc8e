// Where a working directory keeps its year files: the folder its setting file names, else the
// folder of the environment variable, else the directory itself; a damaged setting or a folder
// that is not there stops the job with a message that names it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "formats/ephemeris_cache.h"
#include "tests/support/work_dir.h"

namespace fs = std::filesystem;

namespace {

// Sets the environment variable for one case and restores what was there before.
struct VariableSet {
    // Nothing here means that the variable was not set, which differs from set but empty; the
    // destructor needs the difference to restore either state.
    std::optional<std::string> before;
    // No value unsets the variable, an empty string sets it to empty. The old value is copied into
    // a string first, because the pointer from getenv need not survive the setenv that follows.
    explicit VariableSet(const std::optional<std::string>& value) {
        if (const char* old = std::getenv(ephemeris_cache_variable)) before = old;
        if (value) ::setenv(ephemeris_cache_variable, value->c_str(), 1);
        else ::unsetenv(ephemeris_cache_variable);
    }
    // Runs at the end of the scope even when a failed ASSERT leaves the test early, so that one
    // case's variable does not reach later tests.
    ~VariableSet() {
        if (before) ::setenv(ephemeris_cache_variable, before->c_str(), 1);
        else ::unsetenv(ephemeris_cache_variable);
    }
};

}  // namespace

TEST(EphemerisCache, TheSettingFileThenTheVariableNameTheFolder) {
    TempWorkDir dir;
    // Made absolute only after the working directory has changed, because a relative name is
    // resolved against the current directory.
    const std::string shared = fs::absolute("shared").string();
    const std::string other = fs::absolute("other").string();
    fs::create_directory(shared);
    fs::create_directory(other);
    const std::string setting = "The ephemeris cache setting EPHCACHE.DAT is damaged: ";
    // An empty message means success, and then an empty folder stands for the working directory
    // itself. When a message is expected, the folder is not looked at.
    struct Case {
        const char* what;
        std::optional<std::string> file;  // nothing: no setting file
        std::optional<std::string> variable;
        std::string folder;
        std::string message;
    };
    // An empty variable counts as none, but an empty setting file is damage: with the variable set
    // to a good folder the job still stops, and does not fall back to it. The missing folder and
    // the file in a folder's place show that the message also names where the setting came from.
    const Case cases[] = {
        {"neither", std::nullopt, std::nullopt, "", ""},
        {"an empty variable", std::nullopt, "", "", ""},
        {"the file", shared + "\r\n", std::nullopt, shared, ""},
        {"the file without a line end", shared, other, shared, ""},
        {"the file before the variable", shared + "\r\n", other, shared, ""},
        {"the variable", std::nullopt, other, other, ""},
        {"an empty file", "", other, "", setting + "it is empty."},
        {"two lines", shared + "\r\n" + other + "\r\n", std::nullopt, "", setting + "it holds 2 lines, not one."},
        {"a relative path", "shared\r\n", std::nullopt, "", setting + "the folder is not named by an absolute path."},
        {"a control character", "/tmp/a\tb\r\n", std::nullopt, "", setting + "the folder's name holds a control character."},
        {"a relative variable", std::nullopt, "shared", "",
         "The environment variable QX_EPHEMERIS_CACHE names no ephemeris cache: the folder is not named by an "
         "absolute path."},
        {"a missing folder", shared + "/gone\r\n", std::nullopt, "",
         "The ephemeris cache folder " + shared + "/gone (named by EPHCACHE.DAT) does not exist."},
        {"a file for a folder", std::nullopt, shared + "/EPHCACHE.DAT", "",
         "The ephemeris cache folder " + shared + "/EPHCACHE.DAT (named by the environment variable "
         "QX_EPHEMERIS_CACHE) is not a folder."},
    };
    // Gives the last case a regular file to name as its folder. It lies inside shared, so it is
    // not the setting file of the working directory.
    write_file("shared/EPHCACHE.DAT", "x\r\n");
    for (const Case& c : cases) {
        // The cases share one directory, so the setting of the case before has to go first;
        // removing a file that is not there is no error.
        fs::remove("EPHCACHE.DAT");
        if (c.file) write_file("EPHCACHE.DAT", *c.file);
        const VariableSet variable(c.variable);
        const Outcome<std::string> folder = year_file_folder();
        EXPECT_EQ(folder.message, c.message) << c.what;
        if (c.message.empty()) {
            ASSERT_TRUE(folder) << c.what;
            EXPECT_EQ(*folder, c.folder) << c.what;
        }
    }
}

TEST(EphemerisCache, UsingAFolderMakesItAbsoluteMakesItAndWritesTheSetting) {
    TempWorkDir dir;
    fs::create_directory("work");
    // The folder is taken relative to the current directory, not to work, and is tidied:
    // "caches/./years/" loses its "." and its trailing slash. The setting file goes into work.
    const Outcome<std::string> used = use_ephemeris_cache("work", "caches/./years/");
    ASSERT_TRUE(used) << used.message;
    const std::string expected = (fs::current_path() / "caches/years").string();
    EXPECT_EQ(*used, expected);
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_EQ(read_file("work/EPHCACHE.DAT"), expected + "\r\n");
    // year_file_folder looks in the current directory, so the test has to enter work to find the
    // setting. The variable is unset as well, or it would supply a folder once the setting is
    // removed.
    fs::current_path("work");
    const VariableSet no_variable(std::nullopt);
    EXPECT_EQ(*year_file_folder(), expected);
    EXPECT_TRUE(remove_ephemeris_cache(""));
    EXPECT_FALSE(fs::exists("EPHCACHE.DAT"));
    EXPECT_EQ(*year_file_folder(), "");

    // A regular file stands where a parent folder would be needed, so the folder cannot be made.
    // The refusal must come before the setting is written, or the directory would name a folder
    // that does not exist.
    write_file("plain", "a file\r\n");
    const Outcome<std::string> refused = use_ephemeris_cache("", "plain/years");
    EXPECT_EQ(refused.message, "the ephemeris cache folder " + (fs::current_path() / "plain/years").string() +
                                   " cannot be made");
    EXPECT_FALSE(fs::exists("EPHCACHE.DAT"));
    // The literal is split so that the b is not taken as a further hex digit of the escape.
    EXPECT_EQ(check_cache_folder("/var/cache/a\x1b" "b").message, "the folder's name holds a control character");
}
