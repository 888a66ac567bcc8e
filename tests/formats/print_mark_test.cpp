// The print mark: taken once per job, used only while the job control file is as it was, and
// cutting the printer file back to where the unfinished job began.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/files.h"
#include "formats/print_mark.h"
#include "tests/support/work_dir.h"

namespace fs = std::filesystem;

TEST(PrintMark, AnUnfinishedJobsPagesAreCutBackAndOnlyThose) {
    TempWorkDir dir;
    EXPECT_TRUE(mark_job_start());  // no job control file: nothing to mark
    EXPECT_FALSE(fs::exists(print_mark_file));

    write_file("I!FCF", "two jobs\r\n");
    write_file("LPT1.PRN", "earlier\f");
    ASSERT_TRUE(mark_job_start());
    EXPECT_TRUE(fs::exists(print_mark_file));
    ASSERT_TRUE(append_to_file("LPT1.PRN", "wheel\r\n\f\r\nhalf a pa"));
    ASSERT_TRUE(mark_job_start());  // a later visit for the same job keeps the mark
    EXPECT_EQ(cut_back_to_mark().message, "");
    EXPECT_EQ(read_file("LPT1.PRN"), "earlier\f");

    // The job is finished and left the job control file: what it printed stays.
    ASSERT_TRUE(append_to_file("LPT1.PRN", "whole job\f"));
    write_file("I!FCF", "one job\r\n");
    EXPECT_EQ(cut_back_to_mark().message, "");
    EXPECT_EQ(read_file("LPT1.PRN"), "earlier\fwhole job\f");
    ASSERT_TRUE(mark_job_start());
    ASSERT_TRUE(append_to_file("LPT1.PRN", "next job, cut short"));
    EXPECT_EQ(cut_back_to_mark().message, "");
    EXPECT_EQ(read_file("LPT1.PRN"), "earlier\fwhole job\f");

    // The operator took the printer file away: the mark moves to its new end.
    fs::remove("LPT1.PRN");
    EXPECT_EQ(cut_back_to_mark().message, "");
    ASSERT_TRUE(append_to_file("LPT1.PRN", "printed again, cut short"));
    EXPECT_EQ(cut_back_to_mark().message, "");
    EXPECT_EQ(read_file("LPT1.PRN"), "");

    // Dropped, or damaged, the mark is never used.
    ASSERT_TRUE(append_to_file("LPT1.PRN", "kept"));
    EXPECT_TRUE(drop_mark());
    EXPECT_FALSE(fs::exists(print_mark_file));
    EXPECT_EQ(cut_back_to_mark().message, "");
    write_file(print_mark_file, "not a mark");
    EXPECT_EQ(cut_back_to_mark().message, "");
    EXPECT_EQ(read_file("LPT1.PRN"), "kept");
    ASSERT_TRUE(mark_job_start());
    ASSERT_TRUE(append_to_file("LPT1.PRN", " and more"));
    EXPECT_EQ(cut_back_to_mark().message, "");
    EXPECT_EQ(read_file("LPT1.PRN"), "kept");
}
