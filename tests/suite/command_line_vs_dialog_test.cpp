// The same job entered at the dialog and given to QXJOB: the same printer file, the same natal
// data and chart files; and the event journal leaves the printer file as it is.
#include <gtest/gtest.h>

#include <sstream>

#include "command_line/job_run.h"
#include "common/files.h"
#include "tests/suite/suite_run.h"
#include "tests/support/work_dir.h"

namespace {

// Nothing checks that `dialog` and `arguments` describe the same job, so a change to one side
// needs its counterpart in the other. The printer file is compared for each job, and `files` names
// what is compared besides it.
struct JobBothWays {
    const char* name;
    JobAnswers dialog;
    std::vector<std::string> arguments;
    std::vector<std::string> files;  // files of the working directory compared as well
};

// These values have to agree with what a JobAnswers holds when nobody sets it, because the dialog
// jobs for John Smith leave name, date, place and zodiac alone.
const std::vector<std::string> smith_birth{
    "--name", "John Smith", "--birth-date", "6/14/1984", "--birth-time", "10:30", "--am-pm", "pm",
    "--birth-zone", "edt", "--house-system", "1", "--place", "Boston, Mass.", "--latitude", "42n22",
    "--longitude", "71w04", "--zodiac", "t"};

// `base` is taken by value, so the shared smith_birth stays as it is while each job appends its
// own options to a copy. Calls can be nested, and the options then stand in the order of nesting.
std::vector<std::string> with(std::vector<std::string> base, const std::vector<std::string>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// `temporary` is left wholly at its defaults, so its arguments spell those defaults out, such as
// the period 3/1/1985 to 3/31/1985. The other two set only what differs.
std::vector<JobBothWays> jobs() {
    JobAnswers temporary;  // temporary natal data and format, ingresses, interpretations, EST
    JobAnswers saved;
    saved.input = FileUse::saved;
    saved.input_name = "smith";
    saved.wheel = true;
    saved.transit_transit = true;
    saved.precession = true;
    saved.interpretations = "n";
    // The period runs over New Year, so one report needs positions from both 1985 and 1986.
    saved.starting = "12/20/1985";
    saved.ending = "1/10/1986";
    // Lower case here and "PST" in the arguments: the printed zone has to come out the same from
    // either spelling.
    saved.zone = "pst";
    JobAnswers world;
    world.compare = false;
    world.zone = "cet";
    // Hours count as positive west of Greenwich, so Central European Time, one hour east, is -1.
    world.zone_hours = "-1";
    return {
        {"temporary birth data", temporary,
         with(smith_birth, {"--houses", "--from", "3/1/1985", "--to", "3/31/1985", "--zone", "est",
                            "--ics", "out.ics", "--csv", "out.csv", "--json", "out.json"}),
         {}},
        {"saved birth data, wheel, pairs, precession, a change of year", saved,
         with(smith_birth, {"--save", "smith", "--wheel", "--houses", "--transits", "--precession",
                            "--no-interpretations", "--from", "12/20/1985", "--to", "1/10/1986",
                            "--zone", "PST", "--ics", "out.ics"}),
         {"SMITH.NAT", "SMITH.CHT"}},
        {"world transits in a zone given by its hours", world,
         {"--world", "--from", "3/1/1985", "--to", "3/31/1985", "--zone", "cet", "--zone-hours", "-1",
          "--json", "out.json"},
         {}},
    };
}

// The marker keeps a missing file apart from an empty one, and a file present on one side only
// shows up as a difference instead of ending the test.
std::string file_or_nothing(const std::string& name) { return read_whole_file(name).value_or("(none)"); }

}  // namespace

TEST(CommandLineAgainstDialog, SameJobSamePrinterFile) {
    for (const JobBothWays& job : jobs()) {
        std::vector<std::string> from_dialog;
        {
            // The block ends the dialog run's directory before the second one is made, so neither
            // run can find the other's files. Only the strings in from_dialog outlive it.
            TempWorkDir dir;
            ASSERT_EQ(prepare_work_dir(), 32);
            const SuiteRun run = run_jobs({job.dialog});
            ASSERT_EQ(run.status, 0) << run.console;
            from_dialog.push_back(file_or_nothing("LPT1.PRN"));
            for (const std::string& f : job.files) from_dialog.push_back(file_or_nothing(f));
        }
        TempWorkDir dir;
        ASSERT_EQ(prepare_work_dir(), 32);
        std::ostringstream out, errors;
        // With --printer the pages go to job.prn as well as LPT1.PRN, and both are compared with
        // the dialog's below.
        ASSERT_EQ(command_line::run_command(with(job.arguments, {"--printer", "job.prn"}), out, errors), 0)
            << job.name << "\n" << errors.str();
        EXPECT_EQ(errors.str(), "") << job.name;
        // Two missing printer files would both read "(none)" and compare equal; the size check
        // rules that out before the comparison.
        ASSERT_GT(from_dialog[0].size(), 4000u) << job.name;
        EXPECT_TRUE(file_or_nothing("LPT1.PRN") == from_dialog[0]) << job.name;
        EXPECT_TRUE(file_or_nothing("job.prn") == from_dialog[0]) << job.name;
        // Entry 0 of from_dialog is the printer file, so job.files[n] is found at n + 1.
        for (std::size_t n = 0; n < job.files.size(); ++n)
            EXPECT_TRUE(file_or_nothing(job.files[n]) == from_dialog[n + 1]) << job.name << " " << job.files[n];
        // The run leaves what the dialog's run leaves: no job, no temporary files, no journal.
        for (const char* gone : {"I!FCF", "D$A$T$A$.NAT", "D$A$T$A$.CHT", "F$O$R$M$.0", "F$O$R$M$.1", "LPT1.EVT"})
            EXPECT_FALSE(file_present(gone)) << job.name << " " << gone;
    }
}

TEST(CommandLineAgainstDialog, AnExistingChartAndItsPrinterFileAppended) {
    TempWorkDir dir;
    ASSERT_EQ(prepare_work_dir(), 32);
    JobAnswers first;
    first.input = FileUse::saved;
    first.input_name = "smith";
    JobAnswers existing = first;
    existing.input = FileUse::existing;
    // Both jobs go through in one call, so LPT1.PRN holds the pages of the first followed by those
    // of the second.
    ASSERT_EQ(run_jobs({first, existing}).status, 0);
    const std::string dialog_pages = file_or_nothing("LPT1.PRN");
    // The command line runs add to LPT1.PRN, so the dialog's pages must be gone before they start
    // or they would be counted twice.
    ASSERT_TRUE(delete_file("LPT1.PRN"));

    // The first job writes SMITH.NAT, the second finds the chart the first one computed.
    std::ostringstream out, errors;
    const std::vector<std::string> period{"--houses", "--from", "3/1/1985", "--to", "3/31/1985", "--zone", "est"};
    ASSERT_EQ(command_line::run_command(with(with(smith_birth, {"--save", "smith"}), period), out, errors), 0)
        << errors.str();
    // This run depends on the SMITH.NAT saved by the run before it. LPT1.PRN grows by its pages,
    // while second.prn receives its pages alone.
    ASSERT_EQ(command_line::run_command(with({"--natal", "SMITH.NAT", "--printer", "second.prn"}, period), out,
                                        errors),
              0)
        << errors.str();
    EXPECT_TRUE(file_or_nothing("LPT1.PRN") == dialog_pages);
    const std::string second = file_or_nothing("second.prn");
    // The second job's pages must be the tail of the dialog's file, and exactly half of it: with
    // 5000 bytes in second.prn, the dialog's file has 10000 and the tail starts at byte 5000.
    EXPECT_EQ(dialog_pages.substr(dialog_pages.size() - second.size()), second);
    EXPECT_EQ(dialog_pages.size(), 2 * second.size());
}
