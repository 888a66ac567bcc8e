// Failures at the end of each job: every operation from the report's last page to the next
// job's print mark fails once, or the disk is full from there on. The run ends with its message
// (never a crash, never a report lost), and a restart leaves what an uninterrupted run leaves. A
// file-size limit stops the run with the message of a full disk, not by its signal.
#include <gtest/gtest.h>

#include <iostream>

#include "common/files.h"
#include "tests/recovery/kill_log.h"
#include "tests/recovery/recovery_case.h"
#include "tests/support/work_dir.h"

namespace fs = std::filesystem;

namespace {

bool completes_a_job(const FileOperation& op) {
    return (op.kind == "open" && op.file == "$$$$$$$$.$$$") || (op.kind == "delete" && op.file == "I!FCF");
}

// For each job: from a few operations before its completion (the last page's writes, the
// printer's flush and close) to the next job's print mark, or a few operations on for the last.
std::vector<long> job_end_points(const Reference& ref) {
    const std::vector<FileOperation>& ops = ref.operations;
    std::vector<long> points;
    for (std::size_t c = 0; c < ops.size(); ++c) {
        if (ops[c].number <= ref.entry_end || !completes_a_job(ops[c])) continue;
        std::size_t end = std::min(ops.size(), c + 16);
        for (std::size_t i = c; i < ops.size() && i < c + 40; ++i)
            if (ops[i].kind == "rename" && ops[i].file.rfind("LPT1.$$$.tmp>", 0) == 0) {
                end = i + 1;
                break;
            }
        for (std::size_t i = c >= 8 ? c - 8 : 0; i < end; ++i)
            if (points.empty() || points.back() < ops[i].number) points.push_back(ops[i].number);
    }
    return points;
}

std::string last_line(const std::string& console) {
    std::string text = console;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const std::size_t start = text.rfind('\n');
    return start == std::string::npos ? text : text.substr(start + 1);
}

struct Faults : ::testing::Test {
    TempWorkDir root;
    Reference ref = make_reference(root.path, multi_job_scenario());
    fs::path dir = root.path / "case";

    void SetUp() override { ASSERT_TRUE(ref.problem.empty()) << ref.problem; }

    // Runs the jobs with the fault, restarts and checks; empty when all is well.
    std::string fault_and_recover(const ChildOptions& fault, const std::string& what) {
        prepare_case(ref, dir);
        const ChildResult run = run_front(dir, ref.scenario.answers, fault);
        if (run.end != ChildEnd::exited || (run.status != 0 && run.status != 1))
            return what + ": the run ended with " + describe(run) + ": " + last_line(run.console);
        if (run.status == 1 && last_line(run.console).empty()) return what + ": the run ended without a message";
        std::vector<std::string> leftovers;
        const std::string problem = recover_and_check(ref, dir, true, leftovers);
        return problem.empty() ? problem : what + " (" + last_line(run.console) + "):\n  " + problem;
    }
};

}  // namespace

// One operation failing, or the disk full from that operation on.
enum class FaultKind { one_failure, full_disk };

struct JobEnds : Faults, ::testing::WithParamInterface<FaultKind> {};

TEST_P(JobEnds, AFailureAtAJobsEndPrintsTheJobOnceAfterARestart) {
    const std::vector<long> points = job_end_points(ref);
    ASSERT_GE(points.size(), 4u * 10u);
    std::string problems;
    for (long point : points) {
        const FileOperation& op = ref.operations[static_cast<std::size_t>(point - 1)];
        const std::string where = std::to_string(point) + " (" + op.kind + " " + op.file + ")";
        ChildOptions fault;
        if (GetParam() == FaultKind::one_failure)
            fault.fail_at = point;
        else
            fault.full_from = point;
        const std::string what = GetParam() == FaultKind::one_failure ? "operation " + where + " failing"
                                                                       : "the disk full from operation " + where;
        if (const std::string problem = fault_and_recover(fault, what); !problem.empty()) problems += problem + "\n";
    }
    std::cout << "  " << points.size() << " operations at the jobs' ends\n";
    EXPECT_EQ(problems, "");
}

INSTANTIATE_TEST_SUITE_P(Faults, JobEnds, ::testing::Values(FaultKind::one_failure, FaultKind::full_disk),
                         [](const ::testing::TestParamInfo<FaultKind>& case_info) {
                             return std::string(case_info.param == FaultKind::one_failure ? "OneFailure" : "FullDisk");
                         });

TEST_F(Faults, AFileSizeLimitStopsTheRunWithTheMessageOfAFullDisk) {
    std::size_t printed = 0;
    for (const std::string& job : ref.job_outputs) printed += job.size();
    // The limit is set for a restart after job entry, whose console stays short: limits that a
    // year file reaches first, and that the printer file reaches in the first and second jobs.
    for (long blocks : {8L, 24L, 40L}) {
        ASSERT_LT(static_cast<std::size_t>(blocks * 512), printed);
        prepare_case(ref, dir);
        ASSERT_EQ(run_front(dir, ref.scenario.answers, killed_at(ref.entry_end + 1)).end, ChildEnd::killed_at_point);
        ChildOptions limited;
        limited.file_size_limit_blocks = blocks;
        const ChildResult run = run_front(dir, restart_answers, limited);
        EXPECT_EQ(describe(run), "exit status 1") << blocks << " blocks: " << last_line(run.console);
        const std::string message = last_line(run.console);
        EXPECT_TRUE(message == "Printer output failed; the job stays in I!FCF." ||
                    message == "The chart wheel could not be printed (writing LPT1.PRN failed)." ||
                    message.find("cannot be written") != std::string::npos)
            << blocks << " blocks: " << message;
        std::vector<std::string> leftovers;
        EXPECT_EQ(recover_and_check(ref, dir, true, leftovers), "") << blocks << " blocks";
    }
}
