/*
 * Checks how load_aspect_table fills the aspect arrays and the count of the state block from
 * ASPECT.DAT, and what it shows when the file is missing, unusual or malformed. Each test works in
 * a temporary directory, puts its file there and calls load, which returns the block, the output
 * and the Transfer, if there is one. An empty Transfer means that the run goes on, even after a
 * warning; a filled one ends it with status 1. Where output is checked it is compared whole, so an
 * extra message fails a test as surely as a missing one.
 */
#include "stages/prep/aspect_table.h"

#include <gtest/gtest.h>

#include "tests/stages/prep/builders.h"

namespace {

// Expected when the table has fewer than five entries. It waits for a single key and not for a
// whole line.
const std::string five_major_warning =
    "\n\a\n"
    "WARNING:  Program expects the five major aspects (at least) to be included in\n"
    "the aspect file (ASPECT.DAT).  Execution continues, but output may be\n"
    "abnormal.\n"
    "\n"
    "Any key to continue ... \n"
    "\n";
// Expected when the first angle is not 360, even if the entry is named conjunct. It is independent
// of the warning above and follows it when both apply.
const std::string conjunction_warning =
    "\n\a\n"
    "WARNING:  Program expects the conjunction to be the first aspect in the aspect\n"
    "file (ASPECT.DAT).  Execution continues, but output may be abnormal.\n"
    "\n"
    "Any key to continue ... \n"
    "\n";
// The text ends without a line end, since the cursor stays behind the prompt while RETURN is
// awaited.
const std::string too_many_notice =
    "Too many aspects in file ASPECT.DAT (max is 20)\n\a\nHit return to continue ";

// What one call leaves behind. An empty ended means that the table was accepted, perhaps with a
// warning.
struct Loaded {
    StageStateBlock block;
    std::optional<Transfer> ended;
    std::string output;
};

// The script holds the keys pressed at the warnings and the notice. When it is empty the console
// is at its end of input, and the load still returns.
Loaded load(const std::string& script = "") {
    ScriptedConsole sc(script);
    Loaded l;
    l.ended = load_aspect_table(l.block, sc.console);
    l.output = sc.output();
    return l;
}

}  // namespace

TEST(LoadAspectTable, DefaultFileLoadsSilently) {
    TempWorkDir dir;
    copy_into_work_dir(source_path("data/defaults/ASPECT.DAT"));
    const Loaded l = load();
    ASSERT_FALSE(l.ended);
    EXPECT_EQ(l.output, "");
    ASSERT_EQ(l.block.aspect_count, 5);
    // Names are stored with a blank on each side.
    const char* names[] = {" conjunct ", " sextile ", " square ", " trine ", " opposed "};
    const float angles[] = {360, 60, 90, 120, 180};
    const int16_t qualities[] = {2, -1, 0, -1, 0};
    // The block's arrays count from 1, the lists of expected values from 0.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(l.block.aspect_names[n], names[n - 1]);
        EXPECT_EQ(l.block.aspect_angles[n], angles[n - 1]);
        EXPECT_EQ(l.block.aspect_orbs[n], 0.0f);
        EXPECT_EQ(l.block.aspect_qualities[n], qualities[n - 1]);
    }
}

TEST(LoadAspectTable, TwentyLoadTwentyOneShowTheNoticeOnce) {
    TempWorkDir dir;
    // Entry n from 6 on is named minor followed by n and has the angle n, so the last entry kept
    // can be told from its neighbours.
    write_file("ASPECT.DAT", aspect_text(numbered_entries(20)));
    Loaded l = load();
    ASSERT_FALSE(l.ended);
    EXPECT_EQ(l.output, "");
    EXPECT_EQ(l.block.aspect_count, 20);
    EXPECT_EQ(l.block.aspect_names[20], " minor20 ");
    EXPECT_EQ(l.block.aspect_angles[20], 20.0f);
    EXPECT_EQ(l.block.aspect_orbs[20], 1.5f);

    // One entry or three too many give the same result: a single notice, and the first twenty
    // entries kept.
    for (int count : {21, 23}) {
        write_file("ASPECT.DAT", aspect_text(numbered_entries(count)));
        l = load("\n");
        ASSERT_FALSE(l.ended);
        EXPECT_EQ(l.output, too_many_notice) << count;
        EXPECT_EQ(l.block.aspect_count, 20);
        EXPECT_EQ(l.block.aspect_names[20], " minor20 ");
    }
    // The end of input counts as the RETURN awaited.
    l = load("");
    EXPECT_FALSE(l.ended);
    EXPECT_EQ(l.block.aspect_count, 20);
}

TEST(LoadAspectTable, LongNameCutToEightLettersCaseKept) {
    TempWorkDir dir;
    // "Conjunction" has eleven letters and is cut to "Conjunct". The blanks before the commas of
    // the last entry belong neither to its name nor to its numbers.
    write_file("ASPECT.DAT",
               aspect_text({"Conjunction, 360.0, 8, 2", "sextile,60,6,-1", "Square,90,0,0",
                            "trine,120,0,-1", "opposed,180,0,0", "quincunx , 150 , -1 , 0 "}));
    const Loaded l = load();
    ASSERT_FALSE(l.ended);
    EXPECT_EQ(l.output, "");
    EXPECT_EQ(l.block.aspect_names[1], " Conjunct ");
    EXPECT_EQ(l.block.aspect_names[3], " Square ");
    EXPECT_EQ(l.block.aspect_names[6], " quincunx ");
    // -1 is a permitted orb and is stored unchanged.
    EXPECT_EQ(l.block.aspect_orbs[6], -1.0f);
    EXPECT_EQ(l.block.aspect_orbs[1], 8.0f);
}

TEST(LoadAspectTable, NoTableEndsTheRun) {
    TempWorkDir dir;
    const std::string no_file = "\n\a\nNo aspect file (ASPECT.DAT), job terminated\n";
    const std::string no_information =
        "\n\a\nNo aspect information in aspect file (ASPECT.DAT), job terminated\n";
    struct Case {
        const char* what;
        // nullopt stands for no file at all, an empty string for a file of no bytes.
        std::optional<std::string> bytes;
        std::string output;
    };
    // The first two lines are headings, so a file that stops there has no entry. Blank lines and
    // the end-of-file mark 0x1A after them add none. A file of no bytes gets the message for a
    // missing file.
    const Case cases[] = {
        {"missing", std::nullopt, no_file},
        {"empty", std::string(), no_file},
        {"blanks only", std::string("  \r\n \r\n"), no_information},
        {"one line", std::string("heading\r\n"), no_information},
        {"two heading lines", std::string("heading\r\ncolumns\r\n"), no_information},
        {"two heading lines, no line end", std::string("heading\r\ncolumns"), no_information},
        {"headings and empty lines", std::string("heading\r\ncolumns\r\n\r\n  \r\n\x1A"),
         no_information},
    };
    for (const Case& c : cases) {
        // Removes the file of the case before, which could otherwise be read in its place.
        delete_file("ASPECT.DAT");
        if (c.bytes) write_file("ASPECT.DAT", *c.bytes);
        const Loaded l = load();
        // Has to stop the test on failure, because the next lines dereference ended.
        ASSERT_TRUE(l.ended) << c.what;
        EXPECT_EQ(l.ended->kind, Transfer::Kind::end_run) << c.what;
        EXPECT_EQ(l.ended->exit_status, 1) << c.what;
        EXPECT_EQ(l.output, c.output) << c.what;
        // The existence test deletes an empty file; every other file stays as it was.
        EXPECT_EQ(std::filesystem::exists("ASPECT.DAT"), c.bytes && !c.bytes->empty()) << c.what;
    }
}

TEST(LoadAspectTable, FourEntriesFirstAngleZeroShowBothWarnings) {
    TempWorkDir dir;
    write_file("ASPECT.DAT", aspect_text({"conjunct, 0, 0, 2", "sextile, 60, 0, -1",
                                          "square, 90, 0, 0", "trine, 120, 0, -1"}));
    // One key for each of the two warnings. An angle of 0 is within the range allowed, so it
    // brings a warning and does not end the run.
    const Loaded l = load("ab");
    ASSERT_FALSE(l.ended);
    EXPECT_EQ(l.output, five_major_warning + conjunction_warning);
    EXPECT_EQ(l.block.aspect_count, 4);
    EXPECT_EQ(l.block.aspect_angles[1], 0.0f);
}

TEST(LoadAspectTable, EachWarningAlone) {
    TempWorkDir dir;
    write_file("ASPECT.DAT", aspect_text({"conjunct, 360.0, 0, 2", "sextile, 60, 0, -1"}));
    EXPECT_EQ(load().output, five_major_warning);
    // Five entries keep the first warning away; 359.9 then shows that the angle must be 360 itself
    // and not merely near it.
    std::vector<std::string> entries = numbered_entries(5);
    entries[0] = "conjunct, 359.9, 0, 2";
    write_file("ASPECT.DAT", aspect_text(entries));
    EXPECT_EQ(load().output, conjunction_warning);
}

TEST(LoadAspectTable, BlanksAndLineEndsAddNoEntry) {
    TempWorkDir dir;
    const std::string body = aspect_text(numbered_entries(5));
    // If one of these endings were taken for the start of a sixth entry, the load would stop with
    // an entry cut short.
    for (const std::string& tail :
         {std::string("\r\n"), std::string("   "), std::string("\r\n  \r\n\r\n"),
          std::string("\x1A"), std::string("\n\x1A")}) {
        write_file("ASPECT.DAT", body + tail);
        const Loaded l = load();
        ASSERT_FALSE(l.ended);
        EXPECT_EQ(l.output, "");
        EXPECT_EQ(l.block.aspect_count, 5);
    }
}

TEST(LoadAspectTable, EntriesRunOverLineEndsAndEmptyLines) {
    TempWorkDir dir;
    // A comma separates fields wherever the lines break, so "conjunct" finds its angle on the next
    // line. A line end alone is enough after the fourth field, and a comma in front of it, as
    // after sextile's -1, adds no empty field. Numbers may have a plus sign, a bare trailing point
    // or no leading zero.
    write_file("ASPECT.DAT",
               "c\r\nh\r\n\r\nconjunct,\r\n 360,\r\n0, 2\r\n\r\nsextile, 60,\n0,-1,\n"
               "square,90,0,0\ntrine,120,0,-1\nopposed,+180.,.5,0");
    const Loaded l = load();
    ASSERT_FALSE(l.ended);
    EXPECT_EQ(l.output, "");
    ASSERT_EQ(l.block.aspect_count, 5);
    EXPECT_EQ(l.block.aspect_angles[1], 360.0f);
    EXPECT_EQ(l.block.aspect_qualities[1], 2);
    EXPECT_EQ(l.block.aspect_names[2], " sextile ");
    EXPECT_EQ(l.block.aspect_qualities[2], -1);
    EXPECT_EQ(l.block.aspect_angles[5], 180.0f);
    EXPECT_EQ(l.block.aspect_orbs[5], 0.5f);
}

TEST(LoadAspectTable, MalformedEntryEndsTheRunNamingIt) {
    TempWorkDir dir;
    struct Case {
        std::string last_entry;
        std::string message;
    };
    // A field missing at the end of the file counts as cut short, but an empty one between two
    // commas as not a number. Exponents are not read, and 99999, too large for 16 bits, is
    // reported as not a number too. The range messages quote the field.
    const Case cases[] = {
        {"opposed, 180, 0", "Entry 5 of aspect file (ASPECT.DAT) is cut short, job terminated"},
        {"opposed", "Entry 5 of aspect file (ASPECT.DAT) is cut short, job terminated"},
        {"opposed, 1e2, 0, 0",
         "Entry 5 of aspect file (ASPECT.DAT) holds a field that is not a number, job terminated"},
        {"opposed, 180, x, 0",
         "Entry 5 of aspect file (ASPECT.DAT) holds a field that is not a number, job terminated"},
        {"opposed, 180, 0, ", "Entry 5 of aspect file (ASPECT.DAT) is cut short, job terminated"},
        {"opposed, 180,, 0",
         "Entry 5 of aspect file (ASPECT.DAT) holds a field that is not a number, job terminated"},
        {"opposed, 180, 0, 99999",
         "Entry 5 of aspect file (ASPECT.DAT) holds a field that is not a number, job terminated"},
        {"opp\tosed, 180, 0, 0",
         "Entry 5 of aspect file (ASPECT.DAT) has a name that holds a control character, job terminated"},
        {"opposed, 540, 0, 0",
         "Entry 5 of aspect file (ASPECT.DAT) has the angle '540', outside 0 to 360, job terminated"},
        {"opposed, 180, -3, 0",
         "Entry 5 of aspect file (ASPECT.DAT) has the orb '-3', neither -1 nor from 0 to 180, job terminated"},
        {"opposed, 180, 0, 5",
         "Entry 5 of aspect file (ASPECT.DAT) has the quality '5', none of -1, 0 and 2, job terminated"},
    };
    for (const Case& c : cases) {
        // Four good entries come first, so the faulty one is the fifth, as the messages say.
        std::vector<std::string> entries = numbered_entries(4);
        entries.push_back(c.last_entry);
        write_file("ASPECT.DAT", aspect_text(entries));
        const std::string before = read_file("ASPECT.DAT");
        const Loaded l = load();
        ASSERT_TRUE(l.ended) << c.last_entry;
        EXPECT_EQ(l.ended->exit_status, 1);
        EXPECT_EQ(l.output, "\n\a\n" + c.message + "\n") << c.last_entry;
        // Refusing the file must not change it.
        EXPECT_EQ(read_file("ASPECT.DAT"), before);
    }
}
