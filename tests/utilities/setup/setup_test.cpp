// Preparing a working directory from the shipped data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <sys/wait.h>

#include "common/files.h"
#include "formats/sky_event_texts.h"
#include "formats/working_directory_files.h"
#include "utilities/setup/working_directory_setup.h"
#include "tests/support/work_dir.h"

namespace fs = std::filesystem;

namespace {

void put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(replace_file(file.string(), bytes));
}

}  // namespace

TEST(Setup, CopiesEveryDataFolderAndKeepsTheOperatorsDefaults) {
    TempWorkDir dir;
    put("data/planets/JUPITER.EPH", "new table");
    put("data/planets/README.md", "about the tables");
    put("data/delineations/SUTRNA.DYS", "texts");
    put("data/atlas/PLACES.TXT", "a folder of a kind not known today");
    put("data/ZONES.TXT", "a file of the data folder's own");
    put("data/defaults/ASPECT.DAT", "default aspects");
    put("data/defaults/TITLE.FIL", "default titles");
    put("work/JUPITER.EPH", "old table");
    put("work/ASPECT.DAT", "the operator's aspects");
    put("work/TITLE.FIL", "");
    put("work/I!FCF", "jobs");

    const Outcome<PreparedFiles> result = prepare_working_directory("data", "work");
    ASSERT_EQ(result.message, "");
    EXPECT_EQ(result->copied, (std::vector<std::string>{"ZONES.TXT", "PLACES.TXT", "TITLE.FIL", "SUTRNA.DYS",
                                                       "JUPITER.EPH"}));
    EXPECT_EQ(result->kept, (std::vector<std::string>{"ASPECT.DAT"}));
    EXPECT_EQ(read_file("work/JUPITER.EPH"), "new table");
    EXPECT_EQ(read_file("work/PLACES.TXT"), "a folder of a kind not known today");
    EXPECT_EQ(read_file("work/ASPECT.DAT"), "the operator's aspects");
    EXPECT_EQ(read_file("work/TITLE.FIL"), "default titles");  // an empty one is replaced
    EXPECT_EQ(read_file("work/I!FCF"), "jobs");
    EXPECT_FALSE(fs::exists("work/README.md"));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("work")) ++files;
    EXPECT_EQ(files, 7);  // no temporaries left

    // A second run replaces the data and still keeps the operator's files.
    const Outcome<PreparedFiles> again = prepare_working_directory("data", "work");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->kept, (std::vector<std::string>{"ASPECT.DAT", "TITLE.FIL"}));
}

TEST(Setup, MakesAMissingDirectoryAndRefusesWithoutData) {
    TempWorkDir dir;
    put("data/defaults/ASPECT.DAT", "aspects");
    EXPECT_EQ(prepare_working_directory("data", "a/b").message, "");
    EXPECT_EQ(read_file("a/b/ASPECT.DAT"), "aspects");

    const Outcome<PreparedFiles> absent = prepare_working_directory("nothing", "c");
    EXPECT_NE(absent.message.find("data folder nothing is missing"), std::string::npos);
    EXPECT_FALSE(fs::exists("c"));
    fs::create_directories("empty/planets");
    put("empty/README.md", "only documentation");
    EXPECT_NE(prepare_working_directory("empty", "c").message.find("holds no data"), std::string::npos);
    EXPECT_FALSE(fs::exists("c"));

    put("d/file", "a file where the directory should be");
    EXPECT_NE(prepare_working_directory("data", "d/file").message, "");
}

// The data staged beside the programs prepares a directory job entry accepts.
TEST(Setup, ShippedDataPreparesADirectoryJobEntryAccepts) {
    const fs::path data = shipped_data_directory(fs::path(binary_path("bin")), "../share/orbwright");
    EXPECT_EQ(data, fs::path(binary_path("share/orbwright")).lexically_normal());
    TempWorkDir dir;
    const Outcome<PreparedFiles> result = prepare_working_directory(data, ".");
    ASSERT_EQ(result.message, "");
    EXPECT_TRUE(missing_prepared_files().empty());
    // Besides the files job entry needs, the atlas, which it uses when it is there, and the sky
    // event texts, which only the jobs that print sky events need.
    EXPECT_EQ(result->copied.size(), prepared_directory_files().size() + 1 + sky_text_file_count);
    EXPECT_NE(std::find(result->copied.begin(), result->copied.end(), "ATLAS.GZ"), result->copied.end());
    for (int file = 1; file <= sky_text_file_count; ++file) {
        const std::string name = sky_text_file_name(static_cast<SkyTextFile>(file));
        EXPECT_NE(std::find(result->copied.begin(), result->copied.end(), name), result->copied.end()) << name;
    }
    EXPECT_TRUE(check_sky_text_files()) << check_sky_text_files().message;
}

// QXSETUP --cache writes the cache folder (absolute, made when missing) into the directory's
// setting, --no-cache removes it, and a command line that gives both or no folder is refused
// with nothing done.
TEST(Setup, TheCacheOptionsWriteAndRemoveTheDirectorysSetting) {
    TempWorkDir dir;
    const std::string setup = binary_path("bin/QXSETUP");
    const auto status_of = [&](const std::string& arguments) {
        const int status = std::system((setup + " " + arguments + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(status_of("--cache years/cache work"), 0);
    const std::string folder = (fs::current_path() / "years/cache").string();
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(read_file("work/EPHCACHE.DAT"), folder + "\r\n");
    EXPECT_EQ(status_of("--precise work"), 0);
    EXPECT_EQ(read_file("work/EPHCACHE.DAT"), folder + "\r\n");
    EXPECT_EQ(status_of("--no-cache work"), 0);
    EXPECT_FALSE(fs::exists("work/EPHCACHE.DAT"));
    for (const char* refused : {"--cache a --no-cache work", "--cache", "--cache= work"}) {
        EXPECT_EQ(status_of(refused), 2) << refused;
        EXPECT_FALSE(fs::exists("work/EPHCACHE.DAT")) << refused;
    }
}
