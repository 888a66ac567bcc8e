// Symbolic links: one planted at any of the suite's temporary names changes nothing outside the
// working directory, whether it leads to a file or nowhere; the operator's own links to shared
// files keep working, also through a run that is killed and restarted.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>

#include "common/files.h"
#include "tests/recovery/printed_jobs.h"
#include "tests/recovery/recovery_case.h"
#include "tests/support/work_dir.h"

namespace fs = std::filesystem;

namespace {

// A dollar sign anywhere makes a name temporary; the .tmp ending needs at least one character
// before it.
bool temporary_name(const std::string& name) {
    const std::string tmp = ".tmp";
    return name.find('$') != std::string::npos ||
           (name.size() > tmp.size() && name.compare(name.size() - tmp.size(), tmp.size(), tmp) == 0);
}

// Every temporary name the run opened, renamed or deleted.
std::set<std::string> temporaries_of(const std::vector<FileOperation>& operations) {
    std::set<std::string> names;
    for (const FileOperation& op : operations) {
        std::vector<std::string> files{op.file};
        if (op.kind == "rename") {
            // Both sides of a rename are judged: of SMITH.CHT.tmp>SMITH.CHT only the first is
            // kept.
            const std::size_t arrow = op.file.find('>');
            files = {op.file.substr(0, arrow), op.file.substr(arrow + 1)};
        }
        for (const std::string& f : files)
            if (temporary_name(f)) names.insert(f);
    }
    return names;
}

// The reference run is made while the fixture is built, so each test has one of its own. root must
// be declared before the other members, which are initialised from its path.
struct Links : ::testing::Test {
    TempWorkDir root;
    Reference ref = make_reference(root.path, multi_job_scenario());
    fs::path dir = root.path / "case";
    fs::path outside = root.path / "outside";

    void SetUp() override {
        // make_reference leaves its failures in problem, perhaps with a half-filled Reference; a
        // failed assertion here keeps the test body from running on it.
        ASSERT_TRUE(ref.problem.empty()) << ref.problem;
        fs::create_directories(outside);
    }
};

}  // namespace

TEST_F(Links, ALinkAtEachTemporaryNameChangesNothingOutsideTheWorkingDirectory) {
    const std::set<std::string> names = temporaries_of(ref.operations);
    // The names come from the log, so a run that stopped logging these files would only shorten
    // the loop below; this list makes that a failure.
    for (const char* expected : {"$$$$$$$$.$$$", "D$A$T$A$.CHT", "D$A$T$A$.NAT", "I!FCF.tmp", "LPT1.$$$",
                                 "LPT1.$$$.tmp", "SMITH.CHT.tmp", "1986PART.EPH.tmp"})
        EXPECT_TRUE(names.count(expected)) << expected;
    std::string problems;
    int n = 0;
    for (const std::string& name : names) {
        ++n;
        const fs::path victim = outside / ("victim" + std::to_string(n));
        ASSERT_TRUE(replace_file(victim.string(), "the operator's own file\n"));
        // The second target does not exist beforehand, so writing through the link would create it
        // and show up as a new name. The snapshot is taken anew for each link, so one change
        // outside is not reported again for the next.
        for (const fs::path& target : {victim, outside / ("nowhere" + std::to_string(n))}) {
            const std::map<std::string, std::string> before = files_of(outside);
            // Clearing the directory removes the link planted in the round before, not the file it
            // leads to.
            prepare_case(ref, dir);
            fs::create_symlink(target, dir / name);
            const ChildResult run = run_front(dir, ref.scenario.answers);
            const std::string at = "a link at " + name + " to " + target.filename().string();
            if (describe(run) != "exit status 0") problems += at + ": the run ended with " + describe(run) + "\n";
            if (files_of(outside) != before) problems += at + ": the directory outside changed\n";
            RecoveryCheck check = check_recovered(ref, dir);
            if (!check.problems.empty()) problems += at + ": " + problem_text(check) + "\n";
        }
    }
    std::cout << "  " << names.size() << " temporary names, each with a link to a file and one to nowhere\n";
    EXPECT_EQ(problems, "");
}

TEST_F(Links, TheOperatorsLinksToSharedFilesKeepWorkingThroughAKilledRun) {
    // A shared aspect table, printer file and year file, which the run fills in place; then a
    // shared title file, which the title editor writes anew.
    const fs::path shared = root.path / "shared";
    fs::create_directories(shared);
    ASSERT_TRUE(replace_file((shared / "ASPECT.DAT").string(), read_whole_file((ref.prepared / "ASPECT.DAT").string()).value_or("")));
    ASSERT_TRUE(replace_file((shared / "LPT1.PRN").string(), ""));
    ASSERT_TRUE(ref.complete_years.count(1986));
    ASSERT_TRUE(replace_file((shared / "1986PART.EPH").string(), partial_year(ref.complete_years.at(1986), 0)));
    const std::string aspects = read_whole_file((shared / "ASPECT.DAT").string()).value_or("");
    const std::vector<std::string> linked{"ASPECT.DAT", "LPT1.PRN", "1986PART.EPH"};

    // Killed in the middle of the second job's report, after its year 1986 was begun.
    long point = 0;
    bool in_1986 = false;
    for (const FileOperation& op : ref.operations) {
        // Stays set once the year file has appeared, so the point is the first printer write after
        // that.
        in_1986 = in_1986 || op.file.find("1986PART.EPH") != std::string::npos;
        if (in_1986 && op.kind == "fwrite" && op.file == "LPT1.PRN") {
            point = op.number;
            break;
        }
    }
    ASSERT_GT(point, 0);
    // Operations are counted from 1, so 0 stands for the uninterrupted round. The point is a
    // number from the reference run, which began without a 1986 file, so here it need not fall on
    // the same operation; the round only needs the kill to happen before the run ends.
    for (long kill_at : {0L, point + 40}) {
        prepare_case(ref, dir);
        for (const std::string& name : linked) {
            // create_symlink fails on a name that exists, and prepare_case has just copied
            // ASPECT.DAT in. The target is written relative to dir, because a relative link is
            // resolved from where it lies.
            fs::remove(dir / name);
            fs::create_symlink(fs::relative(shared / name, dir), dir / name);
        }
        // The round before filled both shared files, and prepare_case resets only dir.
        ASSERT_TRUE(replace_file((shared / "LPT1.PRN").string(), ""));
        ASSERT_TRUE(replace_file((shared / "1986PART.EPH").string(), partial_year(ref.complete_years.at(1986), 0)));
        const ChildResult run = run_front(dir, ref.scenario.answers, killed_at(kill_at));
        if (kill_at > 0) {
            ASSERT_EQ(run.end, ChildEnd::killed_at_point) << kill_at;
            ASSERT_EQ(restart_until_done(dir), "") << kill_at;
        } else {
            ASSERT_EQ(describe(run), "exit status 0") << run.console;
        }
        // A run that renamed a new file over the link would leave a plain file here.
        for (const std::string& name : linked)
            EXPECT_TRUE(fs::is_symlink(dir / name)) << name << " is no longer a link, killed at " << kill_at;
        EXPECT_EQ(recovered_print_problem(read_whole_file((shared / "LPT1.PRN").string()).value_or(""), ref.job_outputs), "")
            << "killed at " << kill_at;
        EXPECT_EQ(read_whole_file((shared / "1986PART.EPH").string()).value_or("").size(), ref.files.at("1986PART.EPH").size());
        // Compared inside EXPECT_TRUE so that a mismatch does not print the binary contents; the
        // size check before it gives a readable hint.
        EXPECT_TRUE(read_whole_file((shared / "1986PART.EPH").string()) == ref.files.at("1986PART.EPH"));
        EXPECT_TRUE(read_whole_file((shared / "ASPECT.DAT").string()) == aspects);
    }

    ASSERT_TRUE(replace_file((shared / "TITLE.FIL").string(), "Old title\r\n"));
    // The editor works in the directory the last round left. Its answers end in bare line feeds,
    // while the file must hold CR LF and nothing of the old title.
    fs::create_symlink(fs::relative(shared / "TITLE.FIL", dir), dir / "TITLE.FIL");
    ChildOptions title_editor;
    title_editor.program = std::string(QX_PROGRAM_DIR) + "/QXTITLE";
    EXPECT_EQ(describe(run_front(dir, "First\nSecond\nThird\n", title_editor)), "exit status 0");
    EXPECT_TRUE(fs::is_symlink(dir / "TITLE.FIL"));
    EXPECT_EQ(read_whole_file((shared / "TITLE.FIL").string()).value_or(""), "First\r\nSecond\r\nThird\r\n");
}
