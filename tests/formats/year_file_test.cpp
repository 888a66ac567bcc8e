#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/binary_fields.h"
#include "formats/precise_year_record.h"
#include "formats/year_file.h"
#include "tests/support/work_dir.h"

namespace {

// A year file of 1985 (373 records of 24 bytes) whose map bytes 1 to 46 hold the given value.
std::string year_file_with_map(unsigned char map_byte) {
    std::string bytes(373 * 24, '\x05');
    for (int i = 0; i < 48; ++i) bytes[static_cast<std::size_t>(i)] = i < 46 ? static_cast<char>(map_byte) : '\0';
    return bytes;
}

}  // namespace

TEST(YearFile, CompleteBeforePartialAndAbsentAsPartial) {
    TempWorkDir dir;
    EXPECT_EQ(find_year_file("1985").name, "1985PART.EPH");
    EXPECT_FALSE(find_year_file("1985").present);
    write_file("1985PART.EPH", year_file_with_map(0x7F));
    EXPECT_EQ(find_year_file("1985").name, "1985PART.EPH");
    EXPECT_TRUE(find_year_file("1985").present);
    write_file("1985ALL.EPH", year_file_with_map(0xFF));
    EXPECT_EQ(find_year_file("1985").name, "1985ALL.EPH");
}

TEST(YearFile, APartialFileWithEveryDayIsGivenTheCompleteName) {
    // A run stopped between the last fill's map and its rename leaves such a file.
    TempWorkDir dir;
    const std::string bytes = year_file_with_map(0xFF);
    write_file("1985PART.EPH", bytes);
    const YearFileLookup found = find_year_file("1985");
    EXPECT_EQ(found.name, "1985ALL.EPH");
    EXPECT_TRUE(found.present);
    EXPECT_FALSE(std::filesystem::exists("1985PART.EPH"));
    EXPECT_EQ(read_file("1985ALL.EPH"), bytes);
    DayMap map;
    ASSERT_TRUE(load_day_map("1985ALL.EPH", map));
    EXPECT_TRUE(day_map_complete(map));
    map[46] = 0xFE;
    EXPECT_FALSE(day_map_complete(map));
}

// A damaged year file is set aside under its damaged name, the console is told, and the year
// counts as absent so that it is computed again; what its writer can leave is kept.
TEST(YearFile, DamagedFilesAreSetAsideAndTheYearComputedAgain) {
    struct Case {
        const char* what;
        std::string name;
        std::string bytes;
        std::string fault;  // empty: the file is sound
    };
    const std::string sound = year_file_with_map(0x7F);  // day 1 absent, days 2 to 368 present
    std::string cut = sound.substr(0, 200 * 24);
    std::string longer = sound + std::string(24, '\0');
    std::string sun = sound;
    sun[2 * 24] = '\xFF';  // day -2, record 3: the Sun beyond 1295999 arc seconds
    std::string slot = sound;
    slot[(40 + 4) * 24 + 22] = '\x60';  // day 40, slot 11: 0x6005 arc minutes
    std::string absent_day = sound;
    absent_day[(1 + 4) * 24] = '\xFF';  // day 1 is not in the map: not yet written, not read
    const Case cases[] = {
        {"cut short", "1985PART.EPH", cut, "its length is 4800 bytes, not 8952"},
        {"too long", "1985ALL.EPH", longer, "its length is 8976 bytes, not 8952"},
        {"fixed day out of range", "1985PART.EPH", sun, "day -2 holds positions out of range"},
        {"present day out of range", "1985PART.EPH", slot, "day 40 holds positions out of range"},
        {"absent day", "1985PART.EPH", absent_day, ""},
        {"leap year's length", "1984PART.EPH", sound + std::string(24, '\x05'), ""},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        write_file(c.name, c.bytes);
        const std::string year = c.name.substr(0, 4);
        const YearFileLookup found = find_year_file(year);
        if (c.fault.empty()) {
            EXPECT_TRUE(found.present) << c.what;
            EXPECT_EQ(found.notice, "") << c.what;
            EXPECT_EQ(read_file(found.name), c.bytes) << c.what;
            continue;
        }
        EXPECT_FALSE(found.present) << c.what;
        EXPECT_EQ(found.name, year + "PART.EPH") << c.what;
        EXPECT_EQ(found.notice, "Ephemeris file " + c.name + " is damaged (" + c.fault +
                                    "); it is set aside as " + c.name + ".BAD and its year computed again.")
            << c.what;
        EXPECT_FALSE(std::filesystem::exists(c.name)) << c.what;
        EXPECT_EQ(read_file(c.name + ".BAD"), c.bytes) << c.what;
    }
}

TEST(YearFile, PreciseRecordsOutOfRangeAreDamage) {
    TempWorkDir dir;
    const std::size_t length = 176;
    // Every body at 10 degrees, moving 1 degree a day: in range; the day map empty.
    std::string bytes((365 + 8) * length, '\0');
    PreciseDay day;
    for (int body = 1; body <= 11; ++body) {
        day.longitude[body] = 10.0;
        day.speed[body] = 1.0;
    }
    for (std::size_t record = 2; record < 365 + 8; ++record)
        encode_precise_day(day, reinterpret_cast<uint8_t*>(bytes.data() + record * length));
    std::string nan_moon = bytes;
    for (int i = 0; i < 8; ++i) nan_moon[3 * length + 16 + static_cast<std::size_t>(i)] = '\xFF';
    write_file("1985ALL.PRE", bytes);
    EXPECT_TRUE(find_year_file("1985", EphemerisMode::precise).present);
    write_file("1985ALL.PRE", nan_moon);
    const YearFileLookup found = find_year_file("1985", EphemerisMode::precise);
    EXPECT_FALSE(found.present);
    EXPECT_NE(found.notice.find("day -1 holds positions out of range"), std::string::npos) << found.notice;
}

// What the encoder puts in a classic day record, the decoder returns; the fields stand big-endian
// where the layout puts them, and the longitudes are the stored units divided in double.
TEST(YearFile, ClassicDayRecordRoundTrip) {
    const auto record_with = [](uint32_t sun, uint32_t moon, uint16_t first_minutes) {
        DayRecord day;
        day.sun_arc_seconds = sun;
        day.moon_arc_seconds = moon;
        for (int slot = 3; slot <= 11; ++slot)
            day.arc_minutes[slot] = static_cast<uint16_t>((first_minutes + 2401 * (slot - 3)) % 21600);
        return day;
    };
    const DayRecord cases[] = {
        record_with(0, 0, 0),
        record_with(1295999, 1295999, 21599),  // the largest values the writer leaves
        record_with(20817, 0x10203, 0x5151),
        record_with(65536, 256, 255),
    };
    for (const DayRecord& day : cases) {
        uint8_t record[classic_year_record_length];
        std::fill(std::begin(record), std::end(record), uint8_t{0xEE});
        encode_day_record(day, record);
        EXPECT_EQ(get_uint24_be(record), day.sun_arc_seconds);
        EXPECT_EQ(get_uint24_be(record + 3), day.moon_arc_seconds);
        for (int slot = 3; slot <= 11; ++slot) EXPECT_EQ(get_uint16_be(record + 2 * slot), day.arc_minutes[slot]);
        const DayRecord back = decode_day_record(record);
        EXPECT_EQ(back, day);
        EXPECT_TRUE(day_record_in_range(back));
        const Table<float, 11> longitudes = day_longitudes(back);
        EXPECT_EQ(longitudes[1], static_cast<float>(day.sun_arc_seconds / 3600.0));
        EXPECT_EQ(longitudes[2], static_cast<float>(day.moon_arc_seconds / 3600.0));
        for (int body = 3; body <= 11; ++body)
            EXPECT_EQ(longitudes[body], static_cast<float>(day.arc_minutes[body] / 60.0)) << body;
    }
    // From positions: rounded half up, a full circle stored as 0.
    Table<float, 16> positions;
    for (int slot = 3; slot <= 11; ++slot) positions[slot] = 10.0f * static_cast<float>(slot);
    positions[3] = 359.995f;
    const DayRecord made = day_record_of(359.99999, 0.00015, positions);
    EXPECT_EQ(made.sun_arc_seconds, 0u);
    EXPECT_EQ(made.moon_arc_seconds, 1u);
    EXPECT_EQ(made.arc_minutes[3], 0);
    EXPECT_EQ(made.arc_minutes[11], 6600);
    // One past the largest value of each field is out of range.
    DayRecord sun = record_with(1296000, 0, 0), moon = record_with(0, 1296000, 0), slot = record_with(0, 0, 0);
    slot.arc_minutes[11] = 21600;
    EXPECT_FALSE(day_record_in_range(sun));
    EXPECT_FALSE(day_record_in_range(moon));
    EXPECT_FALSE(day_record_in_range(slot));
}

TEST(YearFile, PreciseDayRecordRoundTrip) {
    PreciseDay day;
    for (int body = 1; body <= 11; ++body) {
        day.longitude[body] = 32.7 * body + 1e-9 * body;
        day.speed[body] = body % 2 == 0 ? -0.0529310 * body : 1.1915512 * body;
    }
    day.longitude[2] = 359.99999999;  // rounds to 360 in single
    day.longitude[3] = 0.0;
    uint8_t record[precise_year_record_length];
    std::fill(std::begin(record), std::end(record), uint8_t{0xEE});
    encode_precise_day(day, record);
    EXPECT_EQ(get_double_le(record + 16 * 4), day.longitude[5]);
    EXPECT_EQ(get_double_le(record + 16 * 4 + 8), day.speed[5]);
    const PreciseDay back = decode_precise_day(record);
    EXPECT_EQ(back, day);
    EXPECT_TRUE(precise_day_in_range(back));
    const Table<float, 11> longitudes = day_longitudes(back);
    EXPECT_EQ(longitudes[1], static_cast<float>(day.longitude[1]));
    EXPECT_EQ(longitudes[2], 0.0f);
    EXPECT_EQ(longitudes[3], 0.0f);

    PreciseDay full_circle = day, fast = day;
    full_circle.longitude[4] = 360.0;
    fast.speed[9] = -30.5;
    EXPECT_FALSE(precise_day_in_range(full_circle));
    EXPECT_FALSE(precise_day_in_range(fast));
}

// A day record of zeros is no record its writer leaves (no body stands at 0 degrees with all the
// others, and none stands still): where the map marks it written, or where it lies outside the
// year, the file is damaged; a day the map does not claim may be zero.
TEST(YearFile, AZeroRecordOfAWrittenDayIsDamage) {
    struct Case {
        const char* what;
        std::string name;
        int zero_day;
        std::string fault;
    };
    const Case cases[] = {
        {"a day the map claims", "1985PART.EPH", 40, "day 40 holds no positions"},
        {"a day outside the year", "1985ALL.EPH", 367, "day 367 holds no positions"},
        {"a day the map does not claim", "1985PART.EPH", 1, ""},
        {"a precise day the map claims", "1985PART.PRE", 200, "day 200 holds no positions"},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        const bool precise = c.name.ends_with(".PRE");
        const std::size_t length = precise ? 176 : 24;
        std::string bytes = year_file_with_map(0x7F);  // day 1 absent
        if (precise) {
            std::string wide(373 * length, '\0');
            PreciseDay day;
            for (int body = 1; body <= 11; ++body) {
                day.longitude[body] = 3.0 * body;
                day.speed[body] = 0.5;
            }
            for (std::size_t record = 2; record < 373; ++record)
                encode_precise_day(day, reinterpret_cast<uint8_t*>(wide.data() + record * length));
            std::copy(bytes.begin(), bytes.begin() + 48, wide.begin());
            bytes = wide;
        }
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>((c.zero_day + 4) * length), length, '\0');
        write_file(c.name, bytes);
        EXPECT_EQ(check_year_file(c.name, 0).message, c.fault) << c.what;
    }
}

// The ephemeris cache holds complete files only: its year is present when that file is sound; a
// partial file there is no file of the cache, and a damaged one is left for the run that
// computes the year again.
TEST(YearFile, InTheCacheOnlyASoundCompleteFileIsPresent) {
    TempWorkDir dir;
    std::filesystem::create_directory("cache");
    const std::string cache = std::filesystem::absolute("cache").string();
    EXPECT_EQ(year_file_in(cache, "1985ALL.EPH"), cache + "/1985ALL.EPH");
    EXPECT_EQ(year_file_in("", "1985ALL.EPH"), "1985ALL.EPH");
    EXPECT_EQ(folder_of_year_file(cache + "/1985ALL.EPH"), cache);
    EXPECT_EQ(folder_of_year_file("1985ALL.EPH"), "");

    write_file("cache/1985PART.EPH", year_file_with_map(0x7F));
    YearFileLookup found = find_year_file("1985", EphemerisMode::classic, cache);
    EXPECT_EQ(found.name, cache + "/1985ALL.EPH");
    EXPECT_FALSE(found.present);
    write_file("cache/1985ALL.EPH", year_file_with_map(0xFF).substr(0, 100));
    found = find_year_file("1985", EphemerisMode::classic, cache);
    EXPECT_FALSE(found.present);
    EXPECT_EQ(found.notice, "");
    EXPECT_TRUE(std::filesystem::exists("cache/1985ALL.EPH"));
    write_file("cache/1985ALL.EPH", year_file_with_map(0xFF));
    found = find_year_file("1985", EphemerisMode::classic, cache);
    EXPECT_TRUE(found.present);
    EXPECT_EQ(find_year_file("1985", EphemerisMode::precise, cache).name, cache + "/1985ALL.PRE");
}
