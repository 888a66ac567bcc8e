// Job entry's two warnings before a job goes wrong unseen: a directory that is not prepared,
// refused before the dialog, and a job without a chart whose format file selects no pair the
// report can print, shown under the job review.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/files.h"
#include "common/state_block.h"
#include "formats/working_directory_files.h"
#include "stages/front/format_file.h"
#include "stages/front/job_review.h"
#include "stages/front/pair_selections.h"
#include "stages/front/working_directory_check.h"
#include "stages/report/transit_search.h"
#include "tests/stages/front/front_script.h"
#include "tests/support/work_dir.h"

namespace fs = std::filesystem;

namespace {

int files_in(const fs::path& dir) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++count;
    return count;
}

void write_prepared_files() {
    for (const std::string& name : prepared_directory_files()) write_file(name, "x");
}

}  // namespace

TEST(PreparedDirectory, NamesTheAspectTablePlanetTablesAndDelineationFiles) {
    const std::vector<std::string> names = prepared_directory_files();
    ASSERT_EQ(names.size(), 38u);
    EXPECT_EQ(names.front(), "ASPECT.DAT");
    for (const char* name : {"JUPITER.EPH", "SATURN.EPH", "URANUS.EPH", "NEPTUNE.EPH", "PLUTO.EPH",
                             "SUTRNA.DYS", "NOTRNA.DYS", "SUTRTR.DYS", "PLTRTR.DYS", "NOHOUSE.DYS"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_EQ(std::find(names.begin(), names.end(), "NOTRTR.DYS"), names.end());
}

TEST(PreparedDirectory, MissingMeansAbsentOrEmptyAndLookingLeavesTheDirectoryAsItWas) {
    TempWorkDir dir;
    EXPECT_EQ(missing_prepared_files().size(), 38u);
    EXPECT_EQ(files_in(dir.path), 0);

    write_prepared_files();
    EXPECT_TRUE(missing_prepared_files().empty());
    write_file("ASPECT.DAT", "");
    delete_file("PLUTO.EPH");
    EXPECT_EQ(missing_prepared_files(), (std::vector<std::string>{"ASPECT.DAT", "PLUTO.EPH"}));
    // The empty aspect table is the operator's file: looking does not delete it.
    EXPECT_TRUE(fs::exists("ASPECT.DAT"));
}

TEST(PreparedDirectory, RefusalNamesTheFirstMissingFileAndTheCommandThatPrepares) {
    EXPECT_EQ(check_prepared_directory({}).message, "");
    const std::string one = check_prepared_directory({"ASPECT.DAT"}).message;
    EXPECT_NE(one.find("\nASPECT.DAT is missing.\n"), std::string::npos) << one;
    EXPECT_NE(one.find("'QXSETUP .'"), std::string::npos);
    EXPECT_NE(check_prepared_directory({"ASPECT.DAT", "PLUTO.EPH"}).message.find("(and 1 other data file)"),
              std::string::npos);
    const std::string many = check_prepared_directory(prepared_directory_files()).message;
    EXPECT_NE(many.find("ASPECT.DAT is missing (and 37 other data files).\n"), std::string::npos);
    std::size_t start = 0;
    for (std::size_t end; (end = many.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 79u) << many.substr(start, end - start);
}

TEST(PreparedDirectory, ReadyOnlyWhenEveryFileIsThere) {
    TempWorkDir dir;
    EXPECT_FALSE(working_directory_ready());
    EXPECT_EQ(files_in(dir.path), 0);
    write_prepared_files();
    EXPECT_TRUE(working_directory_ready());
}

namespace {

TransitTransitTable table_with(const std::vector<std::pair<int, int>>& pairs) {
    TransitTransitTable table{};
    for (const auto& [row, column] : pairs) table[row][column] = -1;
    return table;
}

}  // namespace

// The job entry's answer agrees with what the report reads from the same file.
TEST(PrintablePairs, AgreeWithTheReportsReadingOfTheFormatFile) {
    TempWorkDir dir;
    TransitTransitTable defaults{};
    set_default_transit_transit(defaults);
    TransitNatalTable natal{};
    set_default_transit_natal(natal);
    struct Case {
        const char* what;
        TransitTransitTable table;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"default selection", defaults, true},
        {"nothing selected", TransitTransitTable{}, false},
        {"only Moon with Sun", table_with({{2, 1}}), true},
        {"only N. Node with Pluto", table_with({{11, 10}}), true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(write_format_file("CASE.FMT", natal, c.table));
        EXPECT_EQ(selects_transit_transit_pair("CASE.FMT"), c.expected) << c.what;
        StageStateBlock block;
        block.format_file_name = "CASE.FMT";
        block.transit_transit_delineation = -1;
        PairSelections read;
        ASSERT_TRUE(report::read_pair_selections(block, read));
        bool any = false;
        for (int i = 2; i <= 11; ++i)
            for (int k = 1; k < i; ++k) any = any || read.transit_transit[i][k] == -1;
        EXPECT_EQ(any, c.expected) << c.what;
    }
    // Flags other than -1 and " 0", short lines and a missing table make no format file: what it
    // selects cannot be told (the job stops on it when it comes up).
    std::vector<std::string> lines = format_file_lines(natal, TransitTransitTable{});
    lines[15] = "MO:  1";
    lines[16] = "ME: -";
    lines[17] = "VE:";
    ASSERT_TRUE(replace_file("ODD.FMT", crlf_text(lines)));
    EXPECT_EQ(selects_transit_transit_pair("ODD.FMT"), std::nullopt);
    lines.resize(14);
    ASSERT_TRUE(replace_file("SHORT.FMT", crlf_text(lines)));
    EXPECT_EQ(selects_transit_transit_pair("SHORT.FMT"), std::nullopt);
    EXPECT_EQ(selects_transit_transit_pair("ABSENT.FMT"), std::nullopt);
}

namespace {

const std::vector<std::string> another_no = {"n", ""};

// A natal job that saves its format file NATAL.FMT without transit-transit pairs.
std::vector<std::string> natal_job_saving_format() {
    return std::vector<std::string>{"2", "n", "n"} + answers::natal_items() +
           std::vector<std::string>{"n", "y", "n", "n", "y", "natal", "", "y", "y"} +
           answers::period_and_review();
}

std::vector<std::string> world_job_using(const std::string& format) {
    return std::vector<std::string>{"1", "y", format} + answers::period_and_review();
}

}  // namespace

TEST(PrintablePairs, WorldJobWithAFormatOfNoPairIsWarnedAtItsReviewAndStoredAsBefore) {
    TempWorkDir dir;
    const FrontRun first = run_front(natal_job_saving_format() + another_no);
    ASSERT_TRUE(first.interpreter_started) << first.output;
    ASSERT_EQ(selects_transit_transit_pair("NATAL.FMT"), false);
    const std::string warning = no_printable_pair_warning("NATAL.FMT");
    EXPECT_LE(no_printable_pair_warning(std::string(20, 'X') + ".FMT").size(), 79u);
    EXPECT_EQ(count_of(first.output, warning), 0);  // a natal job prints its natal contacts

    const FrontRun world = run_front(world_job_using("natal") + another_no);
    ASSERT_TRUE(world.interpreter_started) << world.output;
    EXPECT_EQ(count_of(world.output, "\n" + warning + "\n\nE to edit, C to continue as shown "), 1)
        << world.output;
    const std::vector<std::string> stored = crlf_lines("I!FCF");
    ASSERT_EQ(stored.size(), 26u);
    EXPECT_EQ(stored[11], "NATAL.FMT");

    // The same job with a format that selects pairs: no warning, and the job file differs only
    // in the format file's name.
    write_format_file("PAIRS.FMT", TransitNatalTable{}, table_with({{7, 6}}));
    const FrontRun with_pairs = run_front(world_job_using("pairs") + another_no);
    EXPECT_EQ(count_of(with_pairs.output, "selects no transit-transit pair"), 0);
    std::vector<std::string> expected = stored;
    expected[11] = "PAIRS.FMT";
    EXPECT_EQ(crlf_lines("I!FCF"), expected);
    // The console differs by the warning line alone.
    std::string without_warning = world.output;
    without_warning.erase(without_warning.find(warning + "\n"), warning.size() + 1);
    for (std::size_t at; (at = without_warning.find("NATAL.FMT")) != std::string::npos;)
        without_warning.replace(at, 9, "PAIRS.FMT");
    EXPECT_EQ(without_warning, with_pairs.output);
}

TEST(PrintablePairs, WarningFollowsTheJobThroughTheReview) {
    TempWorkDir dir;
    ASSERT_TRUE(run_front(natal_job_saving_format() + another_no).interpreter_started);
    // A world job with a format of pairs, changed at the review to NATAL.FMT and back.
    write_format_file("PAIRS.FMT", TransitNatalTable{}, table_with({{7, 6}}));
    std::vector<std::string> job = world_job_using("pairs");
    job.pop_back();
    job = job + std::vector<std::string>{"e", "6", "y", "natal", "e", "6", "y", "pairs", "c"};
    const FrontRun run = run_front(job + another_no);
    ASSERT_TRUE(run.interpreter_started) << run.output;
    EXPECT_EQ(count_of(run.output, "Please review your choices:"), 3);
    EXPECT_EQ(count_of(run.output, no_printable_pair_warning("NATAL.FMT")), 1);
}
