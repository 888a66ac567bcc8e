// Year files that runs in several working directories use at once: a year file the directories
// share by a link, filled by runs started together; and the ephemeris cache, one folder of year
// files for every directory that names it, where a machine computes each year once. Every run
// prints what it prints alone, and a run killed while it fills a shared file leaves nothing the
// next run trusts wrongly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/files.h"
#include "formats/file_names.h"
#include "formats/year_file.h"
#include "tests/recovery/child_run.h"
#include "tests/recovery/kill_log.h"
#include "tests/recovery/recovery_case.h"
#include "tests/recovery/year_files.h"
#include "tests/support/work_dir.h"

namespace fs = std::filesystem;

namespace {

// Client n: a natal job over most of month 1 + n mod 12 of 1985, as the trial of shared year
// files runs it.
std::vector<std::string> month_client(int n) {
    const std::string month = std::to_string(1 + n % 12);
    return {"--name",      "Client " + std::to_string(n),
            "--birth-date", month + "/" + std::to_string(1 + n % 28) + "/" + std::to_string(1960 + n),
            "--birth-time", "10:30", "--am-pm", "PM", "--birth-zone", "EDT", "--latitude", "42n22",
            "--longitude", "71w04", "--zone", "EST", "--from", month + "/1/1985", "--to", month + "/28/1985"};
}

// Client n of a batch: a natal job from November 1989 to February 1990, two years.
std::vector<std::string> batch_client(int n) {
    return {"--name", "Client " + std::to_string(n), "--birth-date",
            std::to_string(1 + n % 12) + "/" + std::to_string(1 + (n * 7) % 28) + "/" + std::to_string(1930 + n * 3),
            "--birth-time", std::to_string(1 + n % 12) + ":" + std::to_string(10 + n), "--birth-zone", "EST",
            "--latitude", std::to_string(20 + n) + "n10", "--longitude", std::to_string(60 + n) + "w30",
            "--zone", "EST", "--from", "11/1/1989", "--to", "2/28/1990", "--houses", "--transits"};
}

ChildOptions qxjob(const std::vector<std::string>& arguments, const fs::path& log = {}) {
    ChildOptions options;
    options.program = std::string(QX_PROGRAM_DIR) + "/QXJOB";
    options.arguments = arguments;
    options.log = log;
    return options;
}

std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Runs the jobs, job n in dirs[n], all started together; their ends in the same order.
std::vector<ChildResult> run_at_once(const std::vector<fs::path>& dirs, const std::vector<ChildOptions>& jobs) {
    std::vector<RunningChild> children;
    for (std::size_t n = 0; n < dirs.size(); ++n) children.push_back(start_child(dirs[n], "", jobs[n]));
    std::vector<ChildResult> ends;
    for (const RunningChild& child : children) ends.push_back(wait_child(child));
    return ends;
}

// The runs whose operation log shows the year published in the cache: its file written under
// its temporary name and renamed to the complete name.
int publications(const std::vector<fs::path>& logs, const fs::path& cached) {
    int count = 0;
    const std::string rename = cached.string() + std::string(replacement_temporary_suffix) + ">" + cached.string();
    for (const fs::path& log : logs)
        for (const FileOperation& op : read_operation_log(log))
            count += op.kind == "rename" && op.file == rename;
    return count;
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct SharedYears : ::testing::Test {
    TempWorkDir root;
    fs::path prepared = root.path / "prepared";

    void SetUp() override { ASSERT_TRUE(prepare_data_files(prepared)); }

    fs::path fresh(const std::string& name) const {
        const fs::path dir = root.path / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(prepared)) fs::copy_file(entry.path(), dir / entry.path().filename());
        return dir;
    }

    // The printer file of the job run alone in a directory of its own, without the cache.
    std::string alone(const std::string& name, const std::vector<std::string>& job) const {
        const fs::path dir = fresh(name);
        const ChildResult run = run_front(dir, "", qxjob(job));
        EXPECT_EQ(describe(run), "exit status 0") << run.console;
        return read_whole_file((dir / "LPT1.PRN").string()).value_or("");
    }

    // The complete year file of a year, as the computation makes it.
    std::string complete_year(int16_t year) const {
        const fs::path dir = fresh("year");
        const fs::path previous = fs::current_path();
        fs::current_path(dir);
        std::string bytes = complete_year_bytes(year);
        fs::current_path(previous);
        return bytes;
    }
};

}  // namespace

// The trial of a year file shared by links: 30 runs in 30 directories whose 1985PART.EPH links
// to one file, started together. Each run fills the file under its lock and writes only the days
// it computed, so every report is the one its job prints alone and the file ends as the same
// jobs leave it run one after another.
TEST_F(SharedYears, RunsAtOnceThroughLinksPrintTheirLoneReportsAndLeaveTheFileOfRunsInTurn) {
    constexpr int clients = 30;
    std::vector<std::string> lone_reports;
    for (int n = 0; n < clients; ++n) lone_reports.push_back(alone("alone" + std::to_string(n), month_client(n)));
    const fs::path seed = fresh("seed");
    ASSERT_EQ(describe(run_front(seed, "", qxjob({"--world", "--from", "1/1/1985", "--to", "1/2/1985", "--zone", "EST"}))),
              "exit status 0");
    const std::string seeded = read_whole_file((seed / "1985PART.EPH").string()).value_or("");
    ASSERT_FALSE(seeded.empty());

    const fs::path shared = root.path / "shared.EPH";
    const auto linked_directories = [&] {
        ASSERT_TRUE(replace_file(shared.string(), seeded));
        for (int n = 0; n < clients; ++n) {
            const fs::path dir = fresh("w" + std::to_string(n));
            fs::create_symlink(shared, dir / "1985PART.EPH");
        }
    };
    const auto check_reports = [&](const std::string& how) {
        for (int n = 0; n < clients; ++n)
            EXPECT_TRUE(read_whole_file((root.path / ("w" + std::to_string(n)) / "LPT1.PRN").string()) == lone_reports[static_cast<std::size_t>(n)])
                << how << ": client " << n << "'s report differs from its job run alone";
    };

    linked_directories();
    for (int n = 0; n < clients; ++n) {
        const ChildResult run = run_front(root.path / ("w" + std::to_string(n)), "", qxjob(month_client(n)));
        ASSERT_EQ(describe(run), "exit status 0") << run.console;
    }
    check_reports("one after another");
    const std::string in_turn = read_whole_file(shared.string()).value_or("");
    EXPECT_EQ(check_year_file(shared.string(), 0).message, "");

    for (int trial = 1; trial <= 3; ++trial) {
        linked_directories();
        std::vector<fs::path> dirs;
        std::vector<ChildOptions> jobs;
        for (int n = 0; n < clients; ++n) {
            dirs.push_back(root.path / ("w" + std::to_string(n)));
            jobs.push_back(qxjob(month_client(n)));
        }
        const std::vector<ChildResult> ends = run_at_once(dirs, jobs);
        for (int n = 0; n < clients; ++n)
            EXPECT_EQ(describe(ends[static_cast<std::size_t>(n)]), "exit status 0")
                << "trial " << trial << ", client " << n << ": " << ends[static_cast<std::size_t>(n)].console;
        check_reports("trial " + std::to_string(trial));
        EXPECT_TRUE(read_whole_file(shared.string()) == in_turn) << "trial " << trial << ": the shared file differs";
    }
}

// Two runs started at once in two directories that use one cache and need the same year it
// lacks: both complete, one of them computes the year, and both print what they print without
// the cache. The cache holds the complete year file, equal to the one the computation makes.
TEST_F(SharedYears, TwoRunsAtOnceNeedingAYearTheCacheLacksBothCompleteAndOneComputesIt) {
    const std::string first_alone = alone("first-alone", month_client(2));
    const std::string second_alone = alone("second-alone", month_client(3));
    const std::string complete = complete_year(1985);
    for (int trial = 1; trial <= 4; ++trial) {
        const fs::path cache = root.path / ("cache" + std::to_string(trial));
        const std::vector<fs::path> dirs{fresh("first"), fresh("second")};
        const std::vector<fs::path> logs{root.path / ("first" + std::to_string(trial) + ".log"),
                                         root.path / ("second" + std::to_string(trial) + ".log")};
        const std::vector<ChildResult> ends =
            run_at_once(dirs, {qxjob(with(month_client(2), {"--cache", cache.string()}), logs[0]),
                               qxjob(with(month_client(3), {"--cache", cache.string()}), logs[1])});
        for (const ChildResult& end : ends) EXPECT_EQ(describe(end), "exit status 0") << end.console;
        EXPECT_TRUE(read_whole_file((dirs[0] / "LPT1.PRN").string()) == first_alone) << trial;
        EXPECT_TRUE(read_whole_file((dirs[1] / "LPT1.PRN").string()) == second_alone) << trial;
        EXPECT_EQ(publications(logs, cache / "1985ALL.EPH"), 1) << trial;
        EXPECT_EQ(names_in(cache), (std::vector<std::string>{"1985ALL.EPH", "1985ALL.EPH.LCK"}));
        EXPECT_TRUE(read_whole_file((cache / "1985ALL.EPH").string()) == complete) << trial;
        for (const fs::path& dir : dirs)
            for (const char* name : {"1985PART.EPH", "1985ALL.EPH"}) EXPECT_FALSE(fs::exists(dir / name)) << dir / name;
    }
}

// A batch of clients, each in a directory of its own, all started together on one cache (half
// of them named by --cache, half by the environment variable): each of the two years is
// computed once, and every printer file is the one its job prints without the cache.
TEST_F(SharedYears, ABatchOnOneCacheComputesEachYearOnceAndPrintsWhatItPrintsWithoutIt) {
    constexpr int clients = 12;
    std::vector<std::string> lone_reports;
    for (int n = 0; n < clients; ++n) lone_reports.push_back(alone("alone" + std::to_string(n), batch_client(n)));
    const fs::path cache = root.path / "cache";
    fs::create_directories(cache);
    std::vector<fs::path> dirs;
    std::vector<fs::path> logs;
    std::vector<RunningChild> children;
    for (int n = 0; n < clients; ++n) {
        dirs.push_back(fresh("client" + std::to_string(n)));
        logs.push_back(root.path / ("client" + std::to_string(n) + ".log"));
        const bool by_variable = n % 2 == 1;
        if (by_variable) ::setenv("QX_EPHEMERIS_CACHE", cache.c_str(), 1);
        const std::vector<std::string> job =
            by_variable ? batch_client(n) : with(batch_client(n), {"--cache", cache.string()});
        children.push_back(start_child(dirs.back(), "", qxjob(job, logs.back())));
        ::unsetenv("QX_EPHEMERIS_CACHE");
    }
    for (int n = 0; n < clients; ++n) {
        const ChildResult end = wait_child(children[static_cast<std::size_t>(n)]);
        EXPECT_EQ(describe(end), "exit status 0") << "client " << n << ": " << end.console;
        EXPECT_TRUE(read_whole_file((dirs[static_cast<std::size_t>(n)] / "LPT1.PRN").string()) == lone_reports[static_cast<std::size_t>(n)])
            << "client " << n << "'s report differs from its run without the cache";
    }
    for (int16_t year : {int16_t{1989}, int16_t{1990}}) {
        const fs::path cached = cache / complete_year_file_name(std::to_string(year), EphemerisMode::classic);
        EXPECT_EQ(publications(logs, cached), 1) << year;
        EXPECT_TRUE(read_whole_file(cached.string()) == complete_year(year)) << year;
    }
    EXPECT_EQ(names_in(cache), (std::vector<std::string>{"1989ALL.EPH", "1989ALL.EPH.LCK", "1990ALL.EPH", "1990ALL.EPH.LCK"}));
}

// A run killed at each operation on the cache's year file (its lock, its temporary, the writes,
// the flush, the rename), and a cache file damaged between runs: the next run trusts no part of
// a file that was not published whole, prints what the job prints without the cache and leaves
// the complete year in the cache.
TEST_F(SharedYears, ARunKilledWhileItFillsTheCacheLeavesNothingTheNextRunTrustsWrongly) {
    const std::vector<std::string> job = month_client(5);
    const std::string lone = alone("alone", job);
    const std::string complete = complete_year(1985);
    const fs::path cache = root.path / "cache";
    const std::vector<std::string> cached_job = with(job, {"--cache", cache.string()});
    const fs::path log = root.path / "reference.log";
    ASSERT_EQ(describe(run_front(fresh("reference"), "", qxjob(cached_job, log))), "exit status 0");
    std::vector<long> points;
    for (const FileOperation& op : read_operation_log(log))
        if (op.file.find("1985ALL.EPH") != std::string::npos) points.push_back(op.number);
    ASSERT_GE(points.size(), 5u);

    const auto next_run_is_sound = [&](const std::string& what) {
        const fs::path dir = fresh("next");
        const ChildResult run = run_front(dir, "", qxjob(cached_job));
        EXPECT_EQ(describe(run), "exit status 0") << what << ": " << run.console;
        EXPECT_TRUE(read_whole_file((dir / "LPT1.PRN").string()) == lone) << what;
        EXPECT_TRUE(read_whole_file((cache / "1985ALL.EPH").string()) == complete) << what;
    };
    for (long point : points) {
        fs::remove_all(cache);
        ChildOptions killed = qxjob(cached_job);
        killed.kill_at = point;
        const fs::path dir = fresh("killed");
        ASSERT_EQ(run_front(dir, "", killed).end, ChildEnd::killed_at_point) << point;
        next_run_is_sound("killed at " + std::to_string(point));
        // The killed directory's own next run prints its job once.
        const ChildResult again = run_front(dir, "", qxjob(cached_job));
        EXPECT_EQ(describe(again), "exit status 0") << point << ": " << again.console;
        EXPECT_TRUE(read_whole_file((dir / "LPT1.PRN").string()) == lone) << "killed at " << point;
    }
    std::cout << "  " << points.size() << " kill points on the cache's year file\n";

    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string zeros = complete;
    std::fill(zeros.begin() + 48 + 24 * 150, zeros.begin() + 48 + 24 * 160, '\0');
    for (const Damage& damage : {Damage{"cut short", complete.substr(0, 4000)}, Damage{"zero days", zeros}}) {
        ASSERT_TRUE(replace_file((cache / "1985ALL.EPH").string(), damage.bytes));
        next_run_is_sound(damage.what);
        EXPECT_TRUE(read_whole_file((cache / "1985ALL.EPH.BAD").string()) == damage.bytes) << damage.what;
    }
}
