// A multi-job run killed at many points of its file operations and restarted with Ctrl-R: every
// job is printed whole afterwards, in order, against its own chart, and no year file is damaged.
#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "common/files.h"
#include "tests/recovery/printed_jobs.h"
#include "tests/recovery/recovery_case.h"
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

// Kills a fresh run at the point, restarts it until it ends normally and checks what it left.
KillOutcome kill_and_recover(const Reference& ref, const fs::path& dir, long point) {
    KillOutcome outcome{point, activity_of(ref.operations[static_cast<std::size_t>(point - 1)], ref.entry_end), {}, {}};
    prepare_case(ref, dir);
    const ChildResult killed = run_front(dir, fixture_answers(), {point, {}});
    if (killed.end != ChildEnd::killed_at_point) {
        outcome.problem = "the run was not killed: " + describe(killed);
        return outcome;
    }
    const bool after_entry = point > ref.entry_end;
    const int jobs = after_entry ? fixture_jobs : jobs_waiting(dir);
    // With the job control file gone every job was finished: there is nothing to restart (a
    // restart would say the file is missing). Killed during job entry before a job was complete
    // in the file, a restart may likewise refuse with a message.
    const bool nothing_to_run = !fs::exists(dir / "I!FCF") || (!after_entry && jobs == 0);
    std::string problem;
    if (!nothing_to_run) problem = restart_until_done(dir);
    if (!problem.empty()) {
        outcome.problem = problem;
        return outcome;
    }
    RecoveryCheck check = check_recovered(ref, dir, jobs);
    outcome.leftovers = check.leftovers;
    check.leftovers = not_removed_by_next_job_entry(dir, check.leftovers);
    // An interrupted job entry leaves the files of the job it was entering; only a whole run
    // must leave nothing that the next job entry does not clear.
    if (!after_entry) check.leftovers.clear();
    outcome.problem = problem_text(check);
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
    Reference ref = make_reference(root.path);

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
