// QXJOB stopped at every file operation of its run and the same command given again: the job's
// pages stand in the printer file once, and the files asked for are those of an uninterrupted
// run; where the stopped run had printed the job whole but had not yet noted it, the command
// says plainly that it prints the job a second time.
#include <gtest/gtest.h>

#include <iostream>

#include "common/files.h"
#include "tests/recovery/recovery_case.h"
#include "tests/support/work_dir.h"

namespace fs = std::filesystem;

namespace {

ChildOptions command(const fs::path& log = {}) {
    ChildOptions options;
    options.program = std::string(QX_PROGRAM_DIR) + "/QXJOB";
    options.arguments = {"--world", "--from", "3/1/1985", "--to", "3/10/1985", "--zone", "est", "--csv", "out.csv"};
    options.log = log;
    return options;
}

void copy_folder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

}  // namespace

TEST(RepeatedCommand, AJobPrintedWholeIsNotPrintedAgainOrTheCommandSaysItPrintsItTwice) {
    TempWorkDir root;
    const fs::path prepared = root.path / "prepared";
    ChildOptions setup;
    setup.program = std::string(QX_PROGRAM_DIR) + "/QXSETUP";
    setup.arguments = {prepared.string()};
    ASSERT_EQ(describe(run_front(root.path, "", setup)), "exit status 0");

    const fs::path lone = root.path / "lone";
    copy_folder(prepared, lone);
    const fs::path log = root.path / "operations.log";
    const ChildResult reference = run_front(lone, "", command(log));
    ASSERT_EQ(describe(reference), "exit status 0") << reference.console;
    const std::string pages = read_whole_file((lone / "LPT1.PRN").string()).value_or("");
    const std::string csv = read_whole_file((lone / "out.csv").string()).value_or("");
    ASSERT_NE(pages.find("World transits"), std::string::npos);
    ASSERT_NE(csv.find("transit-transit"), std::string::npos);

    const std::vector<FileOperation> operations = read_operation_log(log);
    int stops = 0;
    int not_printed_again = 0;
    int said_twice = 0;
    const fs::path dir = root.path / "case";
    for (const long point : chosen_kill_points(operations, 8)) {
        copy_folder(prepared, dir);
        const ChildResult stopped = run_front(dir, "", [&] {
            ChildOptions killed = command();
            killed.kill_at = point;
            return killed;
        }());
        if (stopped.end != ChildEnd::killed_at_point) continue;
        ++stops;
        const ChildResult again = run_front(dir, "", command());
        ASSERT_EQ(describe(again), "exit status 0") << "kill point " << point << "\n" << again.console;
        const std::string printed = read_whole_file((dir / "LPT1.PRN").string()).value_or("");
        const bool twice = again.console.find("so LPT1.PRN holds it twice") != std::string::npos;
        said_twice += twice;
        not_printed_again += again.console.find("it is not printed again") != std::string::npos;
        EXPECT_EQ(printed, twice ? pages + pages : pages) << "kill point " << point << "\n" << again.console;
        EXPECT_EQ(read_whole_file((dir / "out.csv").string()).value_or(""), csv) << "kill point " << point;
        // The command leaves nothing of its own behind.
        EXPECT_FALSE(fs::exists(dir / "QXJOB.$$$")) << "kill point " << point;
        EXPECT_FALSE(fs::exists(dir / "LPT1.EVT")) << "kill point " << point;
    }
    // Some stops came after the job was printed whole and noted.
    EXPECT_GT(not_printed_again, 0);
    std::cout << stops << " kill points: " << not_printed_again << " not printed again, " << said_twice
              << " said to be printed twice\n";
}
