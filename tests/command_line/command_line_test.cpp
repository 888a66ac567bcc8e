// QXJOB's command line: what it refuses, with which exit status and message, and that a refused
// job leaves the working directory as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <tuple>

#include "command_line/job_entry.h"
#include "command_line/job_request.h"
#include "command_line/job_run.h"
#include "command_line/run_record.h"
#include "formats/event_journal.h"
#include "common/files.h"
#include "formats/working_directory_files.h"
#include "tests/support/work_dir.h"

namespace {

using command_line::run_command;

// The status starts at -1, which no test expects, so a result that was never filled in cannot pass
// for an exit status.
struct Outcome {
    int status = -1;
    std::string out;
    std::string errors;
};

// Runs the command inside the test process with string streams in place of the terminal, so
// messages can be searched. Relative paths in the arguments therefore resolve against the test's
// current TempWorkDir.
Outcome run(const std::vector<std::string>& arguments) {
    std::ostringstream out, errors;
    Outcome o;
    o.status = run_command(arguments, out, errors);
    o.out = out.str();
    o.errors = errors.str();
    return o;
}

// The data files of a prepared directory, each holding a byte: enough for QXJOB to take the
// directory for a working directory and enter the job; the stages stop on the first of them.
void look_prepared() {
    for (const std::string& name : prepared_directory_files()) write_file(name, "x");
}

// Appends without removing anything, so an option already in base then stands twice. The value
// tests rely on the later one winning: world_march with another --from is judged by the added
// date.
std::vector<std::string> with(std::vector<std::string> base, const std::vector<std::string>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

const std::vector<std::string> world_march{"--world", "--from", "3/1/1985", "--to", "3/31/1985", "--zone", "est"};
const std::vector<std::string> birth{"--birth-date", "6/14/1984", "--birth-time", "10:30", "--am-pm", "pm",
                                     "--birth-zone", "edt", "--latitude", "42n22", "--longitude", "71w04",
                                     "--from", "3/1/1985", "--to", "3/31/1985", "--zone", "est"};

TEST(CommandLine, TheAtlasIsReadOnlyForAnAnswerThatTakesAPlace) {
    struct Case {
        const char* zone;
        const char* latitude;
        bool takes_a_place;
    };
    // A latitude such as 42n22 is a coordinate, while a bare 1 or 2 can be the number of a place
    // in the atlas's list. An empty latitude also leaves the answer to a place. The zone word
    // atlas asks for one in either case of letters, even beside a full coordinate.
    const Case cases[] = {
        {"edt", "42n22", false}, {"America/New_York", "42N22'30", false}, {"atlas", "42n22", true},
        {"Atlas", "1", true},    {"edt", "2", true},                     {"edt", "", true},
        {"edt", "123", false},
    };
    for (const Case& c : cases) {
        command_line::BirthOptions b;
        b.zone = c.zone;
        b.latitude = c.latitude;
        EXPECT_EQ(command_line::answers_take_a_place(b), c.takes_a_place) << c.zone << " " << c.latitude;
    }
}

TEST(CommandLine, HelpDocumentsEveryOption) {
    const Outcome o = run({"--help"});
    EXPECT_EQ(o.status, 0);
    // The names come from the option table itself, so a newly added option fails here until the
    // help text mentions it. The two leading spaces match an indented entry rather than a mention
    // within a sentence.
    for (const std::string& name : command_line::option_names())
        EXPECT_NE(o.out.find("  " + name), std::string::npos) << name;
    EXPECT_NE(o.out.find("Exit status"), std::string::npos);
    EXPECT_EQ(run({"--version"}).status, 0);
}

// Status 2 is for a command whose shape is wrong: an option that is unknown, missing, lacking its
// value or in conflict with another. The directory is left empty on purpose; an unprepared
// directory gives status 3, so getting 2 here shows that the shape is judged first.
TEST(CommandLine, UsageErrors) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {{}, "give a chart"},
             {{"--bogus"}, "unknown option --bogus"},
             {{"--world", "--from"}, "--from needs a value"},
             {{"--world=yes"}, "--world takes no value"},
             {with(world_march, {"--natal", "SMITH"}), "only one of"},
             {with(world_march, {"--houses"}), "need a chart"},
             {{"--world", "--from", "3/1/1985", "--zone", "est"}, "needs --to"},
             {{"--world", "--from", "3/1/1985", "--to", "3/2/1985"}, "needs --zone"},
             {{"--birth-date", "6/14/1984", "--from", "3/1/1985", "--to", "3/2/1985", "--zone", "est"},
              "need --birth-time"},
             {with(world_march, {"--letter"}), "--letter is a paper size for --pdf"},
             {with(world_march, {"--cache", "/tmp/years", "--no-cache"}), "only one of --cache and --no-cache"},
             {with(world_march, {"--cache="}), "--cache needs a folder"},
         }) {
        TempWorkDir dir;
        const Outcome o = run(c.arguments);
        EXPECT_EQ(o.status, 2) << c.message;
        EXPECT_NE(o.errors.find(c.message), std::string::npos) << o.errors;
        EXPECT_FALSE(file_present("I!FCF"));
    }
}

TEST(CommandLine, ValuesAreCheckedAsJobEntryChecksThem) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Most rows override an option that world_march or birth already gives. February 29 is refused
    // in 1985 and also in 1900, which divides by 4 but, as a century year, would have to divide by
    // 400. The hours are refused beside est, whose offset is known, but are asked for with bst.
    for (const Case& c : std::vector<Case>{
             {with(world_march, {"--from", "13/1/1985"}), "--from 13/1/1985: Month must be between 1 and 12"},
             {with(world_march, {"--to", "3/1/1750"}), "--to 3/1/1750: Year must be between 1800 and 2100"},
             {with(world_march, {"--to", "2/29/1985"}), "Day must be between 1 and 28"},
             {with(world_march, {"--zone", "toolong"}), "Abbreviation must be 4 chars or less"},
             // A zone the suite does not know needs its hours, which are range-checked.
             {with(world_march, {"--zone", "bst"}), "(--zone-hours answers it)"},
             {with(world_march, {"--zone", "cet", "--zone-hours", "15"}), "Hours must be between -14 and 14"},
             {with(world_march, {"--zone-hours", "5"}), "--zone-hours is not taken here"},
             {with(world_march, {"--delta-t", "50"}), "--delta-t is not taken here"},
             {with(birth, {"--birth-date", "2/29/1900"}), "--birth-date 2/29/1900: Day must be between 1 and 28"},
             {with(birth, {"--latitude", "42x22"}), "--latitude 42x22: not accepted"},
             {with(birth, {"--latitude", "95n"}), "Latitude must be 90 degrees or less"},
             {with(birth, {"--name", "A name that is longer than twenty-four"}), "Name must be 24 chars or less"},
             {with(birth, {"--house-system", "9"}), "--house-system 9: not accepted"},
             {with(birth, {"--zodiac", "x"}), "--zodiac x: not accepted"},
             {with(birth, {"--save", "../SMITH"}), "--save ../SMITH: A file name is"},
             {with(birth, {"--place", "two\nlines"}), "a value cannot hold a line end"},
             {{"--natal", "NOBODY", "--from", "3/1/1985", "--to", "3/2/1985", "--zone", "est"},
              "input file NOBODY does not exist"},
             {with(world_march, {"--format", "NONE.FMT"}), "format file NONE does not exist"},
             {with(world_march, {"--format", "./missing.fmt"}), "cannot be read"},
             {with(world_march, {"--cache", "years\x1b"}), "the folder's name holds a control character"},
         }) {
        TempWorkDir dir;
        // Needed for the message checks: without the data files the run would be refused with the
        // same status 3, but for the directory and not for the value under test.
        look_prepared();
        write_file("KEEP.TXT", "x");
        const Outcome o = run(c.arguments);
        EXPECT_EQ(o.status, 3) << c.message << "\n" << o.errors;
        EXPECT_NE(o.errors.find(c.message), std::string::npos) << o.errors;
        // Nothing of the job is written when a value is refused.
        EXPECT_FALSE(file_present("I!FCF")) << c.message;
        EXPECT_TRUE(file_present("KEEP.TXT"));
    }
}

TEST(CommandLine, ANatalFileElsewhereMustBeOne) {
    TempWorkDir dir;
    look_prepared();
    write_file("short.nat", std::string(100, 'x'));
    // The ./ makes the value a path instead of a bare file name, and the two are refused in
    // different words, as NONE.FMT and ./missing.fmt show above. The file has 100 bytes where a
    // natal data file has 128.
    const Outcome o = run({"--natal", "./short.nat", "--from", "3/1/1985", "--to", "3/2/1985", "--zone", "est"});
    EXPECT_EQ(o.status, 3);
    EXPECT_NE(o.errors.find("is not a natal data file (128 bytes)"), std::string::npos) << o.errors;
}

// Status 4 differs from 3 in that job entry succeeded and a later stage failed. I!FCF must then
// survive so that the run can be taken up again, while neither the requested calendar nor the
// event journal may be left behind.
TEST(CommandLine, AStoppedRunKeepsItsJob) {
    // The aspect table is one byte: the stages stop with their message.
    TempWorkDir dir;
    look_prepared();
    const Outcome o = run(with(world_march, {"--ics", "out.ics"}));
    EXPECT_EQ(o.status, 4);
    EXPECT_FALSE(file_present("out.ics"));
    EXPECT_FALSE(file_present(event_journal_file_name));
    EXPECT_NE(o.errors.find("the run stopped; the job stays in I!FCF"), std::string::npos) << o.errors;
    EXPECT_NE(o.errors.find("ASPECT.DAT"), std::string::npos) << o.errors;
    EXPECT_TRUE(file_present("I!FCF"));
}

// As job entry, QXJOB says which data file an unprepared directory lacks, and writes nothing.
TEST(CommandLine, AnUnpreparedDirectoryIsRefusedBeforeAnythingIsWritten) {
    // Two directories are set up: the outer one has every data file but SUTRNA.DYS, and the inner
    // one has none, only a file of its own. The removal must follow look_prepared, which would
    // otherwise write the file again.
    TempWorkDir dir;
    std::filesystem::create_directory("empty");
    write_file("empty/KEEP.TXT", "x");
    look_prepared();
    std::filesystem::remove("SUTRNA.DYS");
    for (const auto& [where, arguments, missing] :
         {std::tuple{"empty", with(world_march, {"--dir", "empty", "--json", "out.json"}),
                     "ASPECT.DAT is missing (and 37 other data files)"},
          {".", with(world_march, {"--json", "out.json"}), "SUTRNA.DYS is missing."}}) {
        // The message names the first missing file and counts the rest, so 37 others means 38 in
        // all. The second case passes no --dir and is reported as the current directory; it finds
        // only SUTRNA.DYS missing because the first run left the process in the outer directory.
        const Outcome o = run(arguments);
        EXPECT_EQ(o.status, 3) << o.errors;
        EXPECT_NE(o.errors.find(std::string("QXJOB: the directory ") + where +
                                " is not a prepared working directory: " + missing),
                  std::string::npos)
            << o.errors;
        EXPECT_NE(o.errors.find("Nothing was written."), std::string::npos) << o.errors;
    }
    std::vector<std::string> names;
    // Listing the whole directory catches any stray file, including an out.json written there,
    // where checks by name would catch only the expected ones.
    for (const auto& entry : std::filesystem::directory_iterator("empty")) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"KEEP.TXT"});
    EXPECT_FALSE(file_present("I!FCF"));
    EXPECT_FALSE(file_present("out.json"));
}

// The directory is refused before its contents matter, so no data files are set up here.
TEST(CommandLine, AWorkingDirectoryThatIsNotThere) {
    TempWorkDir dir;
    const Outcome o = run(with(world_march, {"--dir", "no/such/dir"}));
    EXPECT_EQ(o.status, 3);
    EXPECT_NE(o.errors.find("cannot be entered"), std::string::npos);
}

}  // namespace

// A stopped run is taken up only by the same command: what a job asks beyond its transits is
// part of the command's key.
TEST(CommandLine, TheKeyOfAStoppedRunTellsTheSkyEventsAndTheTechniques) {
    TempWorkDir dir;
    const std::vector<std::string> base = {"--natal", "SMITH", "--from", "3/1/1985", "--to", "3/31/1985", "--zone", "est"};
    // Ends with an option still waiting for its value, so that each command below can supply its
    // own longitude.
    const std::vector<std::string> place = {"--solar-returns", "--return-place", "Paris", "--return-latitude", "48n51",
                                            "--return-longitude"};
    std::set<uint64_t> keys;
    const std::vector<std::vector<std::string>> commands = {
        base,
        with(base, {"--sky-events"}),
        with(base, {"--sky-events", "--void-with-outer-planets"}),
        with(base, {"--progressions"}),
        with(base, {"--progressions", "--naibod"}),
        with(with(base, place), {"2e21"}),
        with(with(base, place), {"2e22"}),
    };
    for (const std::vector<std::string>& arguments : commands) {
        // The commands are only parsed and never run, so no natal file SMITH has to exist.
        const command_line::ParsedCommandLine parsed = command_line::parse_command_line(arguments);
        ASSERT_FALSE(parsed.error) << *parsed.error;
        // The same command gives the same key.
        EXPECT_EQ(command_line::command_key(parsed.request), command_line::command_key(parsed.request));
        keys.insert(command_line::command_key(parsed.request));
    }
    // A set drops duplicates, so equal sizes mean that all seven keys differ. The last two
    // commands are one arc minute apart in the return longitude, 2e21 against 2e22, and even that
    // must give another key, or a stopped run could be taken up by a different job.
    EXPECT_EQ(keys.size(), commands.size());
}
