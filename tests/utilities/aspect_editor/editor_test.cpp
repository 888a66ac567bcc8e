/*
 * Runs the aspect editor on scripted keystrokes and checks the screen text and the ASPECT.DAT it
 * leaves in a temporary directory. A script holds the answers in the order the dialogs ask for
 * them, and a notice takes one key without a line end, written as k, so one notice more or fewer
 * shifts all the answers after it. The editor checks the file at the start and may replace it with
 * the default; later changes stay in memory until menu choice 4 writes them, and choice 5 drops
 * them. The last tests run the built program and load a written file through the prep stage's own
 * reader.
 */
#include "utilities/aspect_editor/editor.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "utilities/aspect_editor/aspect_list.h"
#include "common/files.h"
#include "stages/prep/aspect_table.h"
#include "tests/support/work_dir.h"

namespace {

// The status starts at -1, a value neither a normal finish (0) nor a failed write (1) gives.
struct EditorRun {
    int status = -1;
    std::string output;
};

// A script that runs out makes the editor throw EndOfInput, which passes through here, so a script
// must end with choice 4 or 5 unless the editor stops by itself.
EditorRun run_editor(const std::string& script) {
    ScriptedConsole sc(script);
    EditorRun run;
    run.status = run_aspect_editor(sc.console);
    run.output = sc.output();
    return run;
}

// The leading bell appears in notices and not in menus or prompts, so tests count bells to count
// notices. The editor waits for one key after this text.
std::string notice(const std::string& message) {
    return "\a\n\n" + message + "\n    Any key to continue ... ";
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

std::string default_file() { return crlf_text(default_aspect_lines()); }

// Entries of the loaded table count from 1: the majors are 1 to 5 and the first added aspect is 6.
AspectFile file_table() { return load_aspect_list(read_file("ASPECT.DAT")).list; }

std::vector<std::string> file_lines() { return *read_text_lines("ASPECT.DAT"); }

// The wording of the two heading lines does not matter to the reader, but both must be there
// before the entries.
std::string aspect_text(const std::vector<std::string>& entries) {
    std::vector<std::string> lines = {"comment", "heading"};
    lines.insert(lines.end(), entries.begin(), entries.end());
    return crlf_text(lines);
}

// The smallest list the form check accepts: these five names in this order. The fields are name,
// angle, orb and quality, with quality -1 for harmonious, 0 for discordant and 2 for either.
const std::vector<std::string> majors = {"conjunct, 360, 0, 2", "sextile, 60, 0, -1",
                                         "square, 90, 0, 0", "trine, 120, 0, -1",
                                         "opposed, 180, 0, 0"};

// Takes the list by value, so the shared majors stay unchanged.
std::vector<std::string> with(std::vector<std::string> entries,
                              const std::vector<std::string>& more) {
    entries.insert(entries.end(), more.begin(), more.end());
    return entries;
}

const std::string form_notice =
    notice("*** File ASPECT.DAT not in expected form, recreating it ***");
const std::string range_notice =
    notice("*** Routine expects a number greater than 0 and less than or equal to 180 ***");
const std::string options_notice = notice("*** Please choose one of the options shown ***");

// GoogleTest builds a new fixture for each test, so no test sees an ASPECT.DAT left by another.
struct AspectEditor : ::testing::Test {
    TempWorkDir dir;
};

}  // namespace

// Keeps the shipped data file and the list built into the editor the same, byte for byte; a change
// to one needs the same change to the other.
TEST_F(AspectEditor, ShippedDefaultFileIsTheEditorsDefault) {
    EXPECT_EQ(read_file(source_path("data/defaults/ASPECT.DAT")), default_file());
}

TEST_F(AspectEditor, MissingOrEmptyFileGivesTheDefaultSilently) {
    for (const bool empty : {false, true}) {
        delete_file("ASPECT.DAT");
        if (empty) write_file("ASPECT.DAT", "");
        // Choice 5 saves nothing, so the default file found afterwards was written at the start,
        // before the menu.
        const EditorRun run = run_editor("5\n");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(read_file("ASPECT.DAT"), default_file());
        EXPECT_EQ(run.output.find('\a'), std::string::npos);
        const std::string table =
            "ASPECT NAME    ASPECT ANGLE    ORB    QUALITY \n"
            "conjunct          360.0        0.0    may be either harmonious or discordant\n"
            "sextile            60.0        0.0    generally harmonious\n"
            "square             90.0        0.0    generally discordant\n"
            "trine             120.0        0.0    generally harmonious\n"
            "opposed           180.0        0.0    generally discordant\n"
            "\n"
            "Please choose one of the following by number:\n"
            "  1. Add an aspect to the above list (15 aspects maximum)\n"
            "  2. Delete an aspect from the list\n"
            "  3. Change the attributes of an existing aspect\n"
            "  4. Finish up new aspect file and exit to system\n"
            "  5. Abandon job without altering existing aspect file\n";
        // The screen is cleared with 24 line ends. Comparing the whole output also rules out any
        // notice before the table.
        EXPECT_EQ(run.output, std::string(24, '\n') + table);
    }
}

TEST_F(AspectEditor, FormCheckAtStart) {
    // The notices are those expected before the menu, in order; replaced tells whether the default
    // must have taken the place of the given bytes.
    struct Case {
        const char* what;
        std::string bytes;
        std::string notices;
        bool replaced;
    };
    std::vector<std::string> sixteen = majors;
    // Adds minor6 to minor16, eleven entries after the five majors, one more than the table holds.
    for (int n = 6; n <= 16; ++n) sixteen.push_back("minor" + std::to_string(n) + ", 10, 1, 2");
    std::vector<std::string> opposition = majors;
    // Cut to eight letters this is "oppositi", which is not "opposed", while "Conjunction" cut and
    // in lower case is just "conjunct". Hence one is accepted and the other is not.
    opposition[4] = "opposition, 180, 0, 0";
    std::vector<std::string> capital = majors;
    capital[0] = "Conjunction, 360, 0, 2";
    const std::string too_many =
        notice("*** Too many aspects in ASPECT.DAT (max=15), extra ignored ***");
    const Case cases[] = {
        {"Conjunction accepted", aspect_text(capital), "", false},
        {"opposition refused", aspect_text(opposition), form_notice, true},
        {"headings only", "comment\r\nheading\r\n", form_notice, true},
        {"one line", "comment\r\n", form_notice, true},
        {"four majors", aspect_text({majors[0], majors[1], majors[2], majors[3]}), form_notice,
         true},
        {"sixteen entries", aspect_text(sixteen), too_many, false},
        {"sixteen without the majors",
         aspect_text(std::vector<std::string>(sixteen.rbegin(), sixteen.rend())),
         too_many + form_notice, true},
    };
    for (const Case& c : cases) {
        write_file("ASPECT.DAT", c.bytes);
        // One bell means one notice and so one key to type before the menu answer.
        const std::size_t keys = occurrences(c.notices, "\a");
        const EditorRun run = run_editor(std::string(keys, 'k') + "5\n");
        EXPECT_EQ(run.status, 0) << c.what;
        EXPECT_EQ(run.output.substr(0, c.notices.size()), c.notices) << c.what;
        EXPECT_EQ(occurrences(run.output, "\a"), keys) << c.what;
        // An accepted file keeps its exact bytes, capitals and sixteenth entry included, since
        // choice 5 does not write.
        EXPECT_EQ(read_file("ASPECT.DAT"), c.replaced ? default_file() : c.bytes) << c.what;
    }
    write_file("ASPECT.DAT", aspect_text(capital));
    run_editor("4\n");
    // Finishing writes the list as the editor holds it, so the long capitalized name is stored
    // short and in lower case.
    EXPECT_EQ(file_table().entries[1].name, "conjunct");
    write_file("ASPECT.DAT", aspect_text(sixteen));
    run_editor("k4\n");
    // The ignored sixteenth entry is lost for good once the user finishes.
    EXPECT_EQ(file_table().count, 15);
    EXPECT_EQ(file_table().entries[15].name, "minor15");
}

TEST_F(AspectEditor, ChangeKeepsValuesOnReturnAndRefusesOutOfRange) {
    // 360 cannot be typed again; RETURN keeps it. Orb and quality kept on RETURN too.
    const EditorRun run = run_editor("3\nconjunct\n360\nk\n\n\n4\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(occurrences(run.output, range_notice), 1u);
    EXPECT_NE(
        run.output.find("\nTo leave an attribute as is, just hit RETURN\n\nAspect data input:\n"
                        "    Angular separation for exact aspect? "),
        std::string::npos);
    // On a change, RETURN keeps the old value instead of choosing the first option, so the menu
    // must not call that option the default.
    EXPECT_EQ(run.output.find("(this is the default)"), std::string::npos);
    EXPECT_EQ(file_lines()[2], "conjunct,         360.0,       0.0,     2");

    // Change sextile: new angle, orb by mode 2, quality either.
    run_editor("3\nSEXTILE\n61.25\n2\n6.5\n3\n4\n");
    EXPECT_EQ(file_lines()[3], "sextile,           61.3,       6.5,     2");
    // Mode 3 (not mentioned) and a quality kept on RETURN.
    run_editor("3\nsextile\n\n3\n\n4\n");
    // Not mentioning an aspect is stored as an orb of -1, so the 6.5 set before is gone.
    EXPECT_EQ(file_lines()[3], "sextile,           61.3,      -1.0,     2");
}

TEST_F(AspectEditor, ChangeOfAnUnknownNameSaysNotFound) {
    // The search fails before any attribute is asked for. The key k answers the notice, and the 5
    // is already the next menu choice.
    const EditorRun run = run_editor("3\nquincunx\nk5\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("\nName of aspect to change? " + notice("*** Not found ***") +
                              std::string(24, '\n')),
              std::string::npos);
    EXPECT_EQ(read_file("ASPECT.DAT"), default_file());
}

TEST_F(AspectEditor, AddDialogInAddMode) {
    // Semi-Square: mode 2 with orb 0 is refused, then 2 degrees; discordant.
    const EditorRun run = run_editor("1\nSemi-Square\n45\n2\n0\nk2\n2\n4\n");
    EXPECT_EQ(run.status, 0);
    const std::string dialog =
        "\nAspect data input:\n"
        "\n    Name of aspect?                      "
        "    Angular separation for exact aspect? "
        "\n    Choose one by number:\n"
        "      1. Mention only when exact (this is the default)\n"
        "      2. Mention when entering or leaving orb, as well as exact\n"
        "      3. Don't mention this aspect at all\n"
        "         "
        "             Orb in degrees? " +
        range_notice +
        "             Orb in degrees? "
        "    Choose one by number:\n"
        "      1. Aspect is generally harmonious\n"
        "      2. Aspect is generally discordant\n"
        "      3. Aspect may be either harmonious or discordant\n"
        "         ";
    // Compared as one piece to show that a refused orb repeats the orb question alone and not the
    // mention menu.
    EXPECT_NE(run.output.find(dialog), std::string::npos);
    EXPECT_EQ(file_lines().size(), 8u);
    // The name is put in lower case and cut to eight characters, and quality answer 2 is stored as
    // 0.
    EXPECT_EQ(file_lines()[7], "semi-squ,          45.0,       2.0,     0");
}

TEST_F(AspectEditor, ReturnAtMentionGivesOrbZeroAtQualityIsRefused) {
    // The first empty answer takes the default mention, exact only, which is stored as orb 0 and
    // skips the orb question. Quality has no default for a new aspect, so the second empty answer
    // is refused and k and 3 follow.
    const EditorRun run = run_editor("1\nquintile\n72\n\n\nk3\n4\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(occurrences(run.output, options_notice), 1u);
    // After the refusal, an empty line and the menu again.
    EXPECT_NE(run.output.find(options_notice + "\n    Choose one by number:\n"), std::string::npos);
    EXPECT_EQ(file_lines()[7], "quintile,          72.0,       0.0,     2");
}

TEST_F(AspectEditor, AngleMustBeAboveZeroAndAtMost180) {
    const EditorRun run = run_editor("1\nsemisext\n0\nk181\nkabc\n-5\nk30\n1\n1\n4\n");
    // The three are for 0, 181 and -5. The answer abc is asked again without a notice, which is
    // why no k stands before -5 in the script.
    EXPECT_EQ(occurrences(run.output, range_notice), 3u);
    EXPECT_EQ(file_lines()[7], "semisext,          30.0,       0.0,    -1");
}

TEST_F(AspectEditor, MentionMenuRefusesOtherChoices) {
    const EditorRun run = run_editor("1\nnovile\n40\n4\nkx\nk1\n1\n4\n");
    // Both 4 and x are refused here. Unlike the angle question, this menu gives a notice for an
    // answer that is not a number.
    EXPECT_EQ(occurrences(run.output, options_notice), 2u);
    EXPECT_EQ(file_lines()[7], "novile,            40.0,       0.0,    -1");
}

TEST_F(AspectEditor, CommaInANameIsRefused) {
    // The comma separates the fields of the file, so a name holding one could not be read back.
    // The second answer also shows that blanks around a name are dropped.
    const EditorRun run = run_editor("1\nsemi,sq\nk  Septile \n51.4\n1\n3\n4\n");
    EXPECT_NE(run.output.find(notice("*** A name cannot hold a comma ***")), std::string::npos);
    EXPECT_EQ(file_lines()[7], "septile,           51.4,       0.0,     2");
}

// Nothing the editor is given reaches its screen or its file as a control character.
TEST_F(AspectEditor, ControlCharactersInNames) {
    // Both the tab and the escape sequence are refused, and the name is asked for again after each
    // key.
    const EditorRun typed = run_editor("1\nsemi\tsq\nk\x1b[2J\nk  Septile \n51.4\n1\n3\n4\n");
    EXPECT_EQ(occurrences(typed.output, notice("*** A name cannot hold a control character ***")), 2u);
    EXPECT_EQ(file_lines()[7], "septile,           51.4,       0.0,     2");

    // A name from the file cannot be typed again, so its control characters are turned into
    // blanks, on the screen and in the file written on finishing.
    write_file("ASPECT.DAT", aspect_text(with(majors, {"no\tv\x1b" "le, 40, 0, 2"})));
    const EditorRun shown = run_editor("4\n");
    EXPECT_NE(shown.output.find("\nno v le            40.0        0.0    "), std::string::npos);
    EXPECT_EQ(shown.output.find('\t'), std::string::npos);
    EXPECT_EQ(file_lines()[7], "no v le,           40.0,       0.0,     2");
}

TEST_F(AspectEditor, FinishWritesFortyOneCharacterLinesThatReload) {
    const EditorRun run = run_editor(
        "1\nquincunx\n150\n3\n2\n"
        "1\nsemisext\n30.04\n2\n1.25\n1\n"
        "1\nsesqui\n135\n2\n0.05\n2\n"
        "4\n");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = file_lines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0],
              "Aspects: Conj. first, next 4 = remaining majors, max of 15, don't forget commas");
    EXPECT_EQ(lines[1], "Aspect name    Aspect angle    Orb    Nice? ( -1=yes, 0=no, 2=both )");
    // Name, angle, orb and quality stand in fixed columns, which gives 41 characters while the orb
    // needs no more than its field.
    for (std::size_t i = 2; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 41u) << lines[i];
    EXPECT_EQ(lines[2], "conjunct,         360.0,       0.0,     2");
    EXPECT_EQ(lines[3], "sextile,           60.0,       0.0,    -1");
    EXPECT_EQ(lines[7], "quincunx,         150.0,      -1.0,     0");
    EXPECT_EQ(lines[8], "semisext,          30.0,       1.3,    -1");
    EXPECT_EQ(lines[9], "sesqui,           135.0,       0.1,     0");
    EXPECT_TRUE(read_file("ASPECT.DAT").ends_with("\r\n"));

    const AspectFile table = file_table();
    ASSERT_EQ(table.count, 8);
    // An exact comparison is fine here, because the value is read back from the text 1.3.
    EXPECT_EQ(table.entries[7].orb, 1.3f);
    EXPECT_EQ(table.entries[8].orb, 0.1f);
    // Finishing again without a change writes the same file.
    const std::string written = read_file("ASPECT.DAT");
    run_editor("4\n");
    // The values were already rounded, so a second round trip must not shift them.
    EXPECT_EQ(read_file("ASPECT.DAT"), written);
}

TEST_F(AspectEditor, WideOrbWidensItsField) {
    run_editor("3\nopposed\n\n2\n120\n\n4\n");
    // The line grows to 42 characters rather than lose a digit. It still loads because fields are
    // found by their commas, not by their columns.
    EXPECT_EQ(file_lines()[6], "opposed,          180.0,      120.0,     0");
    EXPECT_EQ(file_table().entries[5].orb, 120.0f);
}

TEST_F(AspectEditor, QualityOutsideTheTableShowsTheInternalErrorText) {
    write_file("ASPECT.DAT", aspect_text(with(majors, {"odd, 45, 0, 7", "bad, x, 1, 2"})));
    // There is no key for a notice in the script, so the form check must let both extra entries
    // through; it looks at the majors.
    const EditorRun run = run_editor("5\n");
    EXPECT_NE(run.output.find("odd                45.0        0.0    "
                              "Internal error -- contact Quillonsoft\n"),
              std::string::npos);
    // A field that is not a number reads as 0, shown so the operator can mend it.
    EXPECT_NE(run.output.find("bad                 0.0        1.0    "), std::string::npos);
}

TEST_F(AspectEditor, DeleteRemovesTheFirstEntryOfTheName) {
    write_file("ASPECT.DAT", aspect_text(with(majors, {"novile, 40, 0, 2", "novile, 80, 0, 2"})));
    // The first delete takes the entry at 40 degrees and leaves the one at 80. The name none
    // matches nothing and brings no notice, or the notice would take the 4 as its key.
    run_editor("2\nNOVILE\n2\nnone\n4\n");
    const AspectFile table = file_table();
    ASSERT_EQ(table.count, 6);
    EXPECT_EQ(table.entries[6].name, "novile");
    EXPECT_EQ(table.entries[6].angle, 80.0f);
}

TEST_F(AspectEditor, DeletingSquareLeadsToTheDefaultAtTheNextStart) {
    const EditorRun run = run_editor("2\nsquare\n4\n");
    // Deleting a major and finishing give no warning; the five majors are checked at the next
    // start.
    EXPECT_EQ(run.output.find('\a'), std::string::npos);
    EXPECT_EQ(file_table().count, 4);
    // Later entries move up to close the gap, so trine goes from 4 to 3.
    EXPECT_EQ(file_table().entries[3].name, "trine");
    const EditorRun next = run_editor("k5\n");
    EXPECT_EQ(next.output.substr(0, form_notice.size()), form_notice);
    EXPECT_EQ(read_file("ASPECT.DAT"), default_file());
}

TEST_F(AspectEditor, AtMostFifteenEntries) {
    std::vector<std::string> fifteen = majors;
    for (int n = 6; n <= 15; ++n) fifteen.push_back("minor" + std::to_string(n) + ", 10, 1, 2");
    write_file("ASPECT.DAT", aspect_text(fifteen));
    // A full list is refused before the name is asked for: k answers the notice and 4 goes to the
    // menu.
    const EditorRun run = run_editor("1\nk4\n");
    EXPECT_NE(run.output.find(notice("*** Exceeds maximum of 15 aspects ***")), std::string::npos);
    EXPECT_EQ(file_table().count, 15);
}

TEST_F(AspectEditor, MenuIgnoresOtherNumbersAndAsksAgainForNonNumbers) {
    const EditorRun run = run_editor("7\nabc\n\n4.6\n");  // 4.6 rounds to 5, abandon
    EXPECT_EQ(run.status, 0);
    // The first showing and three unusable answers would make four menus. Three are expected, so
    // one of those answers is asked again without drawing the menu anew.
    EXPECT_EQ(occurrences(run.output, "Please choose one of the following by number:"), 3u);
    EXPECT_FALSE(std::filesystem::exists("ASPECT.DAT.bak"));
}

TEST_F(AspectEditor, AbandonLeavesTheFile) {
    write_file("ASPECT.DAT", aspect_text(with(majors, {"novile, 40, 0, 2"})));
    const std::string before = read_file("ASPECT.DAT");
    // One entry is deleted and another added before the 5, so both kinds of change must have
    // stayed in memory.
    run_editor("2\nnovile\n1\nseptile\n51\n1\n1\n5\n");
    EXPECT_EQ(read_file("ASPECT.DAT"), before);
}

TEST_F(AspectEditor, EndOfInputInAnyDialogLeavesTheFile) {
    // The extra entry makes the file differ from the default, so a default written by mistake
    // would be noticed too.
    write_file("ASPECT.DAT", aspect_text(with(majors, {"novile, 40, 0, 2"})));
    const std::string before = read_file("ASPECT.DAT");
    const char* scripts[] = {
        "",                        // menu
        "abc\n",                   // menu asked again
        "1\n",                     // name
        "1\nquintile\n",           // angle
        "1\nquintile\n0\n",        // at the notice the end counts as the key, then the angle
        "1\nquintile\n72\n",       // mention
        "1\nquintile\n72\n2\n",    // orb
        "1\nquintile\n72\n1\n",    // quality
        "1\nquintile\n72\n1\n\n",  // quality after its refusal
        "2\n",                     // delete name
        "2\nnovile\n",             // menu after a delete
        "3\n",                     // change name
        "3\nsquare\n",             // change angle
        "3\nsquare\n\n\n",         // change quality
    };
    for (const char* script : scripts) {
        ScriptedConsole sc(script);
        // The exception must leave the editor itself; turning it into a message and an exit status
        // is left to the program around it, tested next.
        EXPECT_THROW(run_aspect_editor(sc.console), EndOfInput) << script;
        EXPECT_EQ(read_file("ASPECT.DAT"), before) << script;
    }
}

TEST_F(AspectEditor, ProgramEndsWithStatusOneAtEndOfInput) {
    write_file("ASPECT.DAT", aspect_text(with(majors, {"novile, 40, 0, 2"})));
    const std::string before = read_file("ASPECT.DAT");
    // Input from the null device ends at once, so the program fails at its first menu question.
    // Both output streams go to one file, since the closing message is looked for at its end.
    const std::string command =
        "'" + binary_path("bin/QXASPECT") + "' < /dev/null > console.txt 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(read_file("ASPECT.DAT"), before);
    EXPECT_TRUE(read_file("console.txt").ends_with(std::string(end_of_input_message) + "\n"));
}

TEST_F(AspectEditor, DefaultFileThatCannotBeWrittenEndsTheProgram) {
    std::filesystem::create_directory("ASPECT.DAT");  // no file can be renamed over it
    // The 5 is left unread: the editor stops after the notice and shows no menu, as the exact
    // output below confirms.
    const EditorRun run = run_editor("k5\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, notice("*** Cannot write ASPECT.DAT ***"));
    EXPECT_TRUE(std::filesystem::is_directory("ASPECT.DAT"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file left behind
}

TEST_F(AspectEditor, WrittenFileLoadsInTheJobInterpreter) {
    run_editor(
        "1\nQuincunx\n150\n3\n2\n"
        "1\nsemisext\n30.04\n2\n1.25\n1\n"
        "3\nconjunct\n\n2\n8\n\n"
        "4\n");
    // The empty script gives the loader no key to read, and the empty output shows that it had
    // nothing to complain about.
    ScriptedConsole sc("");
    StageStateBlock block;
    // A false result means the table was loaded.
    ASSERT_FALSE(load_aspect_table(block, sc.console));
    EXPECT_EQ(sc.output(), "");  // five majors, the conjunction first at 360
    ASSERT_EQ(block.aspect_count, 7);
    const AspectFile table = file_table();
    for (int n = 1; n <= 7; ++n) {
        // The prep stage holds names with a blank on either side, while the editor's table holds
        // them bare. Both tables count from 1, so the same index is used for the two.
        EXPECT_EQ(block.aspect_names[n], " " + table.entries[n].name + " ") << n;
        EXPECT_EQ(block.aspect_angles[n], table.entries[n].angle) << n;
        EXPECT_EQ(block.aspect_orbs[n], table.entries[n].orb) << n;
        EXPECT_EQ(block.aspect_qualities[n], table.entries[n].quality) << n;
    }
    EXPECT_EQ(block.aspect_names[6], " quincunx ");
    // Mention choice 3 reaches the prep stage as orb -1.
    EXPECT_EQ(block.aspect_orbs[6], -1.0f);
    EXPECT_EQ(block.aspect_angles[7], 30.0f);
    EXPECT_EQ(block.aspect_orbs[7], 1.3f);
    // The change gave the conjunction an orb of 8 and kept its angle with RETURN, as 360 cannot be
    // typed.
    EXPECT_EQ(block.aspect_orbs[1], 8.0f);
    EXPECT_EQ(block.aspect_angles[1], 360.0f);
}
