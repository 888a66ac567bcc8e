/*
 * Checks how the aspect table ASPECT.DAT is written, read back, refused and, for the editor,
 * parsed in spite of faults. Tables are built in memory or as raw bytes, put into a temporary
 * working directory and read through read_aspect_file, which gives either the entries or a message
 * naming the first faulty one. The parse that the editor uses works on bytes instead and keeps the
 * faulty entries beside the fault it found. Entries count from 1 throughout, after two heading
 * lines in the file.
 */
#include "formats/aspect_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/files.h"
#include "tests/stages/prep/builders.h"
#include "tests/support/work_dir.h"

namespace {

AspectEntry entry(std::string name, float angle, float orb, int16_t quality) {
    return AspectEntry{std::move(name), angle, orb, quality};
}

// Raises the count before storing, so the first entry lands in slot 1 and entries[count] is the
// last one. Slot 0 keeps its default, which matters when whole tables are compared. The caller
// must not pass more entries than the table holds.
AspectFile table_of(const std::vector<AspectEntry>& entries) {
    AspectFile file;
    for (const AspectEntry& e : entries) file.entries[++file.count] = e;
    return file;
}

// These must equal the entries of the default and the shipped file, since both are expected to end
// with majors[4].
const std::vector<AspectEntry> majors = {
    entry("conjunct", 360, 0, 2), entry("sextile", 60, 0, -1), entry("square", 90, 0, 0),
    entry("trine", 120, 0, -1), entry("opposed", 180, 0, 0)};

// Takes its first list by value, so that appending leaves the shared majors as they are.
std::vector<AspectEntry> with(std::vector<AspectEntry> entries, const std::vector<AspectEntry>& more) {
    entries.insert(entries.end(), more.begin(), more.end());
    return entries;
}

// The five major aspects, then the entries given.
std::vector<std::string> majors_and(const std::vector<std::string>& more) {
    // With five sound entries in front, the first line given by the caller is entry 6, the number
    // the expected messages name.
    std::vector<std::string> lines = numbered_entries(5);
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

}  // namespace

TEST(AspectFile, WhatTheEditorWritesTheReaderReturns) {
    TempWorkDir dir;
    // Values of one decimal, the ends of every range the editor's dialog gives, a wide orb that
    // widens its field, a name of other than letters.
    const AspectFile table = table_of(with(
        majors, {entry("quincunx", 150, -1, 0), entry("semisext", 0.1f, 180, -1),
                 entry("semi-squ", 45, 120, 2), entry("q\"1 (x)", 72, 0.5f, -1),
                 entry("sesqui", 135, 7.5f, 0)}));
    const std::vector<std::string> lines = aspect_file_lines(table);
    // Two heading lines and ten entries make 12, so entry n is at index n + 1: lines[7] is entry
    // 6, the quincunx.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[2], "conjunct,         360.0,       0.0,     2");
    EXPECT_EQ(lines[7], "quincunx,         150.0,      -1.0,     0");
    // The orb's field is four characters wide; "120.0" needs five, so the line grows by one and
    // the quality moves right. The reader goes by commas, not by columns, and is not disturbed.
    EXPECT_EQ(lines[9], "semi-squ,          45.0,      120.0,     2");
    ASSERT_TRUE(write_aspect_lines(lines));
    EXPECT_EQ(read_file("ASPECT.DAT"), crlf_text(lines));

    const Outcome<AspectFileRead> read = read_aspect_file();
    ASSERT_TRUE(read) << read.message;
    // Equality holds because each value has at most one decimal, which is all the file keeps; 7.5
    // returns as it was, whereas 7.25 could not.
    EXPECT_EQ(read->file, table);
    EXPECT_FALSE(read->more_entries);
}

// Every form the suite writes and a hand-edited table may take stays accepted.
TEST(AspectFile, AcceptedForms) {
    // The field last is compared with entries[count], so each case checks both how many entries
    // were read and that the final one was read whole.
    struct Case {
        const char* what;
        std::string bytes;
        int count;
        AspectEntry last;
    };
    // Fields are separated by commas and may run over line ends and blank lines, as "conjunct,"
    // then "360," then "0, 2" show. Numbers may have a sign or a bare point, "+180." or ".5", and
    // a quality of 2.4 becomes 2. Blanks at the end of a name are dropped. The literals with hex
    // escapes are split, because a letter such as the c of "ction" would otherwise be read as one
    // more hex digit.
    const Case cases[] = {
        {"the default file", crlf_text(default_aspect_lines()), 5, majors[4]},
        {"the shipped file", read_file(source_path("data/defaults/ASPECT.DAT")), 5, majors[4]},
        {"entries over line ends, LF ends, a trailing Ctrl-Z",
         "c\nh\n\nconjunct,\n 360,\n0, 2\n\nsextile, 60,\n0,-1,\nsquare,90,0,0\n\x1A", 3,
         entry("square", 90, 0, 0)},
        {"signs and points", aspect_text({"opposed,+180.,.5,0", "x, 0, -1.0, 2.4"}), 2,
         entry("x", 0, -1, 2)},
        {"an angle of 0 and names of any printable byte", aspect_text({"Conj\xc3\xa9" "ction , 0, 180, -1"}),
         1, entry("Conj\xc3\xa9" "ction", 0, 180, -1)},
        {"twenty entries", aspect_text(std::vector<std::string>(20, "m, 10, 1.5, 2")), 20,
         entry("m", 10, 1.5f, 2)},
    };
    for (const Case& c : cases) {
        // A new directory for each case, so no file of an earlier case can be read in place of
        // this one.
        TempWorkDir dir;
        write_file("ASPECT.DAT", c.bytes);
        const Outcome<AspectFileRead> read = read_aspect_file();
        ASSERT_TRUE(read) << c.what << ": " << read.message;
        EXPECT_EQ(read->file.count, c.count) << c.what;
        EXPECT_EQ(read->file.entries[read->file.count], c.last) << c.what;
        EXPECT_FALSE(read->more_entries) << c.what;
    }
}

TEST(AspectFile, DamagedAndHostileFiles) {
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // nothing: no file
        std::string message;
    };
    // Each message with this prefix expects the fault in the first line after the five majors.
    const std::string entry_6 = "Entry 6 of aspect file (ASPECT.DAT) ";
    // Many cases sit just past a limit: 32768 is one more than a 16-bit integer holds, 360.1 and
    // 180.5 lie just over their ranges, and 1 with 60 zeros exceeds the largest single, about
    // 3.4e38. The name with a NUL is built with its length of 5, since a plain literal would end
    // at the NUL. With two faulty entries the earlier one is reported. An empty file gives the
    // same message as an absent one.
    const Case cases[] = {
        {"absent", std::nullopt, "No aspect file (ASPECT.DAT)"},
        {"empty", std::string(), "No aspect file (ASPECT.DAT)"},
        {"headings only", aspect_text({}), "No aspect information in aspect file (ASPECT.DAT)"},
        {"a Ctrl-Z ends the text", "h\r\nh\r\n\x1A" "conjunct, 360, 0, 2\r\n",
         "No aspect information in aspect file (ASPECT.DAT)"},
        {"cut short", aspect_text(majors_and({"novile, 40"})), entry_6 + "is cut short"},
        {"an exponent", aspect_text(majors_and({"novile, 4e1, 0, 2"})),
         entry_6 + "holds a field that is not a number"},
        {"an empty number", aspect_text(majors_and({"novile, 40,, 2"})),
         entry_6 + "holds a field that is not a number"},
        {"an angle too large for a single", aspect_text(majors_and({"novile, 1" + std::string(60, '0') + ", 0, 2"})),
         entry_6 + "holds a field that is not a number"},
        {"a quality too large for 16 bits", aspect_text(majors_and({"novile, 40, 0, 32768"})),
         entry_6 + "holds a field that is not a number"},
        {"a tab in a name", aspect_text(majors_and({"no\tvile, 40, 0, 2"})),
         entry_6 + "has a name that holds a control character"},
        {"an escape sequence in a name", aspect_text(majors_and({"\x1b[2Jnovile, 40, 0, 2"})),
         entry_6 + "has a name that holds a control character"},
        {"a NUL and a DEL in a name", aspect_text(majors_and({std::string("no\0v\x7f", 5) + ", 40, 0, 2"})),
         entry_6 + "has a name that holds a control character"},
        {"a negative angle", aspect_text(majors_and({"novile, -0.5, 0, 2"})),
         entry_6 + "has the angle '-0.5', outside 0 to 360"},
        {"an angle past the circle", aspect_text(majors_and({"novile, 360.1, 0, 2"})),
         entry_6 + "has the angle '360.1', outside 0 to 360"},
        {"a negative orb other than -1", aspect_text(majors_and({"novile, 40, -2, 2"})),
         entry_6 + "has the orb '-2', neither -1 nor from 0 to 180"},
        {"an orb past 180", aspect_text(majors_and({"novile, 40, 180.5, 2"})),
         entry_6 + "has the orb '180.5', neither -1 nor from 0 to 180"},
        {"quality 1", aspect_text(majors_and({"novile, 40, 0, 1"})),
         entry_6 + "has the quality '1', none of -1, 0 and 2"},
        {"quality -7", aspect_text(majors_and({"novile, 40, 0, -7"})),
         entry_6 + "has the quality '-7', none of -1, 0 and 2"},
        {"the first of two faults", aspect_text(majors_and({"novile, 40, 0, 3", "x, 400, 0, 0"})),
         entry_6 + "has the quality '3', none of -1, 0 and 2"},
        {"a fault in entry 1", aspect_text({"conjunct, 360, 0, 9"}),
         "Entry 1 of aspect file (ASPECT.DAT) has the quality '9', none of -1, 0 and 2"},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        if (c.bytes) write_file("ASPECT.DAT", *c.bytes);
        const Outcome<AspectFileRead> read = read_aspect_file();
        EXPECT_FALSE(read) << c.what;
        // The whole message is compared, as it is what the operator sees; values are quoted as
        // they stand in the file, "-0.5" or "360.1".
        EXPECT_EQ(read.message, c.message) << c.what;
        // The file stays as it was, but for the empty one the existence test deletes.
        EXPECT_EQ(std::filesystem::exists("ASPECT.DAT"), c.bytes && !c.bytes->empty()) << c.what;
        // Reading must not change a file it refuses, so the bytes are compared as well as the
        // file's existence.
        if (c.bytes && !c.bytes->empty()) {
            EXPECT_EQ(read_file("ASPECT.DAT"), *c.bytes) << c.what;
        }
    }
}

TEST(AspectFile, EntriesPastTheLimitAreLeftUnread) {
    TempWorkDir dir;
    // With a limit of 20, entry 21 is sound and entry 22 is faulty in each number. The read still
    // succeeds, which shows that what lies past the limit is not checked, only reported by
    // more_entries.
    std::vector<std::string> lines(21, "m, 10, 1.5, 2");
    lines.push_back("bad, 999, -5, 7");
    write_file("ASPECT.DAT", aspect_text(lines));
    const Outcome<AspectFileRead> read = read_aspect_file();
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(read->file.count, 20);
    EXPECT_TRUE(read->more_entries);

    // A caller may lower the limit; 15 of the same 22 entries are then taken and the rest again
    // reported as more.
    const Outcome<AspectFileRead> first_15 = read_aspect_file(15);
    ASSERT_TRUE(first_15);
    EXPECT_EQ(first_15->file.count, 15);
    EXPECT_TRUE(first_15->more_entries);
}

// The editor reads a faulty file on, so the operator sees what it holds and can mend it.
TEST(AspectFile, TheParseReadsOnPastAFault) {
    // All three added entries are faulty, in different ways: a quality out of range, an angle that
    // is no number, and a line that ends after the angle.
    const AspectFileParse parse =
        parse_aspect_file(aspect_text(majors_and({"odd, 45, 0, 7", "bad, x, 1, 2", "short, 30"})), 15);
    ASSERT_TRUE(parse.has_entries);
    // The first fault is the one kept; those in entries 7 and 8 do not replace it, so the message
    // agrees with what the strict reader would say.
    EXPECT_EQ(parse.faulty_entry, 6);
    EXPECT_EQ(parse.fault, EntryFault::quality_out_of_range);
    EXPECT_EQ(check_aspect_entries(parse).message,
              "Entry 6 of aspect file (ASPECT.DAT) has the quality '7', none of -1, 0 and 2");
    // Faulty entries count too, 5 + 3 = 8. A value that is a number but out of range stays as
    // written, so entry 6 still shows its quality of 7.
    ASSERT_EQ(parse.file.count, 8);
    EXPECT_EQ(parse.file.entries[6], entry("odd", 45, 0, 7));
    EXPECT_EQ(parse.file.entries[7], entry("bad", 0, 1, 2));    // not a number: 0
    EXPECT_EQ(parse.file.entries[8], entry("short", 30, 0, 0)); // missing fields: 0
}

// The second argument is the least width: 0.1 is padded to four characters, while 99.96 rounds up
// to 100.0 and takes five, since digits are not cut off to fit.
TEST(AspectFile, OneDecimalRoundsHalfUpAndWidens) {
    EXPECT_EQ(one_decimal(0.05f, 4), " 0.1");
    EXPECT_EQ(one_decimal(-1.0f, 4), "-1.0");
    EXPECT_EQ(one_decimal(99.96f, 4), "100.0");
    EXPECT_EQ(one_decimal(360.0f, 5), "360.0");
}
