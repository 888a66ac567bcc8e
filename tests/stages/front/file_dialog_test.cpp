// The input and format file dialogs, temporary names, the overwrite confirmation, the format file.
#include <gtest/gtest.h>

#include "common/files.h"
#include "stages/front/answers.h"
#include "stages/front/file_dialog.h"
#include "stages/front/format_file.h"
#include "stages/front/pair_selections.h"
#include "tests/stages/front/front_script.h"
#include "tests/support/work_dir.h"
#include "formats/file_names.h"

namespace {

struct DialogRun {
    FileChoice choice;
    std::string output;
};

// The output is copied out after the dialog returns, so it holds the prompts and messages of the
// whole exchange. The session is the caller's, which lets several dialogs share one counter for
// temporary names.
DialogRun run_dialog(FileKind kind, const std::vector<std::string>& lines, FrontSession& session) {
    ScriptedConsole s(script_of(lines));
    DialogRun run;
    run.choice = file_dialog(s.console, session, kind);
    run.output = s.output();
    return run;
}

// Uses a new session per call, so temporary names would start again from 0. Tests that depend on
// the numbering pass their own session instead.
DialogRun run_dialog(FileKind kind, const std::vector<std::string>& lines) {
    FrontSession session;
    return run_dialog(kind, lines, session);
}

// Declines another job, then gives an empty line to the request to ready the printer.
const std::vector<std::string> another_no = {"n", ""};

}  // namespace

TEST(FileNames, OnlyPlainNamesOfTheWorkingDirectory) {
    // The longest name here has 20 characters; the refused list has one of 21. Lower case is
    // refused as well, so the dialog has to turn an answer into upper case before this test.
    for (const char* name : {"SMITH", "A", "J_DOE-2", "12345678901234567890"}) EXPECT_TRUE(is_plain_file_name(name)) << name;
    for (const char* name : {"", "../SMITH", "A/B", "SMITH.NAT", "A B", "$X", "123456789012345678901", "smith", "C:X"})
        EXPECT_FALSE(is_plain_file_name(name)) << name;
}

TEST(FileDialog, UnsafeNamesAreRefusedWithAMessage) {
    TempWorkDir dir;
    write_file("SMITH.NAT", "data");
    const DialogRun run = run_dialog(FileKind::input, {"y", "", "../smith", "smith.nat", "d$a$t$a$", "smith"});
    EXPECT_EQ(run.choice.name, "SMITH.NAT");
    // Four answers are turned down before smith is accepted, so the name is asked for five times.
    // The message appears only three times: one of the refusals is silent.
    EXPECT_EQ(count_of(run.output, std::string(unsafe_file_name) + "\n"), 3);
    EXPECT_EQ(count_of(run.output, "Name of input file? "), 5);
}

TEST(FileDialog, ExistingInputPrefersTheChart) {
    TempWorkDir dir;
    write_file("SMITH.NAT", "data");
    EXPECT_EQ(run_dialog(FileKind::input, {"y", "smith"}).choice.name, "SMITH.NAT");
    write_file("SMITH.CHT", "chart");
    // SMITH.NAT is still there, but the chart now wins. The x is neither yes nor no, so the
    // question comes twice.
    const DialogRun run = run_dialog(FileKind::input, {"x", "Y", "Smith"});
    EXPECT_EQ(run.choice.name, "SMITH.CHT");
    EXPECT_FALSE(run.choice.new_data);
    // Only the first asking has an empty line before it; the repeat after x follows directly. That
    // is why the two counts differ, 1 against 2.
    EXPECT_EQ(count_of(run.output, "\nDo you wish to use an existing input file? (Y/N) "), 1);
    EXPECT_EQ(count_of(run.output, "Do you wish to use an existing input file? (Y/N) "), 2);
}

TEST(FileDialog, MissingFileRingsAndStartsAgain) {
    TempWorkDir dir;
    write_file("EMPTY.FMT", "");
    write_file("WEEKLY.FMT", "x");
    // A name that is not found leads back to the first question, not to the name prompt, so the
    // script has a y before every name.
    const DialogRun run = run_dialog(FileKind::format, {"y", "jones", "y", "empty", "y", "weekly"});
    EXPECT_EQ(run.choice.name, "WEEKLY.FMT");
    EXPECT_EQ(count_of(run.output, "\a\n    format file JONES does not exist\n"), 1);
    EXPECT_EQ(count_of(run.output, "\a\n    format file EMPTY does not exist\n"), 1);
    EXPECT_FALSE(std::filesystem::exists("EMPTY.FMT"));  // the existence test deletes an empty file
}

TEST(FileDialog, TemporaryNamesShareOneCounter) {
    TempWorkDir dir;
    FrontSession session;
    // Input and format names draw on the one counter in the session: 0 goes to the input file, 1
    // to the format file and 2 to the next input file. A number is therefore not repeated between
    // the two kinds.
    EXPECT_EQ(run_dialog(FileKind::input, {"n", "n"}, session).choice.name, "D$A$T$A$.0");
    const FileChoice format = run_dialog(FileKind::format, {"n", "n"}, session).choice;
    EXPECT_EQ(format.name, "F$O$R$M$.1");
    EXPECT_TRUE(format.temporary);
    EXPECT_TRUE(format.new_data);
    EXPECT_EQ(run_dialog(FileKind::input, {"n", "n"}, session).choice.name, "D$A$T$A$.2");
}

TEST(FileDialog, TemporaryNamesContinueInTheNextJob) {
    TempWorkDir dir;
    const FrontRun run = run_front(answers::chart_job() + std::vector<std::string>{"y"} + answers::chart_job() + another_no);
    ASSERT_TRUE(run.interpreter_started) << run.output;
    const auto lines = crlf_lines("I!FCF");
    // A job takes 26 lines, so the second one starts at index 26 and its fields are read at 26
    // plus the index used for the first.
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_EQ(lines[7], "D$A$T$A$.0");
    EXPECT_EQ(lines[11], "F$O$R$M$.1");
    EXPECT_EQ(lines[26 + 7], "D$A$T$A$.2");
    EXPECT_EQ(lines[26 + 11], "F$O$R$M$.3");
    for (const char* name : {"D$A$T$A$.0", "F$O$R$M$.1", "D$A$T$A$.2", "F$O$R$M$.3"}) EXPECT_TRUE(file_present(name)) << name;
}

TEST(FileDialog, SavingOverAChartAfterConfirmation) {
    TempWorkDir dir;
    write_file("SMITH.CHT", "old chart");
    write_file("SMITH.NAT", "old natal data");
    // Declined first (the dialog starts again), an empty answer asks the confirmation again.
    const FrontRun run = run_front(std::vector<std::string>{"2", "n", "y", "smith", "n", "n", "y", "smith", "", "y"} +
                                   answers::natal_items() + std::vector<std::string>{"n", "n", "n"} +
                                   answers::temporary_format(true, false) + answers::period_and_review() + another_no);
    ASSERT_TRUE(run.interpreter_started) << run.output;
    const std::string confirmation = "\a\n    input file SMITH already exists.  If you continue, you will destroy\n"
                                     "    the previous contents.    Do you wish to proceed? (Y/N) ";
    EXPECT_EQ(count_of(run.output, confirmation), 3);
    // The old chart has to go: an existing input file is looked up as a chart first, so SMITH.CHT
    // would hide the new natal data.
    EXPECT_FALSE(file_present("SMITH.CHT"));
    EXPECT_EQ(read_file("SMITH.NAT").size(), 128u);
    EXPECT_EQ(read_file("SMITH.NAT").substr(0, 5), "Smith");
    EXPECT_EQ(crlf_lines("I!FCF")[7], "SMITH.NAT");
}

TEST(FileDialog, DecliningKeepsTheChartAndOverwriteOfNatalDataOrFormat) {
    TempWorkDir dir;
    write_file("SMITH.CHT", "old chart");
    FrontSession session;
    // The word no counts as a refusal. The last two answers then choose a temporary file, which
    // gets number 0, so declining has not used up a number.
    const DialogRun declined = run_dialog(FileKind::input, {"n", "y", "smith", "no", "n", "n"}, session);
    EXPECT_EQ(declined.choice.name, "D$A$T$A$.0");
    EXPECT_TRUE(file_present("SMITH.CHT"));
    write_file("JONES.NAT", "data");
    const DialogRun natal = run_dialog(FileKind::input, {"n", "y", "jones", "y"});
    EXPECT_EQ(natal.choice.name, "JONES.NAT");
    // Only natal data existed under JONES, so there is no chart to mark as stale, yet the
    // overwrite still had to be confirmed.
    EXPECT_TRUE(natal.choice.stale_chart.empty());
    EXPECT_EQ(count_of(natal.output, "    input file JONES already exists.  If you "), 1);
    write_file("WEEKLY.FMT", "x");
    const DialogRun format = run_dialog(FileKind::format, {"n", "y", "weekly", "y"});
    EXPECT_EQ(format.choice.name, "WEEKLY.FMT");
    EXPECT_EQ(count_of(format.output, "    format file WEEKLY already exists.  If you "), 1);
    // Nothing exists under this name, so the script has no confirmation answer and the dialog must
    // finish without asking for one.
    const DialogRun fresh = run_dialog(FileKind::format, {"n", "y", "monthly"});
    EXPECT_EQ(fresh.choice.name, "MONTHLY.FMT");
    EXPECT_EQ(count_of(fresh.output, "already exists"), 0);
}

TEST(FormatEntry, NoteOnlyForASavedFormatAndLowerCaseNamesInUpperCase) {
    const std::string note_start = "\nNOTE:  You may be prompted for information that does not apply to the\n"
                                   "       current job (e.g., transit-natal choices when you have deselected\n"
                                   "       comparison with a natal chart).  This is done so that you may use\n"
                                   "       a single format file for several different applications.  Answer the\n"
                                   "       superfluous prompts in the way you think will be most useful in the\n"
                                   "       future.\n\n";
    {
        TempWorkDir dir;
        // The same job as answers::global_job, except that y and weekly name a format file to
        // keep. The empty answer accepts the default transit-transit selections.
        const FrontRun run = run_front(std::vector<std::string>{"1", "n", "y", "weekly", "", "y", "y"} +
                                       answers::period_and_review() + another_no);
        ASSERT_TRUE(run.interpreter_started) << run.output;
        EXPECT_EQ(count_of(run.output, note_start), 1);
        EXPECT_TRUE(std::filesystem::exists("WEEKLY.FMT"));
        // Holds only where the file system tells upper and lower case apart.
        EXPECT_FALSE(std::filesystem::exists("weekly.FMT"));
        EXPECT_EQ(crlf_lines("I!FCF")[11], "WEEKLY.FMT");
    }
    {
        TempWorkDir dir;
        const FrontRun run = run_front(answers::global_job() + another_no);
        EXPECT_EQ(count_of(run.output, "NOTE:"), 0);
    }
}

TEST(FormatFile, DefaultSelections) {
    TempWorkDir dir;
    TransitNatalTable natal;
    TransitTransitTable transit;
    set_default_transit_natal(natal);
    set_default_transit_transit(transit);
    ASSERT_TRUE(write_format_file("DEFAULT.FMT", natal, transit));
    const auto lines = crlf_lines("DEFAULT.FMT");
    // Two tables make up the 25 lines, each a question and a heading followed by its rows: 2 + 11
    // for transit-natal and 2 + 10 for transit-transit.
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], "Which transit-natal pairs to delineate?  (transit down, natal across)");
    EXPECT_EQ(lines[1], "    SU MO ME VE MA JU SA UR NE PL NO AS MC ");
    EXPECT_EQ(lines[13], "Which transit-transit pairs to delineate?");
    EXPECT_EQ(lines[14], "    SU MO ME VE MA JU SA UR NE PL ");
    // The report reads the flag of column c at character 3c + 2 (from 1).
    auto flag_at = [&](int line, int column) { return lines[static_cast<std::size_t>(line - 1)].substr(static_cast<std::size_t>(3 * column + 1), 2); };
    for (int line = 3; line <= 13; ++line) {
        // Four characters of label, 13 flags of two characters and 12 commas between them make 42.
        EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)].size(), 4u + 13 * 2 + 12);
        for (int column = 1; column <= 13; ++column) EXPECT_EQ(flag_at(line, column), line == 4 ? " 0" : "-1") << line;
    }
    EXPECT_EQ(lines[2].substr(0, 4), "SU: ");
    EXPECT_EQ(lines[15], "MO:  0");
    EXPECT_EQ(lines[16], "ME: -1, 0");
    EXPECT_EQ(lines[24], "NO:  0, 0, 0, 0, 0, 0, 0, 0, 0, 0");
    for (int line = 17; line <= 24; ++line)
        for (int column = 1; column < line - 14; ++column)
            EXPECT_EQ(flag_at(line, column), column == 2 ? " 0" : "-1") << line << " " << column;
    EXPECT_EQ(read_file("DEFAULT.FMT").substr(0, 72).find("\r\n"), 69u);
}
