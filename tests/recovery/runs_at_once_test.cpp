// One run per working directory: while a run holds the directory, every other program of the
// suite started there refuses and changes nothing; a lock left by a killed run never blocks; and
// two restarts started together leave what one uninterrupted run leaves.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <signal.h>
#include <unistd.h>

#include <algorithm>

#include "common/files.h"
#include "common/run_lock.h"
#include "tests/recovery/recovery_case.h"
#include "tests/support/work_dir.h"

namespace fs = std::filesystem;

namespace {

ChildOptions program_at(const std::string& name, const std::string& tag) {
    ChildOptions options;
    options.program = std::string(QX_PROGRAM_DIR) + "/" + name;
    options.tag = tag;
    return options;
}

// Job entry at its banner, waiting for its first key: it holds nothing there.
RunningChild front_at_banner(const fs::path& dir) {
    ChildOptions options;
    options.input_later = true;
    options.tag = ".holder";
    return start_child(dir, "", options);
}

// The title editor holding the directory while it waits for its first title line.
RunningChild holder_in_title_editor(const fs::path& dir) {
    ChildOptions options = program_at("QXTITLE", ".holder");
    options.input_later = true;
    return start_child(dir, "", options);
}

void type_into(RunningChild& child, const std::string& text) {
    ASSERT_EQ(::write(child.input_writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

struct RunsAtOnce : ::testing::Test {
    TempWorkDir root;
    Reference ref = make_reference(root.path, multi_job_scenario());
    fs::path dir = root.path / "case";

    void SetUp() override { ASSERT_TRUE(ref.problem.empty()) << ref.problem; }

    // A run killed halfway through its operations: jobs wait and a report is cut short.
    void interrupted_run() {
        prepare_case(ref, dir);
        const long halfway = ref.entry_end + (static_cast<long>(ref.operations.size()) - ref.entry_end) / 2;
        ASSERT_EQ(run_front(dir, ref.scenario.answers, killed_at(halfway)).end, ChildEnd::killed_at_point);
        ASSERT_TRUE(fs::exists(dir / "I!FCF"));
    }
};

}  // namespace

TEST_F(RunsAtOnce, EveryProgramRefusesWhileARunHoldsTheDirectoryAndChangesNothing) {
    interrupted_run();
    RunningChild holder = holder_in_title_editor(dir);
    ASSERT_TRUE(console_shows(holder, "Enter first line.")) << holder.problem;
    const std::map<std::string, std::string> before = files_of(dir);

    const struct {
        const char* program;
        std::string input;
    } second_runs[] = {
        {"QXFRONT", ref.scenario.answers}, {"QXFRONT", restart_answers}, {"QXPREP", ""},
        {"QXCALC", ""}, {"QXREPORT", ""}, {"QXWHEEL", ""}, {"QXASPECT", "f\n"}, {"QXTITLE", "A\nB\nC\n"},
    };
    for (const auto& second : second_runs) {
        const ChildResult run = run_front(dir, second.input, program_at(second.program, ".second"));
        EXPECT_EQ(describe(run), "exit status 1") << second.program;
        EXPECT_NE(run.console.find(run_lock_refusal), std::string::npos) << second.program << ": " << run.console;
        EXPECT_TRUE(files_of(dir) == before) << second.program << " changed the working directory";
    }
    ChildOptions command_line = program_at("QXJOB", ".second");
    command_line.arguments = {"--world", "--from", "1/1/1985", "--to", "1/2/1985", "--zone", "est"};
    const ChildResult job = run_front(dir, "", command_line);
    EXPECT_EQ(describe(job), "exit status 5");
    EXPECT_NE(job.console.find(run_lock_refusal), std::string::npos) << job.console;
    EXPECT_TRUE(files_of(dir) == before) << "QXJOB changed the working directory";

    feed_child(holder, "A\nB\nC\n");
    const ChildResult held = wait_child(holder);
    EXPECT_EQ(describe(held), "exit status 0") << held.console;
    fs::remove(dir / "TITLE.FIL");  // the holder's, which the jobs' wheels would print
    const ChildResult restart = run_front(dir, restart_answers);
    EXPECT_EQ(describe(restart), "exit status 0") << restart.console;
    EXPECT_EQ(problem_text(check_recovered(ref, dir)), "");
}

// Job entry waits at its banner without the directory's lock, before its first run and after
// each: another program may work there meanwhile. After a run it says where the pages went.
TEST_F(RunsAtOnce, JobEntryAtItsBannerHoldsNothingAndSaysWhereThePagesWent) {
    prepare_case(ref, dir);
    RunningChild front = front_at_banner(dir);
    ASSERT_TRUE(console_shows(front, "Ctrl-R")) << front.problem;
    const ChildResult title = run_front(dir, "A\nB\nC\n", program_at("QXTITLE", ".second"));
    EXPECT_EQ(describe(title), "exit status 0") << title.console;
    fs::remove(dir / "TITLE.FIL");

    // The jobs, without the end of input: job entry comes back to its banner and waits there.
    type_into(front, ref.scenario.answers);
    ASSERT_TRUE(console_shows(front, "To read them as a PDF: ./qx pdf (or lpt2pdf LPT1.PRN)."));
    const ChildResult again = run_front(dir, "A\nB\nC\n", program_at("QXTITLE", ".third"));
    EXPECT_EQ(describe(again), "exit status 0") << again.console;
    fs::remove(dir / "TITLE.FIL");
    feed_child(front, "");
    const ChildResult ended = wait_child(front);
    EXPECT_EQ(describe(ended), "exit status 0") << ended.console;
    const std::string printed = read_whole_file((dir / "LPT1.PRN").string()).value_or("");
    const std::string pages = std::to_string(std::count(printed.begin(), printed.end(), '\f'));
    EXPECT_NE(ended.console.find("The run added " + pages + " pages to the printer file LPT1.PRN"), std::string::npos)
        << ended.console;
}

TEST_F(RunsAtOnce, ALockLeftByAKilledRunNeverBlocksTheNextRun) {
    prepare_case(ref, dir);
    RunningChild holder = holder_in_title_editor(dir);
    ASSERT_TRUE(console_shows(holder, "Enter first line.")) << holder.problem;
    ::kill(holder.pid, SIGKILL);
    EXPECT_EQ(describe(wait_child(holder)), "signal 9");

    const ChildResult run = run_front(dir, ref.scenario.answers);
    EXPECT_EQ(describe(run), "exit status 0") << run.console;
    EXPECT_EQ(problem_text(check_recovered(ref, dir)), "");
}

TEST_F(RunsAtOnce, TwoRestartsStartedTogetherLeaveWhatOneUninterruptedRunLeaves) {
    const long run_operations = static_cast<long>(ref.operations.size()) - ref.entry_end;
    int refused = 0;
    int trials = 0;
    for (int trial = 1; trial <= 12; ++trial) {
        prepare_case(ref, dir);
        const long point = ref.entry_end + run_operations * trial / 13;
        ASSERT_EQ(run_front(dir, ref.scenario.answers, killed_at(point)).end, ChildEnd::killed_at_point);
        if (!fs::exists(dir / "I!FCF")) continue;
        ++trials;
        ChildOptions first;
        first.tag = ".first";
        ChildOptions second;
        second.tag = ".second";
        RunningChild a = start_child(dir, restart_answers, first);
        RunningChild b = start_child(dir, restart_answers, second);
        const ChildResult ra = wait_child(a);
        const ChildResult rb = wait_child(b);
        // The one that finds the directory taken refuses; one that starts after the other has
        // finished finds no job control file. Either way one run did the work.
        for (const ChildResult* r : {&ra, &rb}) {
            EXPECT_EQ(r->end, ChildEnd::exited) << "kill point " << point << ": " << describe(*r);
            refused += r->console.find(run_lock_refusal) != std::string::npos;
        }
        EXPECT_TRUE(ra.status == 0 || rb.status == 0) << "kill point " << point << ":\n" << ra.console << "\n" << rb.console;
        // Files a stopped run leaves for the next job entry to clear (a job's temporary files)
        // are no fault here.
        RecoveryCheck check = check_recovered(ref, dir);
        check.leftovers.clear();
        EXPECT_EQ(problem_text(check), "") << "kill point " << point;
    }
    EXPECT_GE(trials, 10);
    std::cout << "  " << trials << " pairs of restarts started together, " << refused << " refused\n";
}
