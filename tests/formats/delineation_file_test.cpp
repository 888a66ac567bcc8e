/*
 * Checks the .DYS text files, which are 64-byte records with no line ends, through the writer, the
 * whole-file reader, the range reader and the check over several files. The body number and the
 * kind select the file: 10 with house is PLHOUSE.DYS, 10 with transit_transit is PLTRTR.DYS. The
 * test records carry their own numbers, so one read from the wrong place shows. Messages count
 * records and columns from 1 and are compared whole.
 */
#include "formats/delineation_file.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/work_dir.h"

namespace {

// Record r of a test file: its number in words a reader can find, padded to 64.
std::string numbered_record(int r) { return delineation_record("Line of record " + std::to_string(r)); }

// The records are joined without a separator, so record r starts at byte (r - 1) * 64. The damage
// cases rely on this when they cut and patch at fixed offsets.
std::string numbered_records(int count) {
    std::string bytes;
    for (int r = 1; r <= count; ++r) bytes += numbered_record(r);
    return bytes;
}

}  // namespace

TEST(DelineationFile, EachFileHoldsTheRecordsItsAddressingReaches) {
    struct Case {
        int body;
        DelineationKind kind;
        int records;
    };
    // The count depends on both body and kind: body 1 has 104, 96 or 80 records. It is also the
    // reader's upper limit, which is why 73 records are refused below for body 10 and houses,
    // whose count is 72.
    const Case cases[] = {
        {1, DelineationKind::transit_natal, 104},   {2, DelineationKind::transit_natal, 52},
        {8, DelineationKind::transit_natal, 78},    {11, DelineationKind::transit_natal, 52},
        {1, DelineationKind::house, 96},            {10, DelineationKind::house, 72},
        {2, DelineationKind::transit_transit, 54},  {3, DelineationKind::transit_transit, 54},
        {4, DelineationKind::transit_transit, 46},  {1, DelineationKind::transit_transit, 80},
        {8, DelineationKind::transit_transit, 18},  {10, DelineationKind::transit_transit, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(delineation_record_count(c.body, c.kind), c.records) << delineation_file_name(c.body, c.kind);
}

TEST(DelineationFile, WhatTheWriterPutsTheReaderReturns) {
    TempWorkDir dir;
    // The 1 is the number of the first record held, as for a whole file; a range read gives
    // another, such as 37 in the last test.
    DelineationFile file{10, DelineationKind::transit_transit, 1, {}};
    for (int r = 1; r <= 6; ++r) file.records.push_back(numbered_record(r));
    // Every printable character, a line of full width and a line of blanks.
    file.records[1] = delineation_record("!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`");
    // Starts with a blank, the one printable character below the letters that the line above
    // lacks. Together the two lines cover codes 32 to 126, which are 95 characters and too many
    // for one record.
    file.records[2] = delineation_record(" abcdefghijklmnopqrstuvwxyz{|}~");
    file.records[3] = std::string(64, 'W');
    file.records[4] = delineation_record("");
    // The writer is told the name, while the reader works it out from body and kind. If the two
    // differed, the read would find no file and return no records, and the comparison at the end
    // would fail.
    ASSERT_TRUE(write_delineation_file(file, "PLTRTR.DYS"));
    const std::string bytes = read_file("PLTRTR.DYS");
    ASSERT_EQ(bytes.size(), 6u * 64);
    EXPECT_EQ(bytes.substr(5 * 64), numbered_record(6));
    EXPECT_EQ(bytes.substr(4 * 64, 64), std::string(64, ' '));

    const Outcome<DelineationFile> read = read_delineation_file(10, DelineationKind::transit_transit);
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(*read, file);
}

// A file short of its last records, or absent, is read with the records it holds: the report
// prints an empty line for each record missing.
TEST(DelineationFile, DamagedAndHostileFilesAreRefusedByNameAndRecord) {
    const std::string good = numbered_records(3);
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // nothing: no file
        std::string message;               // empty: accepted
        std::size_t records = 0;           // the records read when accepted
    };
    // A byte offset becomes record offset / 64 + 1 and column offset % 64 + 1: byte 127 is record
    // 2, column 64, and byte 130 is record 3, column 3. The length is judged before the
    // characters, so a line end after a record is reported as 66 bytes and not as code 13. A byte
    // above 127 is given by its unsigned code, 233 for \xe9.
    const Case cases[] = {
        {"absent", std::nullopt, "", 0},
        {"empty", std::string(), "", 0},
        {"all its records", numbered_records(72), "", 72},
        {"short of its last records", numbered_records(40), "", 40},
        {"a record and a half", good.substr(0, 96),
         "Delineation file PLHOUSE.DYS is damaged: its length, 96 bytes, is not a whole number of 64-byte records."},
        {"a line end after each record", good.substr(0, 64) + "\r\n",
         "Delineation file PLHOUSE.DYS is damaged: its length, 66 bytes, is not a whole number of 64-byte records."},
        {"more records than its texts fill", numbered_records(73),
         "Delineation file PLHOUSE.DYS is damaged: it holds 73 records; its texts end at record 72."},
        {"a tab", good + numbered_record(4).replace(22, 1, "\t"),
         "Delineation file PLHOUSE.DYS is damaged: record 4 holds the character code 9 in column 23."},
        {"a form feed", std::string("\x0c") + good.substr(1),
         "Delineation file PLHOUSE.DYS is damaged: record 1 holds the character code 12 in column 1."},
        {"a carriage return at the end of a record", good.substr(0, 127) + "\r" + good.substr(128),
         "Delineation file PLHOUSE.DYS is damaged: record 2 holds the character code 13 in column 64."},
        {"a zero byte", good.substr(0, 130) + std::string(1, '\0') + good.substr(131),
         "Delineation file PLHOUSE.DYS is damaged: record 3 holds the character code 0 in column 3."},
        {"an escape", good.substr(0, 70) + "\x1b[2J" + good.substr(74),
         "Delineation file PLHOUSE.DYS is damaged: record 2 holds the character code 27 in column 7."},
        {"a delete", good.substr(0, 10) + "\x7f" + good.substr(11),
         "Delineation file PLHOUSE.DYS is damaged: record 1 holds the character code 127 in column 11."},
        {"a byte above 127", good.substr(0, 64) + "\xe9" + good.substr(65),
         "Delineation file PLHOUSE.DYS is damaged: record 2 holds the character code 233 in column 1."},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        if (c.bytes) write_file("PLHOUSE.DYS", *c.bytes);
        const Outcome<DelineationFile> read = read_delineation_file(10, DelineationKind::house);
        // An accepted file must leave the message empty, so this one comparison serves both
        // outcomes.
        EXPECT_EQ(read.message, c.message) << c.what;
        ASSERT_EQ(static_cast<bool>(read), c.message.empty()) << c.what;
        // A refused file holds no records to compare.
        if (!read) continue;
        EXPECT_EQ(read->body, 10) << c.what;
        EXPECT_EQ(read->kind, DelineationKind::house) << c.what;
        ASSERT_EQ(read->records.size(), c.records) << c.what;
        for (std::size_t k = 0; k < c.records; ++k)
            EXPECT_EQ(read->records[k], numbered_record(static_cast<int>(k) + 1)) << c.what;
    }
}

// The check looks at the files of the kinds a job can print from, and only at those.
TEST(DelineationFile, TheCheckReadsTheFilesOfTheKindsAskedFor) {
    TempWorkDir dir;
    EXPECT_TRUE(check_delineation_files(true, true, true)) << "no files at all";
    write_file("NOTRNA.DYS", numbered_records(53));
    // 2 * 64 + 1 makes 129 bytes, so the length is reported and the control character itself is
    // not.
    write_file("PLTRTR.DYS", numbered_records(2) + "\x07");
    write_file("MOHOUSE.DYS", numbered_record(1).replace(0, 1, "\n"));
    struct Case {
        bool transit_natal, transit_transit, house;
        std::string message;
    };
    const Case cases[] = {
        {false, false, false, ""},
        {true, false, false, "Delineation file NOTRNA.DYS is damaged: it holds 53 records; its texts end at record 52."},
        {false, true, false,
         "Delineation file PLTRTR.DYS is damaged: its length, 129 bytes, is not a whole number of 64-byte records."},
        {false, false, true, "Delineation file MOHOUSE.DYS is damaged: record 1 holds the character code 10 in column 1."},
        // Kinds in the order of the file names: transit-natal, pairs, houses.
        {true, true, true, "Delineation file NOTRNA.DYS is damaged: it holds 53 records; its texts end at record 52."},
        {false, true, true,
         "Delineation file PLTRTR.DYS is damaged: its length, 129 bytes, is not a whole number of 64-byte records."},
    };
    // The three files are written once and serve all the cases, so the check has to leave them as
    // they are.
    for (const Case& c : cases) {
        const Outcome<Done> checked = check_delineation_files(c.transit_natal, c.transit_transit, c.house);
        EXPECT_EQ(checked.message, c.message);
        EXPECT_EQ(static_cast<bool>(checked), c.message.empty());
    }
}

// The report reads the records of one text: the length of the whole file and those records are
// checked, a damaged record elsewhere is left to the whole file's check.
TEST(DelineationFile, ARangeReadChecksTheLengthAndTheRecordsItReads) {
    TempWorkDir dir;
    std::string bytes = numbered_records(40);
    // Offset 5 within the record is column 6 in the messages below.
    bytes[2 * 64 + 5] = '\x1b';  // record 3
    write_file("PLHOUSE.DYS", bytes);
    // Asks for records 37 to 42 of a file that ends at 40. Four come back, and the damaged record
    // 3 goes unnoticed because it is outside the range.
    const Outcome<DelineationFile> text = read_delineation_records(10, DelineationKind::house, 37, 6);
    ASSERT_TRUE(text) << text.message;
    EXPECT_EQ(text->first_record, 37);
    ASSERT_EQ(text->records.size(), 4u);  // records 41 and 42 are not there
    EXPECT_EQ(text->records[0], numbered_record(37));
    EXPECT_EQ(text->records[3], numbered_record(40));
    // The range 1 to 6 includes the damaged record, so the answer is the same as that of the
    // whole-file read.
    EXPECT_EQ(read_delineation_records(10, DelineationKind::house, 1, 6).message,
              "Delineation file PLHOUSE.DYS is damaged: record 3 holds the character code 27 in column 6.");
    EXPECT_EQ(read_delineation_file(10, DelineationKind::house).message,
              "Delineation file PLHOUSE.DYS is damaged: record 3 holds the character code 27 in column 6.");

    // 40 * 64 + 1 is 2561. The records asked for are sound, yet a wrong length refuses any range,
    // as the whole file's size is tested.
    write_file("PLHOUSE.DYS", numbered_records(40) + "x");
    EXPECT_EQ(read_delineation_records(10, DelineationKind::house, 37, 6).message,
              "Delineation file PLHOUSE.DYS is damaged: its length, 2561 bytes, is not a whole number of 64-byte "
              "records.");
    // The limit of 72 applies to the file as well: 80 records are refused even though 37 to 42 lie
    // within it.
    write_file("PLHOUSE.DYS", numbered_records(80));
    EXPECT_EQ(read_delineation_records(10, DelineationKind::house, 37, 6).message,
              "Delineation file PLHOUSE.DYS is damaged: it holds 80 records; its texts end at record 72.");
}
