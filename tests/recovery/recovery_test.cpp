// A multi-job run killed at many points of its file operations and restarted with Ctrl-R: every
// job is printed whole afterwards, in order, against its own chart, and no year file is damaged.
#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "common/files.h"
#include "tests/recovery/printed_jobs.h"
#include "tests/recovery/recovery_case.h"
#include "tests/recovery/year_files.h"
#include "tests/support/work_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int shards = 4;
constexpr int printer_write_samples = 160;

struct KillOutcome {
    // Counted from 1: point n is entry n - 1 of ref.operations.
    long point = 0;
    std::string activity;
    std::string problem;                 // empty when recovered
    std::vector<std::string> leftovers;  // files a job entry of the next session removed
};

// Kills a fresh run at the point, restarts it until it ends normally and checks what it left.
KillOutcome kill_and_recover(const Reference& ref, const fs::path& dir, long point) {
    // The point must lie between 1 and the number of logged operations. The label comes from the
    // uninterrupted run's log, so it fits the killed run only as long as both perform the same
    // operations in the same order.
    KillOutcome outcome{point, activity_of(ref.operations[static_cast<std::size_t>(point - 1)], ref.entry_end), {}, {}};
    prepare_case(ref, dir);
    // Up to entry_end the check expects only the jobs the job control file held when the run died;
    // from entry_end + 1 on it expects all of them.
    const ChildResult killed = run_front(dir, ref.scenario.answers, killed_at(point));
    if (killed.end != ChildEnd::killed_at_point)
        outcome.problem = "the run was not killed: " + describe(killed);
    else
        outcome.problem = recover_and_check(ref, dir, point > ref.entry_end, outcome.leftovers);
    return outcome;
}

std::string summary(const std::vector<KillOutcome>& outcomes) {
    std::map<std::string, std::pair<int, int>> by_activity;  // killed, recovered
    for (const KillOutcome& o : outcomes) {
        ++by_activity[o.activity].first;
        // Adds 1 for an empty problem and 0 otherwise; an activity met for the first time starts
        // with both counts at 0.
        by_activity[o.activity].second += o.problem.empty();
    }
    std::map<std::string, std::string> leftovers;  // name, the kill points that left it
    for (const KillOutcome& o : outcomes)
        for (const std::string& name : o.leftovers) leftovers[name] += " " + std::to_string(o.point);
    std::string text;
    for (const auto& [name, points] : leftovers) text += "  " + name + " left by kill points" + points + "\n";
    for (const auto& [activity, counts] : by_activity)
        text += "  " + activity + ": " + std::to_string(counts.first) + " kill points, " +
                std::to_string(counts.second) + " recovered\n";
    return text;
}

std::string failures(const std::vector<KillOutcome>& outcomes) {
    std::string text;
    for (const KillOutcome& o : outcomes)
        if (!o.problem.empty())
            text += "kill point " + std::to_string(o.point) + " (" + o.activity + "):\n  " + o.problem + "\n";
    return text;
}

// root must stay declared before ref, because make_reference uses its path while the members are
// initialised in order. GoogleTest builds the fixture anew for each test, so each test and each
// shard makes its own reference run.
struct RecoveryTest : ::testing::Test {
    TempWorkDir root;
    Reference ref = make_reference(root.path, multi_job_scenario());

    // A fatal failure here keeps GoogleTest from entering the test body, so no kill points are
    // drawn from a reference that could not be made.
    void SetUp() override { ASSERT_TRUE(ref.problem.empty()) << ref.problem; }

    // The points take turns in one directory, root/case, which kill_and_recover prepares again for
    // each; they cannot run side by side.
    std::vector<KillOutcome> run_points(const std::vector<long>& points) {
        std::vector<KillOutcome> outcomes;
        for (long point : points) outcomes.push_back(kill_and_recover(ref, root.path / "case", point));
        std::cout << summary(outcomes);
        return outcomes;
    }
};

}  // namespace

TEST_F(RecoveryTest, TheReferenceRunPrintsEveryJobOnceAndLeavesNoTemporaryFile) {
    // A missing printer file reads as empty text and so fails as a wrong list. Comparing whole
    // vectors also catches a job printed twice or out of order.
    EXPECT_EQ(report_titles(read_whole_file((root.path / "reference/LPT1.PRN").string()).value_or("")),
              (std::vector<std::string>{"Ann Temp", "John Smith", "World transits", "Bo Second"}));
    // The checker has to accept the uninterrupted run itself, or its verdicts on recovered runs
    // would mean nothing.
    EXPECT_EQ(problem_text(check_recovered(ref, root.path / "reference")), "");
    // Both parts of the log must hold operations: the job entry test kills at 1 to entry_end, the
    // shards after it.
    EXPECT_GT(ref.entry_end, 0);
    EXPECT_GT(static_cast<long>(ref.operations.size()), ref.entry_end);
    for (const auto& [name, bytes] : ref.files) {
        EXPECT_EQ(name.find('$'), std::string::npos) << name;
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
}

TEST_F(RecoveryTest, AKillDuringJobEntryLeavesTheCompleteJobsToARestart) {
    std::vector<long> points;
    // Job entry is killed at each of its operations, without sampling.
    for (long n = 1; n <= ref.entry_end; ++n) points.push_back(n);
    const std::vector<KillOutcome> outcomes = run_points(points);
    EXPECT_EQ(failures(outcomes), "");
}

struct RecoveryShard : RecoveryTest, ::testing::WithParamInterface<int> {};

TEST_P(RecoveryShard, AKillDuringTheRunLosesNoJobAndDamagesNoYearFile) {
    std::vector<long> points;
    int index = 0;
    // The index advances only for points after job entry, since && stops at the first false
    // condition. These points are dealt out in turn: indexes 0, 4, 8 go to shard 0 and 1, 5, 9 to
    // shard 1. Together the shards cover the whole choice if their reference runs log the same
    // operations.
    for (long point : chosen_kill_points(ref.operations, printer_write_samples))
        if (point > ref.entry_end && index++ % shards == GetParam()) points.push_back(point);
    ASSERT_FALSE(points.empty());
    const std::vector<KillOutcome> outcomes = run_points(points);
    EXPECT_EQ(failures(outcomes), "");
}

// Range leaves out its end, giving 0 to 3, the possible remainders of the division by shards.
INSTANTIATE_TEST_SUITE_P(Shards, RecoveryShard, ::testing::Range(0, shards));

TEST_F(RecoveryTest, ARestartKilledInTurnIsRecoveredByTheNextRestart) {
    std::vector<long> run_points;
    for (long point : chosen_kill_points(ref.operations, printer_write_samples))
        if (point > ref.entry_end) run_points.push_back(point);
    const fs::path killed = root.path / "killed";
    const fs::path dir = root.path / "case";
    std::vector<KillOutcome> outcomes;
    // Spreads about a dozen first kills evenly over the list: with 160 points it starts at index 6
    // and steps by 13, ending at 149.
    for (std::size_t i = run_points.size() / 24; i < run_points.size(); i += run_points.size() / 12) {
        const long first = run_points[i];
        prepare_case(ref, killed);
        ASSERT_EQ(run_front(killed, ref.scenario.answers, killed_at(first)).end, ChildEnd::killed_at_point) << first;
        if (!fs::exists(killed / "I!FCF")) continue;
        // The restart's own operations, counted on a copy, give its kill points.
        fs::remove_all(dir);
        // The target has to be removed first: fs::copy without options reports an error for a file
        // that already exists.
        fs::copy(killed, dir);
        const fs::path log = root.path / "restart.log";
        // The iterations share this log path, so the old log goes before operations are counted
        // again.
        fs::remove(log);
        run_front(dir, restart_answers, logged_to(log));
        const long restart_operations = static_cast<long>(read_operation_log(log).size());
        // An early, a middle and a late kill: for 100 operations, 20, 50 and 97.
        for (long second : {restart_operations / 5, restart_operations / 2, restart_operations - 3}) {
            fs::remove_all(dir);
            // The counting run and each earlier trial have changed dir, while killed stays as the
            // first kill left it, so each trial starts from the same state.
            fs::copy(killed, dir);
            // The point keeps the first kill and the activity text carries the second, so a
            // failure message names both.
            KillOutcome outcome{first, "restart killed at " + std::to_string(second), {}, {}};
            const ChildResult restart = run_front(dir, restart_answers, killed_at(second));
            if (restart.end != ChildEnd::killed_at_point)
                outcome.problem = "the restart was not killed: " + describe(restart);
            else
                outcome.problem = recover_and_check(ref, dir, true, outcome.leftovers);
            outcomes.push_back(outcome);
        }
    }
    // First kills that left no job control file are skipped. Each of the others gives three
    // outcomes, so at least seven must remain for the test to count.
    EXPECT_GE(outcomes.size(), 20u);
    std::cout << "  " << outcomes.size() << " runs killed twice\n";
    EXPECT_EQ(failures(outcomes), "");
}

TEST(YearCompletion, AKillAroundTheFillThatCompletesAYearLosesNoDayOfIt) {
    TempWorkDir root;
    const Reference ref = make_reference(root.path, year_completion_scenario());
    ASSERT_TRUE(ref.problem.empty()) << ref.problem;
    // Unless the reference run itself completes and renames the year, the kills below would not
    // touch that step.
    ASSERT_TRUE(ref.files.count("1987ALL.EPH"));
    ASSERT_FALSE(ref.files.count("1987PART.EPH"));
    std::vector<KillOutcome> outcomes;
    for (long point : chosen_kill_points(ref.operations, 40)) {
        if (point <= ref.entry_end) continue;
        outcomes.push_back(kill_and_recover(ref, root.path / "case", point));
        // Also after a kill between the last fill's day map and its rename, the restarted run
        // finds the year complete and gives it the complete name.
        EXPECT_TRUE(fs::exists(root.path / "case/1987ALL.EPH")) << point;
        EXPECT_FALSE(fs::exists(root.path / "case/1987PART.EPH")) << point;
    }
    std::cout << summary(outcomes);
    EXPECT_EQ(failures(outcomes), "");
}
