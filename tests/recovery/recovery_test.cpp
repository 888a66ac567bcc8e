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
    long point = 0;
    std::string activity;
    std::string problem;                 // empty when recovered
    std::vector<std::string> leftovers;  // files a job entry of the next session removed
};

// The operator's next session: any key at the banner starts a new set of jobs, which clears what
// an abandoned run left; the end of input then ends it at the first question.
std::vector<std::string> not_removed_by_next_job_entry(const fs::path& dir, const std::vector<std::string>& names) {
    run_front(dir, "x");
    std::vector<std::string> still;
    for (const std::string& name : names)
        if (fs::exists(dir / name)) still.push_back(name);
    return still;
}

// Restarts a killed run until it ends normally and checks what it left; the files the next job
// entry clears go to leftovers.
std::string recover_and_check(const Reference& ref, const fs::path& dir, bool after_entry,
                              std::vector<std::string>& leftovers) {
    const int jobs = after_entry ? ref.scenario.jobs : jobs_waiting(dir);
    // With the job control file gone every job was finished: there is nothing to restart (a
    // restart would say the file is missing). Killed during job entry before a job was complete
    // in the file, a restart may likewise refuse with a message.
    const bool nothing_to_run = !fs::exists(dir / "I!FCF") || (!after_entry && jobs == 0);
    if (!nothing_to_run)
        if (std::string problem = restart_until_done(dir); !problem.empty()) return problem;
    RecoveryCheck check = check_recovered(ref, dir, jobs);
    leftovers = check.leftovers;
    check.leftovers = not_removed_by_next_job_entry(dir, check.leftovers);
    // An interrupted job entry leaves the files of the job it was entering; only a whole run
    // must leave nothing that the next job entry does not clear.
    if (!after_entry) check.leftovers.clear();
    return problem_text(check);
}

// Kills a fresh run at the point, restarts it until it ends normally and checks what it left.
KillOutcome kill_and_recover(const Reference& ref, const fs::path& dir, long point) {
    KillOutcome outcome{point, activity_of(ref.operations[static_cast<std::size_t>(point - 1)], ref.entry_end), {}, {}};
    prepare_case(ref, dir);
    const ChildResult killed = run_front(dir, ref.scenario.answers, {point, {}});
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

struct RecoveryTest : ::testing::Test {
    TempWorkDir root;
    Reference ref = make_reference(root.path, multi_job_scenario());

    void SetUp() override { ASSERT_TRUE(ref.problem.empty()) << ref.problem; }

    std::vector<KillOutcome> run_points(const std::vector<long>& points) {
        std::vector<KillOutcome> outcomes;
        for (long point : points) outcomes.push_back(kill_and_recover(ref, root.path / "case", point));
        std::cout << summary(outcomes);
        return outcomes;
    }
};

}  // namespace

TEST_F(RecoveryTest, TheReferenceRunPrintsEveryJobOnceAndLeavesNoTemporaryFile) {
    EXPECT_EQ(report_titles(read_whole_file((root.path / "reference/LPT1.PRN").string()).value_or("")),
              (std::vector<std::string>{"Ann Temp", "John Smith", "World transits", "Bo Second"}));
    EXPECT_EQ(problem_text(check_recovered(ref, root.path / "reference")), "");
    EXPECT_GT(ref.entry_end, 0);
    EXPECT_GT(static_cast<long>(ref.operations.size()), ref.entry_end);
    for (const auto& [name, bytes] : ref.files) {
        EXPECT_EQ(name.find('$'), std::string::npos) << name;
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
}

TEST_F(RecoveryTest, AKillDuringJobEntryLeavesTheCompleteJobsToARestart) {
    std::vector<long> points;
    for (long n = 1; n <= ref.entry_end; ++n) points.push_back(n);
    const std::vector<KillOutcome> outcomes = run_points(points);
    EXPECT_EQ(failures(outcomes), "");
}

struct RecoveryShard : RecoveryTest, ::testing::WithParamInterface<int> {};

TEST_P(RecoveryShard, AKillDuringTheRunLosesNoJobAndDamagesNoYearFile) {
    std::vector<long> points;
    int index = 0;
    for (long point : chosen_kill_points(ref.operations, printer_write_samples))
        if (point > ref.entry_end && index++ % shards == GetParam()) points.push_back(point);
    ASSERT_FALSE(points.empty());
    const std::vector<KillOutcome> outcomes = run_points(points);
    EXPECT_EQ(failures(outcomes), "");
}

INSTANTIATE_TEST_SUITE_P(Shards, RecoveryShard, ::testing::Range(0, shards));

TEST_F(RecoveryTest, ARestartKilledInTurnIsRecoveredByTheNextRestart) {
    std::vector<long> run_points;
    for (long point : chosen_kill_points(ref.operations, printer_write_samples))
        if (point > ref.entry_end) run_points.push_back(point);
    const fs::path killed = root.path / "killed";
    const fs::path dir = root.path / "case";
    std::vector<KillOutcome> outcomes;
    for (std::size_t i = run_points.size() / 24; i < run_points.size(); i += run_points.size() / 12) {
        const long first = run_points[i];
        prepare_case(ref, killed);
        ASSERT_EQ(run_front(killed, ref.scenario.answers, {first, {}}).end, ChildEnd::killed_at_point) << first;
        if (!fs::exists(killed / "I!FCF")) continue;
        // The restart's own operations, counted on a copy, give its kill points.
        fs::remove_all(dir);
        fs::copy(killed, dir);
        const fs::path log = root.path / "restart.log";
        fs::remove(log);
        run_front(dir, restart_answers, {0, log});
        const long restart_operations = static_cast<long>(read_operation_log(log).size());
        for (long second : {restart_operations / 5, restart_operations / 2, restart_operations - 3}) {
            fs::remove_all(dir);
            fs::copy(killed, dir);
            KillOutcome outcome{first, "restart killed at " + std::to_string(second), {}, {}};
            const ChildResult restart = run_front(dir, restart_answers, {second, {}});
            if (restart.end != ChildEnd::killed_at_point)
                outcome.problem = "the restart was not killed: " + describe(restart);
            else
                outcome.problem = recover_and_check(ref, dir, true, outcome.leftovers);
            outcomes.push_back(outcome);
        }
    }
    EXPECT_GE(outcomes.size(), 20u);
    std::cout << "  " << outcomes.size() << " runs killed twice\n";
    EXPECT_EQ(failures(outcomes), "");
}

TEST(YearCompletion, AKillAroundTheFillThatCompletesAYearLosesNoDayOfIt) {
    TempWorkDir root;
    const Reference ref = make_reference(root.path, year_completion_scenario());
    ASSERT_TRUE(ref.problem.empty()) << ref.problem;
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
