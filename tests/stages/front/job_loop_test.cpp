// The banner, the job loop and the job control file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/files.h"
#include "stages/front/banner.h"
#include "formats/job_control_file.h"
#include "tests/stages/front/front_script.h"
#include "tests/support/work_dir.h"

namespace {

const std::vector<std::string> another_no = {"n", ""};
// Has no printer answer, since the next job's menu follows directly.
const std::vector<std::string> another_yes = {"y"};

// Reads the file anew at each call, so it shows the state on disk at that moment. An absent file
// gives an empty list.
std::vector<std::string> job_file() { return crlf_lines("I!FCF"); }

}  // namespace

TEST(Banner, BoxOf79ColumnsWithTitleOnItsThirdLine) {
    const auto lines = banner_lines();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], std::string(79, '*'));
    std::size_t last_frame = 0;
    // Keeps the last full row of asterisks, the bottom frame. The lines between it and the top
    // frame at index 1 are the box's contents.
    for (std::size_t i = 2; i < lines.size(); ++i)
        if (lines[i] == std::string(79, '*')) last_frame = i;
    ASSERT_GT(last_frame, 3u);
    for (std::size_t i = 2; i < last_frame; ++i) {
        // Stops the test on a line of another width before front, back and substr rely on its
        // length.
        ASSERT_EQ(lines[i].size(), 79u);
        EXPECT_EQ(lines[i].front(), '*');
        EXPECT_EQ(lines[i].back(), '*');
        // Centred between the asterisks, a half column rounded up: an odd blank goes left.
        const std::string inside = lines[i].substr(1, 77);
        const std::size_t first = inside.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        const std::size_t length = inside.find_last_not_of(' ') + 1 - first;
        // A text of 20 characters leaves 57 blanks: (57 + 1) / 2 = 29 go to the left and 28 to the
        // right. With 19 characters there are 58, and both sides get 29.
        EXPECT_EQ(first, (77 - length + 1) / 2) << lines[i];
    }
    EXPECT_NE(lines[3].find("ORBWRIGHT Skyledger"), std::string::npos);
    const std::vector<std::string> keys(lines.end() - 4, lines.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"", "o   Ctrl-R to restart an interrupted job",
                                              "o   Ctrl-C to exit to system",
                                              "o   Any other key to continue"}));
}

TEST(Banner, CtrlCAndEndOfInputEndTheProgramWithoutTouchingTheJobFile) {
    // The first script is the Ctrl-C key, the second has no input at all. Both end with status 0,
    // unlike input that runs out at a later question, which gives 1.
    for (const std::string& script : {std::string("\x03"), std::string()}) {
        TempWorkDir dir;
        write_file("I!FCF", "old job\r\n");
        const FrontRun run = run_front_script(script);
        EXPECT_EQ(run.status, 0);
        EXPECT_FALSE(run.interpreter_started);
        EXPECT_EQ(read_file("I!FCF"), "old job\r\n");
    }
}

TEST(Banner, CtrlRKeepsTheJobFileAndStartsTheInterpreter) {
    TempWorkDir dir;
    write_file("I!FCF", "old job\r\n");
    write_file("D$A$T$A$.3", "kept for the restart");
    // The key is Ctrl-R. The one empty answer is for the printer prompt, as no job questions are
    // asked on a restart.
    const FrontRun run = run_front({""}, '\x12');
    EXPECT_TRUE(run.interpreter_started);
    EXPECT_NE(run.output.find("Ready printer, then hit return "), std::string::npos);
    EXPECT_EQ(read_file("I!FCF"), "old job\r\n");
    // A restart must not clear temporaries, because the kept job file may still name them.
    EXPECT_TRUE(file_present("D$A$T$A$.3"));
}

TEST(Banner, AnyOtherKeyReplacesTheJobFileAndRemovesLeftoverTemporaries) {
    TempWorkDir dir;
    write_file("I!FCF", "old job\r\n");
    const std::vector<std::string> leftovers = {"D$A$T$A$.NAT", "D$A$T$A$.CHT", "D$A$T$A$.0",
                                                "D$A$T$A$.12", "F$O$R$M$.3",
                                                // temporaries of replacements a stopped run left
                                                "SMITH.NAT.tmp", "I!FCF.tmp", "1985PART.EPH.tmp"};
    for (const auto& name : leftovers) write_file(name, "x");
    // These two must survive the clean-up: a file with a user's own name, and one that resembles a
    // temporary but ends in a letter that is not among the endings removed.
    write_file("SMITH.NAT", "x");
    write_file("F$O$R$M$.X", "x");
    const FrontRun run = run_front(answers::global_job() + another_no);
    EXPECT_TRUE(run.interpreter_started);
    const auto lines = job_file();
    // Exactly one job of 26 lines, so the old contents were replaced and not added to.
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0].substr(0, 32), "Compare transits to natal chart?");
    for (const auto& name : leftovers) EXPECT_FALSE(file_present(name)) << name;
    EXPECT_TRUE(file_present("SMITH.NAT"));
    EXPECT_TRUE(file_present("F$O$R$M$.X"));
}

TEST(JobControlFile, GlobalJobLines) {
    TempWorkDir dir;
    ASSERT_TRUE(run_front(answers::global_job() + another_no).interpreter_started);
    // Thirteen pairs of a caption and its value, so values stand at odd indexes. A number has a
    // blank or a minus in front and a blank after it. A global job has no input file, which leaves
    // number 0 for the format file. Delta T works out at about 54.86 and is written as 55.
    const std::vector<std::string> expected = {
        "Compare transits to natal chart? (-1 = true, 0 = false)", " 0 ",
        "Delineate any transit-transit?", "-1 ",
        "Delineate any transit-into-house?", " 0 ",
        "Name of input file", "none",
        "Print natal chart?", " 0 ",
        "Name of format file", "F$O$R$M$.0",
        "Starting date", " 1/ 1/1985",
        "Ending date", "12/31/1985",
        "Time zone abbreviation", "EST ",
        "Hours from Greenwich (- if W, + if E)", "-5 ",
        "Approximate delta T", "55",  // 55.3 - 0.9 x 180 / 365.25
        "Print interpretations?", "-1 ",
        "Correct transits for precession?", " 0 ",
    };
    EXPECT_EQ(job_file(), expected);
    const std::string bytes = read_file("I!FCF");
    EXPECT_EQ(bytes.substr(bytes.size() - 5), " 0 \r\n");
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(count_of(bytes, "\n"), count_of(bytes, "\r\n"));
}

TEST(JobControlFile, TwoJobsGive52LinesTheFirstFirstAndAGlobalJobCarriesFlagsOver) {
    TempWorkDir dir;
    // The chart job prints its wheel and asks for ingresses; the global job after it asks neither.
    std::vector<std::string> chart = answers::chart_job();
    // Finds the first answer that is exactly "t", the zodiac, then steps over it and the review's
    // "c" to reach the wheel question. A change to the order in chart_job would move this, which
    // the check below catches.
    const auto wheel = std::find(chart.begin(), chart.end(), "t") + 2;  // after zodiac and review C
    ASSERT_EQ(*wheel, "n");
    *wheel = "y";
    // The changed chart job goes first because the flags under test pass from one job to the next
    // within the same run.
    const FrontRun run = run_front(chart + another_yes + answers::global_job() + another_no);
    ASSERT_TRUE(run.interpreter_started) << run.output;
    const auto lines = job_file();
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_EQ(lines[1], "-1 ");      // first job compares against a chart
    EXPECT_EQ(lines[7], "D$A$T$A$.0");
    EXPECT_EQ(lines[27], " 0 ");     // second job is global
    EXPECT_EQ(lines[26 + 3], "-1 "); // transit-transit yes
    EXPECT_EQ(lines[26 + 5], "-1 "); // ingresses as the previous job had them
    EXPECT_EQ(lines[26 + 7], "none");
    EXPECT_EQ(lines[26 + 9], "-1 "); // wheel as the previous job had it
    // The chart job used 0 for its data and 1 for its format, so the global job's format file gets
    // 2.
    EXPECT_EQ(lines[26 + 11], "F$O$R$M$.2");
}

TEST(JobControlFile, FirstGlobalJobHasNoForWheelAndIngresses) {
    TempWorkDir dir;
    ASSERT_TRUE(run_front(answers::global_job() + another_no).interpreter_started);
    const auto lines = job_file();
    // These are the ingress and wheel flags. A global job does not ask for them and here has no
    // earlier job to take them from, so both are no.
    EXPECT_EQ(lines[5], " 0 ");
    EXPECT_EQ(lines[9], " 0 ");
}

TEST(JobControlFile, FlagAndHoursValueLines) {
    JobRecord job;
    job.compare_with_chart = yes;
    job.hours_from_greenwich = -5;
    auto lines = job_lines(job);
    // Index 1 is the flag that was set and index 3 one left at its default. Yes is written as -1
    // and no as 0.
    EXPECT_EQ(lines[1], "-1 ");
    EXPECT_EQ(lines[3], " 0 ");
    EXPECT_EQ(lines[19], "-5 ");
    job.hours_from_greenwich = 5.5f;
    EXPECT_EQ(job_lines(job)[19], " 5.5 ");
    // A zone of hours 0 typed positive west is kept as -0.
    job.hours_from_greenwich = -0.0f;
    // Minus zero equals zero but keeps its sign bit, so a plain conversion to text could give -0.
    // The line must show 0 without a sign.
    EXPECT_EQ(job_lines(job)[19], " 0 ");
}

TEST(Menu, ChoiceTwoWithBlanksAndRefusals) {
    TempWorkDir dir;
    const FrontRun run =
        run_front(std::vector<std::string>{"3", "x", "2   ", "n", "n"} + answers::natal_items() +
                  std::vector<std::string>{"n", "n", "n"} + answers::temporary_format(true, false) +
                  answers::period_and_review() + another_no);
    ASSERT_TRUE(run.interpreter_started) << run.output;
    EXPECT_EQ(count_of(run.output, "Please select one of the options shown.\n"), 2);
    // The menu comes again from its empty line, the message still on the screen above it.
    EXPECT_EQ(count_of(run.output, "Please select one of the options shown.\n\nPlease choose one by number:\n"
                                   "    1.  Global transits for a single moment\n"
                                   "    2.  Transits compared against a chart\n"),
              2);
    // The 24 line feeds that scroll the screen come before the first menu only. After a refusal
    // they are left out, or the message would scroll away.
    EXPECT_EQ(count_of(run.output, std::string(24, '\n') + "\nPlease choose one by number:"), 1);
    EXPECT_EQ(job_file()[1], "-1 ");
}

TEST(EndOfInput, AtAQuestionEndsWithStatusOneAndKeepsWrittenJobs) {
    TempWorkDir dir;
    const auto first = answers::global_job();
    // End in the middle of the second job, at each of its answers in turn.
    const auto second = answers::chart_job();
    // A cut of 0 ends the input at the second job's menu, and the largest cut leaves out just the
    // last answer. The banner key replaces the job file in every round, so lines from earlier
    // rounds do not add up.
    for (std::size_t cut = 0; cut < second.size(); ++cut) {
        std::vector<std::string> lines = first + another_yes;
        lines.insert(lines.end(), second.begin(), second.begin() + static_cast<long>(cut));
        const FrontRun run = run_front(lines);
        EXPECT_EQ(run.status, 1) << cut;
        EXPECT_FALSE(run.interpreter_started);
        EXPECT_NE(run.output.find(end_of_input_message), std::string::npos);
        // The first job is complete and nothing of the second is in the file: a job is written
        // only once its questions are answered.
        EXPECT_EQ(job_file().size(), 26u) << cut;
    }
}

TEST(EndOfInput, AtReadyPrinterCountsAsReturn) {
    TempWorkDir dir;
    // The n declines another job and the input stops there, so the printer prompt meets the end of
    // input. Unlike the job questions, it lets the run go on.
    const FrontRun run = run_front(answers::global_job() + std::vector<std::string>{"n"});
    EXPECT_TRUE(run.interpreter_started);
    EXPECT_EQ(job_file().size(), 26u);
}

// A file job entry cannot write (here a directory stands at its name) ends the run with a message
// that names it, and no job is started.
TEST(JobLoop, AFileThatCannotBeWrittenEndsTheRunWithItsName) {
    struct Case {
        const char* blocked;
        std::string message;
    };
    // The numbers follow from the chart job's order: its natal data takes 0 and its format file
    // takes 1. Blocking another number would have no effect on this job.
    const Case cases[] = {
        {"I!FCF", "QXFRONT: cannot create the job control file I!FCF"},
        {"D$A$T$A$.0", "QXFRONT: cannot write the natal data file D$A$T$A$.0"},
        {"F$O$R$M$.1", "QXFRONT: cannot write the format file F$O$R$M$.1"},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        // The directory has another one inside, so it is not empty and a plain remove cannot clear
        // it out of the way before the write.
        std::filesystem::create_directories(std::filesystem::path(c.blocked) / "inside");
        const FrontRun run = run_front(answers::chart_job() + std::vector<std::string>{"n", ""});
        EXPECT_EQ(run.status, 1) << c.blocked;
        EXPECT_FALSE(run.interpreter_started) << c.blocked;
        // Counted rather than just searched for, so that a message given twice also fails.
        EXPECT_EQ(count_of(run.output, c.message), 1) << c.blocked << "\n" << run.output;
    }
}
