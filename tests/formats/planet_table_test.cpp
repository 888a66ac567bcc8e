/*
 * Checks the planet tables, files of 12-byte records with longitude, latitude and radius as 4-byte
 * reals. Tables go through the writer and reader and must keep their values, the shipped files
 * must come back byte for byte, and damaged ones must be refused with the table's name and, for a
 * bad value, the record number. A table can be read whole or as a run of records, and the last
 * test shows which checks the two ways share.
 */
#include "formats/planet_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "common/binary_fields.h"
#include "tests/support/work_dir.h"

namespace {

// Encodes one value with the conversion the table uses; the length is given because the bytes may
// include NUL.
std::string real4(double value) {
    uint8_t bytes[4];
    double_to_real4(value, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), 4);
}

// The bytes of a record from its three values, put together field by field.
std::string record_of(double longitude, double latitude, double radius) {
    return real4(longitude) + real4(latitude) + real4(radius);
}

}  // namespace

TEST(PlanetTable, WhatTheWriterPutsTheReaderReturns) {
    TempWorkDir dir;
    // The edges of every range, and values with all 24 bits of the mantissa in use.
    const PlanetTable table{"SATURN.EPH", 1,
                            {{0.0f, -90.0f, 1.0e-6f},
                             {360.0f, 90.0f, 99.99999f},
                             {123.456787f, -2.4958508f, 9.0107250f},
                             {359.665649f, 1.31464362f, 49.3035507f}}};
    ASSERT_TRUE(write_planet_table(table));
    const std::string bytes = read_file("SATURN.EPH");
    ASSERT_EQ(bytes.size(), 4u * planet_table_record_length);
    // 1.0 is 00 00 00 81; a record is longitude, latitude, radius in that order.
    EXPECT_EQ(planet_table_record_bytes({1.0f, -1.0f, 0.5f}),
              std::string("\x00\x00\x00\x81\x00\x00\x80\x81\x00\x00\x00\x80", 12));
    // The third record begins at byte 2 * 12 = 24. Its three values differ, so a swapped order
    // would show.
    EXPECT_EQ(bytes.substr(24, 12), record_of(123.456787f, -2.4958508f, 9.0107250f));

    const Outcome<PlanetTable> read = read_planet_table("SATURN.EPH");
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(read->name, "SATURN.EPH");
    EXPECT_EQ(read->records, table.records);
}

// Every shipped table passes the check, and the writer gives back its bytes one for one.
TEST(PlanetTable, TheShippedTablesAreAcceptedAndWrittenAgainByteForByte) {
    TempWorkDir dir;
    // Indexed by planet number, which starts at 1; entry 0 is a filler.
    const std::size_t records[6] = {0, 1378, 690, 346, 346, 346};
    for (int planet = 1; planet <= 5; ++planet) {
        const std::string name = planet_table_file(planet).name;
        // The reader is given a bare file name, so the table has to be in the working directory
        // first.
        copy_into_work_dir(source_path("data/planets/" + name));
        const Outcome<PlanetTable> read = read_planet_table(name);
        ASSERT_TRUE(read) << read.message;
        EXPECT_EQ(read->records.size(), records[planet]) << name;
        // Compared inside EXPECT_TRUE so that a failure prints the table's name and not thousands
        // of raw bytes.
        EXPECT_TRUE(planet_table_bytes(*read) == read_file(name)) << name;
    }
}

TEST(PlanetTable, DamagedAndHostileTablesAreRefusedByNameAndRecord) {
    const std::string good = record_of(10.0, 1.0, 5.0);
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // nothing: no file
        std::string message;               // empty: accepted
    };
    // The length is checked for the whole file: 12 + 7 = 19 bytes is no multiple of 12. Zero bytes
    // is a multiple, so an empty table is accepted, unlike an empty natal file. Records count from
    // 1, so a bad one after two good ones is record 3. In a real whose last byte is 0 the other
    // bytes do not count and the value is 0, a valid longitude, whereas a radius of 0 is refused.
    const Case cases[] = {
        {"absent", std::nullopt, "The planet table PLUTO.EPH is missing."},
        {"empty, a table without records", std::string(), ""},
        {"a record and a byte", good + "x",
         "The planet table PLUTO.EPH is damaged: its length, 13 bytes, is not a whole number of 12-byte records."},
        {"cut inside its second record", good + good.substr(0, 7),
         "The planet table PLUTO.EPH is damaged: its length, 19 bytes, is not a whole number of 12-byte records."},
        {"longitude below 0", good + record_of(-0.5, 1.0, 5.0),
         "The planet table PLUTO.EPH is damaged: in record 2 the longitude -0.5 lies outside 0 to 360 degrees."},
        {"longitude past 360", good + good + record_of(360.5, 1.0, 5.0),
         "The planet table PLUTO.EPH is damaged: in record 3 the longitude 360.5 lies outside 0 to 360 degrees."},
        {"latitude past the pole", record_of(10.0, 90.5, 5.0),
         "The planet table PLUTO.EPH is damaged: in record 1 the latitude 90.5 lies outside -90 to 90 degrees."},
        {"latitude below the pole", record_of(10.0, -91.0, 5.0),
         "The planet table PLUTO.EPH is damaged: in record 1 the latitude -91 lies outside -90 to 90 degrees."},
        {"radius 0", good + record_of(10.0, 1.0, 0.0),
         "The planet table PLUTO.EPH is damaged: in record 2 the radius vector 0 lies outside 0 to 100 AU."},
        {"radius negative", record_of(10.0, 1.0, -5.0),
         "The planet table PLUTO.EPH is damaged: in record 1 the radius vector -5 lies outside 0 to 100 AU."},
        {"radius 100", record_of(10.0, 1.0, 100.0),
         "The planet table PLUTO.EPH is damaged: in record 1 the radius vector 100 lies outside 0 to 100 AU."},
        {"the largest 4-byte real", std::string("\xff\xff\x7f\xff", 4) + real4(1.0) + real4(5.0),
         "The planet table PLUTO.EPH is damaged: in record 1 the longitude 1.7014117e+38 lies outside 0 to 360 "
         "degrees."},
        {"every byte 0xff", std::string(12, '\xff'),
         "The planet table PLUTO.EPH is damaged: in record 1 the longitude -1.7014117e+38 lies outside 0 to 360 "
         "degrees."},
        {"a zero exponent reads 0 whatever the mantissa", std::string("\xff\xff\xff\x00", 4) + real4(1.0) + real4(5.0),
         ""},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        if (c.bytes) write_file("PLUTO.EPH", *c.bytes);
        const Outcome<PlanetTable> read = read_planet_table("PLUTO.EPH");
        EXPECT_EQ(read.message, c.message) << c.what;
        // The outcome's truth and its message must agree: a message is present exactly when the
        // read failed.
        EXPECT_EQ(static_cast<bool>(read), c.message.empty()) << c.what;
    }
}

// The computation reads the two records of one interval: the length of the whole table and those
// records are checked, a damaged record elsewhere is left to the whole table's check.
TEST(PlanetTable, ARangeReadChecksTheLengthAndTheRecordsItReads) {
    TempWorkDir dir;
    const std::string good = record_of(10.0, 1.0, 5.0);
    // Three sound records and a fourth with a negative radius; the longitudes 10 to 40 tell which
    // records a read returned.
    write_file("JUPITER.EPH", good + record_of(20.0, 1.0, 5.0) + record_of(30.0, 1.0, 5.0) +
                                  record_of(40.0, 1.0, -5.0));
    // The arguments after the name are the first record, counted from 1, and the number of
    // records. This asks for records 2 and 3 and so does not touch the damaged one.
    const Outcome<PlanetTable> pair = read_planet_table_records("JUPITER.EPH", 2, 2);
    ASSERT_TRUE(pair) << pair.message;
    EXPECT_EQ(pair->first_record, 2);
    ASSERT_EQ(pair->records.size(), 2u);
    EXPECT_EQ(pair->records[0].longitude, 20.0f);
    EXPECT_EQ(pair->records[1].longitude, 30.0f);
    const std::string damaged =
        "The planet table JUPITER.EPH is damaged: in record 4 the radius vector -5 lies outside 0 to 100 AU.";
    // Records 3 and 4 are read here. The message names record 4, its place in the table, not its
    // place in the run, and so equals the message of the whole read.
    EXPECT_EQ(read_planet_table_records("JUPITER.EPH", 3, 2).message, damaged);
    EXPECT_EQ(read_planet_table("JUPITER.EPH").message, damaged);
    // Past the end of the table the records are not there.
    const Outcome<PlanetTable> beyond = read_planet_table_records("JUPITER.EPH", 5, 2);
    ASSERT_TRUE(beyond);
    EXPECT_TRUE(beyond->records.empty());

    // Both requested records are sound and complete; the one byte after them, 2 * 12 + 1 = 25, is
    // enough to refuse the read.
    write_file("JUPITER.EPH", good + good + "\x01");
    EXPECT_EQ(read_planet_table_records("JUPITER.EPH", 1, 2).message,
              "The planet table JUPITER.EPH is damaged: its length, 25 bytes, is not a whole number of 12-byte "
              "records.");
}
