/*
 * Checks how the data of a natal chart is written to and read from a record of 128 bytes, in which
 * numbers are 16-bit little-endian integers or 4-byte reals and texts are padded with blanks. The
 * tests start from one sound record and change it either before writing, to show what the reader
 * must accept, or in the raw bytes, to show what it must refuse and with which message. The last
 * tests cover bytes outside the checked fields and a second reader that takes a path and insists
 * on a file of exactly one record.
 */
#include "formats/natal_data_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <optional>

#include "common/binary_fields.h"
#include "tests/support/work_dir.h"

namespace {

// A sidereal birth south and west with every field the reader returns set, texts at full width.
NatalData sample_natal() {
    // South and west are stored as 360 minus the angle: 37 degrees 49 minutes south becomes about
    // 322.18, and 144 degrees 58 minutes west about 215.03. The clock time is in hours, so 1:30:15
    // is about 1.504. Texts already have their full width, 24 characters for name and place,
    // because the record read back is compared with this one.
    return {.name = "Ada Lovelace            ",
            .month = 12, .day = 10, .year = 1815,
            .clock_time = 1.0f + 30.0f / 60.0f + 15.0f / 3600.0f, .am_pm = "PM",
            .zone_abbreviation = "LMT ", .zone_hours = -10.5f, .delta_t = -12,
            .house_system = 4,
            .latitude = 360.0f - (37.0f + 49.0f / 60.0f), .longitude = 360.0f - (144.0f + 58.0f / 60.0f),
            .place = "Melbourne               ",
            .zodiac = 1, .option_111 = 3, .option_122 = 1};
}

// Built from the iterator range, the string keeps the whole record, zero bytes included.
std::string record_bytes(const NatalData& d) {
    const auto r = natal_data_record(d);
    return std::string(r.begin(), r.end());
}

// Gives a writable pointer into the string for the binary field helpers. It checks no bounds and
// holds only until the string is reallocated or destroyed.
uint8_t* at(std::string& bytes, int offset) { return reinterpret_cast<uint8_t*>(bytes.data()) + offset; }

}  // namespace

TEST(NatalDataFile, WhatTheWriterPutsTheReaderReturns) {
    TempWorkDir dir;
    const NatalData natal = sample_natal();
    ASSERT_TRUE(write_natal_data("ADA.NAT", natal));
    std::string bytes = read_file("ADA.NAT");
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(bytes.substr(0, 24), "Ada Lovelace            ");
    EXPECT_EQ(get_int16_le(at(bytes, 28)), 1815);
    // -10.5 has an exact binary form, so the test can ask for equality instead of nearness.
    EXPECT_EQ(real4_to_float(at(bytes, 40)), -10.5f);
    EXPECT_EQ(get_int16_le(at(bytes, 44)), -12);
    EXPECT_EQ(get_int16_le(at(bytes, 111)), 3);
    EXPECT_EQ(bytes.substr(121, 1), "Y");
    EXPECT_EQ(get_int16_le(at(bytes, 122)), 1);
    // The reserved bytes as the chart files of the system expect them.
    EXPECT_EQ(bytes.substr(82, 8), std::string(8, ' '));
    // Zero bytes need the count constructor, since a string made from a plain literal would end at
    // the first one.
    EXPECT_EQ(bytes.substr(90, 4), std::string(4, '\0'));
    EXPECT_EQ(bytes.substr(94, 1), "N");
    EXPECT_EQ(bytes.substr(95, 5), std::string(5, '\0'));
    EXPECT_EQ(bytes.substr(100, 11), "NNN        ");
    EXPECT_EQ(bytes.substr(113, 8), std::string("  ") + std::string(6, '\0'));
    EXPECT_EQ(bytes.substr(124, 4), std::string(2, '\0') + "N" + std::string(1, '\0'));

    const Outcome<NatalData> read = read_natal_data("ADA.NAT");
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(*read, natal);
}

// Every form the natal data dialog writes reads back as it was written.
TEST(NatalDataFile, WhatJobEntryWritesIsAccepted) {
    struct Case {
        const char* what;
        std::function<void(NatalData&)> change;
    };
    // The limits themselves are accepted: years 1800 and 2100, latitudes 0, 90, 270 and 360,
    // longitude 360. The sum 1 + 3790/60 + 93000/3600 is 90 on paper, but float rounding can leave
    // it slightly past the pole, and it must still pass; the tolerance is small, as 90.001 is
    // refused in the next test. In the name, e is written \x65 because a plain e after \xa9 would
    // be read as another hex digit. The place joins the 23 characters from blank to 6 with a tilde
    // to fill 24.
    const Case cases[] = {
        {"tropical, north and east", [](NatalData& d) { d.zodiac = 0, d.option_111 = 0, d.option_122 = 0; }},
        {"a marker of two blanks, the hour on the 24-hour clock", [](NatalData& d) { d.am_pm = "  "; }},
        {"AM, 12:59:59 on the clock", [](NatalData& d) { d.am_pm = "AM", d.clock_time = 12.0f + 3599.0f / 3600.0f; }},
        {"first and last years", [](NatalData& d) { d.year = 1800, d.month = 1, d.day = 1; }},
        {"last day of the last year", [](NatalData& d) { d.year = 2100, d.month = 12, d.day = 31; }},
        {"February 29 of 2000", [](NatalData& d) { d.year = 2000, d.month = 2, d.day = 29; }},
        {"the equator north", [](NatalData& d) { d.latitude = 0.0f; }},
        {"the equator south", [](NatalData& d) { d.latitude = 360.0f; }},
        {"the north pole", [](NatalData& d) { d.latitude = 90.0f; }},
        {"the south pole", [](NatalData& d) { d.latitude = 270.0f; }},
        {"past the pole by the single sum of 1 N 3790 93000",
         [](NatalData& d) { d.latitude = 1.0f + 3790.0f / 60.0f + 93000.0f / 3600.0f; }},
        {"the same south", [](NatalData& d) { d.latitude = 360.0f - (1.0f + 3790.0f / 60.0f + 93000.0f / 3600.0f); }},
        {"180 east", [](NatalData& d) { d.longitude = 180.0f; }},
        {"0 west", [](NatalData& d) { d.longitude = 360.0f; }},
        {"local mean time of the tz database far west", [](NatalData& d) { d.zone_hours = 15.0386f; }},
        {"local mean time of the tz database far east", [](NatalData& d) { d.zone_hours = -15.9333f; }},
        {"a zone left to the atlas", [](NatalData& d) { d.zone_abbreviation = "    "; }},
        {"a zodiac value other than 1 is tropical", [](NatalData& d) { d.zodiac = 2; }},
        {"letters of other alphabets", [](NatalData& d) { d.name = "Ren\xc3\xa9\x65 Dup\xc3\xa9 \xe2\x80\x94 \xff  x", d.name.resize(24, ' '); }},
        {"empty name and place", [](NatalData& d) { d.name = std::string(24, ' '), d.place = std::string(24, ' '); }},
        {"every printable character", [](NatalData& d) { d.place = " !\"#$%&'()*+,-./0123456"; d.place += "~"; }},
    };
    for (const Case& c : cases) {
        // A fresh directory for each case keeps a file left by the previous one from being read in
        // its place.
        TempWorkDir dir;
        NatalData natal = sample_natal();
        c.change(natal);
        ASSERT_TRUE(write_natal_data("CASE.NAT", natal)) << c.what;
        const Outcome<NatalData> read = read_natal_data("CASE.NAT");
        ASSERT_TRUE(read) << c.what << ": " << read.message;
        EXPECT_EQ(*read, natal) << c.what;
    }
}

TEST(NatalDataFile, DamagedAndHostileFiles) {
    const std::string sound = record_bytes(sample_natal());
    // The helpers return a function that is called later, when the loop damages its own copy of
    // the record, so offset and value are captured by copy; references would dangle.
    const auto word = [](int offset, int16_t value) {
        return [=](std::string& b) { put_int16_le(at(b, offset), value); };
    };
    const auto real = [](int offset, double value) {
        return [=](std::string& b) { double_to_real4(value, at(b, offset)); };
    };
    const auto byte = [](int offset, char value) { return [=](std::string& b) { b[static_cast<std::size_t>(offset)] = value; }; };
    namespace f = natal_record;
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // nothing: no file
        std::function<void(std::string&)> damage;
        std::string message;  // after "The natal data file CASE.NAT "
    };
    // Each damage breaks one rule, so a single message can be expected. The day limit depends on
    // month and year, which is why the February cases set all three numbers; 1985 and 1900 both
    // stop at 28. Columns count from 1, so name + 3 is column 4. A missing file and an empty one
    // get the same message.
    const Case cases[] = {
        {"absent", std::nullopt, {}, "is missing."},
        {"empty", std::string(), {}, "is missing."},
        {"cut short", sound.substr(0, 127), {}, "is shorter than one record of 128 bytes."},
        {"a tab in the name", sound, byte(f::name + 3, '\t'), "holds a control character in the name at column 4."},
        {"an escape in the name", sound, byte(f::name, '\x1b'), "holds a control character in the name at column 1."},
        {"a NUL in the name", sound, byte(f::name + 23, '\0'), "holds a control character in the name at column 24."},
        {"month 0", sound, word(f::month, 0), "holds month 0; it must be 1 to 12."},
        {"month 13", sound, word(f::month, 13), "holds month 13; it must be 1 to 12."},
        {"year 1799", sound, word(f::year, 1799), "holds year 1799; it must be 1800 to 2100."},
        {"year 2101", sound, word(f::year, 2101), "holds year 2101; it must be 1800 to 2100."},
        {"year -32768", sound, word(f::year, -32768), "holds year -32768; it must be 1800 to 2100."},
        {"day 0", sound, word(f::day, 0), "holds day 0; it must be 1 to 31 in month 12 of 1815."},
        {"day 32", sound, word(f::day, 32), "holds day 32; it must be 1 to 31 in month 12 of 1815."},
        {"2/30/1985",
         sound,
         [](std::string& b) { put_int16_le(at(b, 24), 2), put_int16_le(at(b, 26), 30), put_int16_le(at(b, 28), 1985); },
         "holds day 30; it must be 1 to 28 in month 2 of 1985."},
        {"2/29/1900",
         sound,
         [](std::string& b) { put_int16_le(at(b, 24), 2), put_int16_le(at(b, 26), 29), put_int16_le(at(b, 28), 1900); },
         "holds day 29; it must be 1 to 28 in month 2 of 1900."},
        {"a negative clock time", sound, real(f::clock_time_real4, -1), "holds clock time -1; it must be 0 to 10000 hours."},
        {"a clock time no clock means", sound, real(f::clock_time_real4, 10001), "holds clock time 10001; it must be 0 to 10000 hours."},
        {"the largest real", sound, [](std::string& b) { b.replace(30, 4, "\xff\xff\x7f\xff"); },
         "holds clock time 1.701412e+38; it must be 0 to 10000 hours."},
        {"a NUL in the marker", sound, byte(f::am_pm + 1, '\0'), "holds a control character in the AM/PM marker at column 2."},
        {"a bell in the zone", sound, byte(f::zone_abbreviation + 3, '\a'), "holds a control character in the time zone abbreviation at column 4."},
        {"zone hours 25", sound, real(f::zone_hours_real4, 25), "holds zone hours 25; it must be -24 to 24."},
        {"zone hours -24.5", sound, real(f::zone_hours_real4, -24.5), "holds zone hours -24.5; it must be -24 to 24."},
        {"house system 0", sound, word(f::house_system, 0), "holds house system 0; it must be 1 to 8."},
        {"house system 9", sound, word(f::house_system, 9), "holds house system 9; it must be 1 to 8."},
        {"latitude 90.5", sound, real(f::latitude_real4, 90.5),
         "holds latitude 90.5; it must be 0 to 90 (north) or 270 to 360 (south)."},
        {"latitude 90.001", sound, real(f::latitude_real4, 90.001),
         "holds latitude 90.001; it must be 0 to 90 (north) or 270 to 360 (south)."},
        {"latitude 180", sound, real(f::latitude_real4, 180),
         "holds latitude 180; it must be 0 to 90 (north) or 270 to 360 (south)."},
        {"latitude 269.5", sound, real(f::latitude_real4, 269.5),
         "holds latitude 269.5; it must be 0 to 90 (north) or 270 to 360 (south)."},
        {"latitude -1", sound, real(f::latitude_real4, -1),
         "holds latitude -1; it must be 0 to 90 (north) or 270 to 360 (south)."},
        {"latitude 360.5", sound, real(f::latitude_real4, 360.5),
         "holds latitude 360.5; it must be 0 to 90 (north) or 270 to 360 (south)."},
        {"longitude -0.5", sound, real(f::longitude_real4, -0.5), "holds longitude -0.5; it must be 0 to 360."},
        {"longitude 720", sound, real(f::longitude_real4, 720), "holds longitude 720; it must be 0 to 360."},
        {"a DEL in the place", sound, byte(f::place + 5, '\x7f'), "holds a control character in the place at column 6."},
        {"a line feed in the place", sound, byte(f::place, '\n'), "holds a control character in the place at column 1."},
        {"chart option 4", sound, word(f::option_111, 4), "holds chart option 4 at byte 111; it must be 0 to 3."},
        {"chart option -1", sound, word(f::option_111, -1), "holds chart option -1 at byte 111; it must be 0 to 3."},
        {"chart option 2 at byte 122", sound, word(f::option_122, 2), "holds chart option 2 at byte 122; it must be 0 or 1."},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        if (c.bytes) {
            std::string bytes = *c.bytes;
            // The first rows carry no damage, and calling an empty std::function would throw.
            if (c.damage) c.damage(bytes);
            write_file("CASE.NAT", bytes);
        }
        const Outcome<NatalData> read = read_natal_data("CASE.NAT");
        EXPECT_FALSE(read) << c.what;
        // The full text is compared, so a change of wording, number format or range in the reader
        // has to be made here too.
        EXPECT_EQ(read.message, "The natal data file CASE.NAT " + c.message) << c.what;
    }
}

// The reserved bytes are read by no stage, and a file longer than its record is read as its
// first record, as the chart computation always read it.
TEST(NatalDataFile, ReservedBytesAndWhatFollowsTheRecordAreNotRead) {
    TempWorkDir dir;
    std::string bytes = record_bytes(sample_natal());
    // The value 1 is a control character, which a text field would refuse, so a reader that began
    // to check one of these bytes as text would fail here. Offset 121 is among them although the
    // writer puts a Y there.
    for (int offset : {82, 90, 94, 95, 99, 100, 103, 113, 115, 121, 124, 126, 127}) bytes[static_cast<std::size_t>(offset)] = '\x01';
    // The file is 328 bytes long; the 200 DEL characters begin at byte 128, right behind the
    // record.
    write_file("CASE.NAT", bytes + std::string(200, '\x7f'));
    const Outcome<NatalData> read = read_natal_data("CASE.NAT");
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(*read, sample_natal());
}

// A natal data file named by a path is read only when it is a regular file of one record, and
// checked as the reader checks it; a device or a FIFO without a writer is never read.
TEST(NatalDataFile, AFileGivenByPath) {
    TempWorkDir dir;
    const std::string sound = record_bytes(sample_natal());
    std::string damaged = sound;
    put_int16_le(at(damaged, natal_record::month), 13);
    write_file("sound.nat", sound);
    write_file("damaged.nat", damaged);
    // One byte too many is enough for refusal here, whereas read_natal_data accepts a longer file.
    write_file("long.nat", sound + "x");
    write_file("short.nat", sound.substr(0, 100));
    // Opening a FIFO for reading normally blocks until a writer appears, so code that opened the
    // path before looking at the kind of file could hang the test. The assertion makes sure the
    // FIFO exists; otherwise its case would meet a missing file.
    ASSERT_EQ(::mkfifo("fifo.nat", 0600), 0);
    struct Case {
        const char* path;
        std::string message;  // empty: the sound record
    };
    // The messages carry the path as it was given, with its ./ prefix. Sizes of 129 and 100 bytes
    // get the same refusal.
    const Case cases[] = {
        {"./sound.nat", ""},
        {"./damaged.nat", "The natal data file ./damaged.nat holds month 13; it must be 1 to 12."},
        {"./long.nat", "./long.nat is not a natal data file (128 bytes)"},
        {"./short.nat", "./short.nat is not a natal data file (128 bytes)"},
        {"./fifo.nat", "./fifo.nat is not a natal data file (not a regular file)"},
        {"/dev/zero", "/dev/zero is not a natal data file (not a regular file)"},
        {".", ". is not a natal data file (not a regular file)"},
        {"./missing.nat", "./missing.nat cannot be read"},
    };
    for (const Case& c : cases) {
        const Outcome<std::string> read = natal_data_at(c.path);
        // A successful read leaves the message empty, so one comparison serves both results. The
        // value is the raw record, not a decoded NatalData.
        EXPECT_EQ(read.message, c.message) << c.path;
        if (c.message.empty()) {
            EXPECT_EQ(read.value, sound);
        }
    }
}
