/*
 * Checks how a year file of positions is made: the encoding of a day's record, the outer days and
 * empty map written at initialisation, the fills that add a window of days until the file takes
 * its complete name, and the cache that holds whole years. A typical test makes a temporary
 * directory, copies the planet tables, prepares a state block, initialises the year and then fills
 * around the block's current day. The block's map and file name carry the progress between calls
 * and are compared with the bytes on disk, while the lines on the scripted console count the days
 * computed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "common/run_lock.h"
#include "formats/day_map.h"
#include "formats/file_names.h"
#include "stages/calc/ephemeris_files.h"
#include "tests/astronomy/support.h"

namespace {

// Gives the state a run has before its year file exists. The zone and delta T are set so that a
// test can find them unchanged after initialisation; the cache tests replace the file name with a
// path of their own.
StageStateBlock year_block(int16_t year) {
    StageStateBlock block;
    block.current_year = year;
    block.leap_year = leap_year_of(year);
    block.ephemeris_file_name = partial_ephemeris_name(year);
    block.natal_zone_hours = 5;
    block.delta_t = 29;
    return block;
}

// The day counter writes one line for each day computed, so the newlines tell how many days a call
// worked out.
int progress_lines(const ScriptedConsole& console) {
    const std::string out = console.output();
    return static_cast<int>(std::count(out.begin(), out.end(), '\n'));
}

std::size_t files_here() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++count;
    return count;
}

// Works for the days outside the year too: day -2 is the first record after the map, at offset 48,
// and day 1 is at offset 120.
std::string record_of(const std::string& file, int day) {
    return read_file(file).substr(static_cast<std::size_t>(ephemeris_record_of_day(day) - 1) * 24, 24);
}

}  // namespace

// The cases sit close to the rounding limits. 359.99999 degrees is 1295999.96 seconds, which
// rounds to 1296000, a full circle, and so to 0. Minutes come from the longitude itself and not
// from the rounded seconds: 0.00833 degrees is 29.988 seconds, stored as 30, but 0.4998 minutes,
// stored as 0.
TEST(EphemerisEncoding, RoundsHalfUpAndAFullCircleBecomesZero) {
    struct Case {
        double longitude;
        uint32_t seconds;
        uint16_t minutes;
    };
    const Case cases[] = {{0.0, 0, 0},          {359.99999, 0, 0},   {359.995, 1295982, 0},
                          {359.99, 1295964, 21599}, {123.4567, 444444, 7407}, {0.000138, 0, 0},
                          {0.000139, 1, 0},     {0.00833, 30, 0},    {0.00834, 30, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(arc_seconds_of(c.longitude), c.seconds) << c.longitude;
        EXPECT_EQ(arc_minutes_of(static_cast<float>(c.longitude)), c.minutes) << c.longitude;
    }
}

// The Sun and the Moon take three bytes each, in arc seconds; slots 3 to 11 take two bytes each,
// in arc minutes, at offsets 6 to 22, which fills the 24 bytes exactly.
TEST(EphemerisEncoding, DayRecordIsBigEndianWithSlotSAtOffsetTwiceS) {
    BodyPositions p;
    p.apparent_sun = 280.5;   // 1009800 arc seconds
    p.moon = 0.01;            // 36
    for (int slot = 3; slot <= 11; ++slot) p.positions[slot] = static_cast<float>(slot);  // slot x 60'
    uint8_t record[24];
    encode_day_record(day_record_of(p), record);
    EXPECT_EQ(get_uint24_be(record), 1009800u);
    // The high byte, 15, comes first; this checks the byte order without relying on the reading
    // helper.
    EXPECT_EQ(record[0], 1009800 / 65536);
    EXPECT_EQ(get_uint24_be(record + 3), 36u);
    for (int slot = 3; slot <= 11; ++slot) EXPECT_EQ(get_uint16_be(record + 2 * slot), slot * 60) << slot;
}

TEST(EphemerisYear, InitialisationWritesTheSixOuterDaysAndAnEmptyMap) {
    TempWorkDir dir;
    copy_planet_tables();
    StageStateBlock block = year_block(1985);
    block.ephemeris_day_map[3] = 0x55;  // left from another year
    ScriptedConsole console("");
    EphemerisWork work;
    const Outcome<Done> initialised = initialise_ephemeris_year(block, console.console, work);
    ASSERT_TRUE(initialised) << initialised.message;

    // The eight extra records are two of map and three days on either side of the year: 373
    // records, 8952 bytes.
    EXPECT_EQ(std::filesystem::file_size("1985PART.EPH"), (365u + 8u) * 24u);
    EXPECT_EQ(files_here(), 6u);  // the five tables and the year file, no temporary left
    // The stale 0x55 in byte 3 claimed days 18, 20, 22 and 24; had it stayed, those days would
    // count as computed while their records are zero.
    EXPECT_EQ(block.ephemeris_day_map, DayMap{});
    EXPECT_EQ(read_file("1985PART.EPH").substr(0, 48), std::string(48, '\0'));
    for (int day : {-2, -1, 0, 366, 367, 368}) EXPECT_NE(record_of("1985PART.EPH", day), std::string(24, '\0')) << day;
    // The year's own days stay zero until a fill computes them.
    EXPECT_EQ(record_of("1985PART.EPH", 1), std::string(24, '\0'));
    // The day counter shows the dates the days are, in the years they belong to.
    EXPECT_EQ(console.output(),
              "    12/29/1984\n    12/30/1984\n    12/31/1984\n     1/ 1/1986\n     1/ 2/1986\n     1/ 3/1986\n");
    EXPECT_EQ(block.natal_zone_hours, 5.0f);
    EXPECT_EQ(block.delta_t, 29);
}

TEST(EphemerisYear, DaysBeyondTheYearHoldTheSameInstantsAsTheNeighbourYears) {
    TempWorkDir dir;
    copy_planet_tables();
    ScriptedConsole console("");
    EphemerisWork work;
    StageStateBlock y1984 = year_block(1984);
    StageStateBlock y1985 = year_block(1985);
    ASSERT_TRUE(initialise_ephemeris_year(y1984, console.console, work));
    ASSERT_TRUE(initialise_ephemeris_year(y1985, console.console, work));
    // 1984 is a leap year, so its day 366 is December 31. The two fills compute days 364 to 366 of
    // 1984 and 1 to 12 of 1985; the outer days they are compared with were written by
    // initialisation.
    y1984.current_day = 366;
    y1985.current_day = 1;
    ASSERT_TRUE(fill_ephemeris_window(y1984, console.console, work));
    ASSERT_TRUE(fill_ephemeris_window(y1985, console.console, work));
    EXPECT_EQ(record_of("1985PART.EPH", 0), record_of("1984PART.EPH", 366));   // 1984 December 31
    EXPECT_EQ(record_of("1985PART.EPH", -2), record_of("1984PART.EPH", 364));
    EXPECT_EQ(record_of("1984PART.EPH", 367), record_of("1985PART.EPH", 1));   // 1985 January 1
    EXPECT_EQ(record_of("1984PART.EPH", 369), record_of("1985PART.EPH", 3));
}

// A window runs from two days before the current day to eleven after it, fourteen in all, cut to
// the year. Current day 100 gives 98 to 111, day 2 gives 1 to 13, and day 360 of 1985 gives 358 to
// 365.
TEST(EphemerisYear, FillWindowLimitsAndDayMapBits) {
    struct Case {
        int16_t year;
        int16_t current_day;
        int first_computed, last_computed;
    };
    const Case cases[] = {{1985, 1, 1, 12},   {1985, 2, 1, 13},   {1985, 100, 98, 111},
                          {1985, 360, 358, 365}, {1984, 366, 364, 366}};
    for (const Case& c : cases) {
        TempWorkDir dir;
        copy_planet_tables();
        StageStateBlock block = year_block(c.year);
        // Initialisation has a console of its own, so that its six lines are not counted as days
        // of the window.
        ScriptedConsole init("");
        EphemerisWork work;
        ASSERT_TRUE(initialise_ephemeris_year(block, init.console, work));
        block.current_day = c.current_day;
        ScriptedConsole console("");
        const Outcome<Done> filled = fill_ephemeris_window(block, console.console, work);
        ASSERT_TRUE(filled) << filled.message;
        EXPECT_EQ(progress_lines(console), c.last_computed - c.first_computed + 1) << c.current_day;
        const int n_days = 365 + block.leap_year;
        for (int day = 1; day <= n_days; ++day) {
            EXPECT_EQ(day_present(block, day), day >= c.first_computed && day <= c.last_computed) << day;
        }
        // The map is kept twice, in the block from index 1 and in the file's first 48 bytes from
        // index 0; a fill must leave both alike.
        const std::string file = read_file(block.ephemeris_file_name);
        for (int i = 1; i <= 48; ++i) EXPECT_EQ(static_cast<uint8_t>(file[static_cast<std::size_t>(i - 1)]), block.ephemeris_day_map[i]);
        // Byte 46 covers bits 361 to 368. In 1985 day 365 gives 0x08 and the spare bits 366 to 368
        // give 0x07, together 0x0F.
        if (c.last_computed == n_days) {
            // Day N fills the lower bits of its byte; nothing beyond byte 46.
            EXPECT_EQ(block.ephemeris_day_map[46] & 0x0F, 0x0F);
            EXPECT_EQ(block.ephemeris_day_map[47], 0);
        }
        EXPECT_EQ(block.first_day, c.current_day);
    }
}

TEST(EphemerisYear, AWindowAlreadyPresentWritesOnlyTheMapAndStillMovesTheFirstDay) {
    TempWorkDir dir;
    copy_planet_tables();
    StageStateBlock block = year_block(1990);
    ScriptedConsole console("");
    EphemerisWork work;
    ASSERT_TRUE(initialise_ephemeris_year(block, console.console, work));
    block.current_day = 50;
    ASSERT_TRUE(fill_ephemeris_window(block, console.console, work));
    const std::string before = read_file("1990PART.EPH");
    ScriptedConsole again("");
    // 7 is neither the current day, 50, nor the day after it, so the fill must move it to 50 even
    // with nothing to compute.
    block.first_day = 7;
    ASSERT_TRUE(fill_ephemeris_window(block, again.console, work));
    EXPECT_EQ(again.output(), "");
    EXPECT_EQ(read_file("1990PART.EPH"), before);
    EXPECT_EQ(block.first_day, 50);
    block.first_day = 51;  // the report stage's first day is c + 1: left alone
    ASSERT_TRUE(fill_ephemeris_window(block, again.console, work));
    EXPECT_EQ(block.first_day, 51);
}

TEST(EphemerisYear, FillsUntilCompleteEndAsTheCompleteFile) {
    for (int16_t year : {int16_t{1985}, int16_t{1984}}) {
        TempWorkDir dir;
        copy_planet_tables();
        StageStateBlock block = year_block(year);
        ScriptedConsole console("");
        EphemerisWork work;
        ASSERT_TRUE(initialise_ephemeris_year(block, console.console, work));
        const int n_days = 365 + block.leap_year;
        // The current day is two past the loop's day, so the windows meet without overlapping: 1
        // to 14, 15 to 28 and so on. The last starts at day 365, where the current day, 367, lies
        // past the year's end and the window is cut to what remains.
        for (int16_t day = 1; day <= n_days; day = static_cast<int16_t>(day + 14)) {
            // The name must stay partial until the last missing day is written; the fill that
            // writes it renames the file.
            EXPECT_EQ(block.ephemeris_file_name, partial_ephemeris_name(year));
            block.current_day = static_cast<int16_t>(day + 2);
            const Outcome<Done> filled = fill_ephemeris_window(block, console.console, work);
            ASSERT_TRUE(filled) << filled.message;
        }
        EXPECT_EQ(block.ephemeris_file_name, complete_ephemeris_name(year));
        EXPECT_FALSE(std::filesystem::exists(partial_ephemeris_name(year)));
        const std::string file = read_file(complete_ephemeris_name(year));
        EXPECT_EQ(file.size(), static_cast<std::size_t>(n_days + 8) * 24);
        EXPECT_EQ(static_cast<uint8_t>(file[45]), 255);
        EXPECT_EQ(file[46], 0);
        EXPECT_EQ(file[47], 0);
        for (int day = -2; day <= n_days + 3; ++day) {
            EXPECT_NE(record_of(complete_ephemeris_name(year), day), std::string(24, '\0')) << day;
        }
        // Consecutive days: the Sun moves about a degree a day.
        for (int day = -1; day <= n_days + 3; ++day) {
            // The temporary string lives until the end of the full expression, so the pointer from
            // data() is still valid while the Sun's three bytes are read.
            const uint32_t a = get_uint24_be(reinterpret_cast<const uint8_t*>(record_of(complete_ephemeris_name(year), day - 1).data()));
            const uint32_t b = get_uint24_be(reinterpret_cast<const uint8_t*>(record_of(complete_ephemeris_name(year), day).data()));
            // Adding a circle before taking the remainder keeps the step positive when the Sun
            // passes 0 degrees: from 1295000 to 2600 is 3600 seconds. The subtraction is done in
            // 64 signed bits because both values are unsigned.
            const int64_t step = (static_cast<int64_t>(b) - a + 1296000) % 1296000;
            EXPECT_GT(step, 3400) << day;
            EXPECT_LT(step, 3700) << day;
        }
    }
}

TEST(EphemerisYear, MissingOrShortYearFileIsRefusedByName) {
    TempWorkDir dir;
    copy_planet_tables();
    StageStateBlock block = year_block(1985);
    // No initialisation comes first here: a fill reports an absent year file and does not make
    // one.
    block.current_day = 10;
    ScriptedConsole console("");
    EphemerisWork work;
    const Outcome<Done> missing = fill_ephemeris_window(block, console.console, work);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.message.find("1985PART.EPH is missing"), std::string::npos);
    // 100 records would hold the window of current day 10, days 8 to 21, yet the fill refuses the
    // file because it is shorter than the whole year's.
    write_file("1985PART.EPH", std::string(24 * 100, '\0'));
    const Outcome<Done> short_file = fill_ephemeris_window(block, console.console, work);
    EXPECT_FALSE(short_file);
    EXPECT_NE(short_file.message.find("1985PART.EPH is too short"), std::string::npos);
}

TEST(EphemerisYear, AMissingPlanetTableLeavesNoPartialFile) {
    TempWorkDir dir;
    copy_planet_tables();
    std::remove("NEPTUNE.EPH");
    StageStateBlock block = year_block(1985);
    ScriptedConsole console("");
    EphemerisWork work;
    const Outcome<Done> initialised = initialise_ephemeris_year(block, console.console, work);
    EXPECT_FALSE(initialised);
    EXPECT_NE(initialised.message.find("NEPTUNE.EPH is missing"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("1985PART.EPH"));
    // Four tables remain; a temporary file left behind would make five.
    EXPECT_EQ(files_here(), 4u);
}

namespace {

// A year file as the report leaves it when it runs through the whole year in the working
// directory: initialised, then filled fourteen days at a time (the mode follows the name).
std::string year_filled_day_by_day(int16_t year, const std::string& partial_name) {
    StageStateBlock block = year_block(year);
    block.ephemeris_file_name = partial_name;
    ScriptedConsole console("");
    EphemerisWork work;
    // A failure comes back as text in place of the bytes, so it cannot equal a year file when a
    // test compares the two.
    if (const Outcome<Done> initialised = initialise_ephemeris_year(block, console.console, work); !initialised)
        return "initialisation: " + initialised.message;
    for (int day = 3; !day_map_complete(block.ephemeris_day_map); day += ephemeris_window_days) {
        // The last step is cut to the year: in 1985 the day after 353 would be 367 and becomes
        // 365, whose window, 363 to 365, still holds the one day missing.
        block.current_day = static_cast<int16_t>(std::min(day, 365 + block.leap_year));
        if (const Outcome<Done> filled = fill_ephemeris_window(block, console.console, work); !filled)
            return "fill: " + filled.message;
    }
    // The last fill has put the complete name in the block, so the file is read and removed under
    // that name and the directory is free for the test that follows.
    const std::string bytes = read_file(block.ephemeris_file_name);
    std::filesystem::remove(block.ephemeris_file_name);
    return bytes;
}

struct CacheCase {
    int16_t year;
    EphemerisMode mode;
};

// The mode is part of the choice of name, so the same year in two modes has two files in the
// cache.
std::string cached_name(const std::filesystem::path& cache, const CacheCase& c) {
    return (cache / complete_year_file_name(year_digits(c.year), c.mode)).string();
}

std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // The order of a directory listing is unspecified; sorting lets the names be compared with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// A year of the ephemeris cache is computed whole, published under its complete name with every
// day in its map, equal to the file a report leaves by filling the year day by day; the next run
// finds it and computes nothing.
TEST(EphemerisCache, AYearIsComputedWholeOnceAndFoundByTheNextRun) {
    const CacheCase cases[] = {{1985, EphemerisMode::classic}, {1984, EphemerisMode::classic},
                               {1985, EphemerisMode::precise}};
    for (const CacheCase& c : cases) {
        TempWorkDir dir;
        copy_planet_tables();
        const std::filesystem::path cache = std::filesystem::absolute("cache");
        std::filesystem::create_directory(cache);
        const std::string expected = year_filled_day_by_day(c.year, partial_year_file_name(year_digits(c.year), c.mode));
        const std::string name = cached_name(cache, c);

        StageStateBlock block = year_block(c.year);
        // Giving the path of a complete file in place of a partial name sends initialisation
        // through the cache, where it computes the whole year and not just the outer days.
        block.ephemeris_file_name = name;
        ScriptedConsole console("");
        EphemerisWork work;
        const Outcome<Done> initialised = initialise_ephemeris_year(block, console.console, work);
        ASSERT_TRUE(initialised) << initialised.message;
        // The year's days and the six outer ones are computed in a single call: 371 lines for 1985
        // and 372 for 1984.
        EXPECT_EQ(progress_lines(console), 365 + block.leap_year + 6) << c.year;
        EXPECT_EQ(block.ephemeris_file_name, name);
        EXPECT_TRUE(day_map_complete(block.ephemeris_day_map));
        EXPECT_TRUE(read_file(name) == expected) << c.year << " " << name;
        const std::string file_name = std::filesystem::path(name).filename().string();
        // The lock file stays beside the published year; a temporary or partial file left in the
        // folder would fail this.
        EXPECT_EQ(names_in(cache), (std::vector<std::string>{file_name, file_name + ".LCK"}));

        StageStateBlock next = year_block(c.year);
        next.ephemeris_file_name = name;
        ScriptedConsole again("");
        const Outcome<Done> found_again = initialise_ephemeris_year(next, again.console, work);
        ASSERT_TRUE(found_again) << found_again.message;
        // An empty console means that no day was computed, so the full map checked next must have
        // been read from the file.
        EXPECT_EQ(again.output(), "");
        EXPECT_EQ(next.ephemeris_day_map, block.ephemeris_day_map);
        EXPECT_TRUE(read_file(name) == expected);
    }
}

TEST(EphemerisCache, ADamagedCacheFileIsSetAsideAndItsYearComputedAgain) {
    TempWorkDir dir;
    copy_planet_tables();
    const std::filesystem::path cache = std::filesystem::absolute("cache");
    std::filesystem::create_directory(cache);
    const std::string expected = year_filled_day_by_day(1985, "1985PART.EPH");
    const std::string name = cached_name(cache, {1985, EphemerisMode::classic});
    std::string damaged = expected;
    const auto record = [](int day) { return static_cast<std::ptrdiff_t>(ephemeris_record_of_day(day) - 1) * 24; };
    // Length and map stay as they were, so the damage shows only as claimed days whose records are
    // zero. The range ends where day 89 begins: ten records, 240 bytes.
    std::fill(damaged.begin() + record(79), damaged.begin() + record(89), '\0');  // days 79 to 88
    write_file(name, damaged);

    StageStateBlock block = year_block(1985);
    block.ephemeris_file_name = name;
    ScriptedConsole console("");
    EphemerisWork work;
    const Outcome<Done> initialised = initialise_ephemeris_year(block, console.console, work);
    ASSERT_TRUE(initialised) << initialised.message;
    // The message names the first bad day, 79, and not the whole range.
    EXPECT_NE(console.output().find("Ephemeris file " + name + " is damaged (day 79 holds no positions); it is set aside as " +
                                    name + ".BAD and its year computed again."),
              std::string::npos)
        << console.output();
    EXPECT_TRUE(read_file(name) == expected);
    EXPECT_TRUE(read_file(name + ".BAD") == damaged);
}

// Another run that keeps a year's lock too long (a hung run) delays this one only for a while:
// it computes the year in the working directory as without the cache. A cache it cannot use at
// all stops it with the reason.
TEST(EphemerisCache, ALockHeldTooLongSendsTheYearToTheWorkingDirectoryAndAnUnusableCacheStops) {
    TempWorkDir dir;
    copy_planet_tables();
    const std::filesystem::path cache = std::filesystem::absolute("cache");
    std::filesystem::create_directory(cache);
    const std::string name = cached_name(cache, {1985, EphemerisMode::classic});
    // The lock is held until the test ends, so initialisation never gets it for this year.
    const FileLock other_run = lock_file(name + ".LCK", std::chrono::milliseconds(0));
    ASSERT_TRUE(other_run.held()) << other_run.refusal;

    StageStateBlock block = year_block(1985);
    block.ephemeris_file_name = name;
    ScriptedConsole console("");
    EphemerisWork work;
    // Since the lock will not be released, a wait of 50 milliseconds is enough to reach the point
    // where the run gives up.
    work.lock_wait = std::chrono::milliseconds(50);
    const Outcome<Done> initialised = initialise_ephemeris_year(block, console.console, work);
    ASSERT_TRUE(initialised) << initialised.message;
    EXPECT_NE(console.output().find("Another run has been computing the year 1985 of the ephemeris cache for too "
                                    "long; this run computes it in the working directory."),
              std::string::npos)
        << console.output();
    // The block now names the partial file and has an empty map, so later fills can go on as in a
    // run without the cache.
    EXPECT_EQ(block.ephemeris_file_name, "1985PART.EPH");
    EXPECT_EQ(block.ephemeris_day_map, DayMap{});
    EXPECT_TRUE(std::filesystem::exists("1985PART.EPH"));
    EXPECT_EQ(names_in(cache), (std::vector<std::string>{"1985ALL.EPH.LCK"}));

    StageStateBlock elsewhere = year_block(1985);
    // The folder "gone" is never made, so no lock file can be created in it. Waiting cannot cure
    // that, and the call fails with the cause instead of turning to the working directory.
    elsewhere.ephemeris_file_name = (cache / "gone" / "1985ALL.EPH").string();
    const Outcome<Done> refused = initialise_ephemeris_year(elsewhere, console.console, work);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.message, "The ephemeris cache " + (cache / "gone").string() + " cannot be used: the lock file " +
                                elsewhere.ephemeris_file_name + ".LCK cannot be made: No such file or directory.");
}

// A year file several runs fill at once (working directories that share it by a link): a fill
// waits for the file's lock, reads the map again once it holds it, and writes only the days it
// computed, so the days another run wrote meanwhile stay; a lock held too long stops it.
TEST(EphemerisYear, AFillWaitsForTheFilesLockAndKeepsTheDaysAnotherRunWroteMeanwhile) {
    TempWorkDir dir;
    copy_planet_tables();
    // Made before the block's own file, because it works under the same partial name; it leaves no
    // file behind.
    const std::string complete = year_filled_day_by_day(1985, "1985PART.EPH");
    StageStateBlock block = year_block(1985);
    ScriptedConsole console("");
    EphemerisWork work;
    ASSERT_TRUE(initialise_ephemeris_year(block, console.console, work));
    block.current_day = 100;  // the window is days 98 to 111

    // A flock lock belongs to the open file description, so this descriptor holds off the fill
    // inside one process just as another run's would.
    const int other_run = ::open("1985PART.EPH", O_RDWR | O_CLOEXEC);
    ASSERT_GE(other_run, 0);
    ASSERT_EQ(::flock(other_run, LOCK_EX), 0);
    work.lock_wait = std::chrono::milliseconds(50);
    const Outcome<Done> held = fill_ephemeris_window(block, console.console, work);
    EXPECT_FALSE(held);
    EXPECT_EQ(held.message, "Another run has held the ephemeris file 1985PART.EPH for too long.");

    // The other run writes days 105 to 120 while this one waits, and lets go.
    std::thread other([&] {
        // The delay lets the fill below begin its wait while its map is still empty, so it can
        // learn of the other run's days only by reading the map again under the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const std::size_t from = static_cast<std::size_t>(ephemeris_record_of_day(105) - 1) * 24;
        const std::string days = complete.substr(from, 16 * 24);
        // Holds the other run's sixteen days alone, as no fill has succeeded yet. Both writes come
        // before the close, which releases the lock, so the waiting fill sees records and map
        // together.
        DayMap map{};
        for (int day = 105; day <= 120; ++day) mark_day_written(map, day, 365);
        uint8_t map_bytes[48];
        put_day_map(map, map_bytes);
        (void)!::pwrite(other_run, days.data(), days.size(), static_cast<off_t>(from));
        (void)!::pwrite(other_run, map_bytes, sizeof map_bytes, 0);
        ::close(other_run);
    });
    // Far longer than the 300 milliseconds of the other run's delay, so this time the fill
    // outlasts the lock.
    work.lock_wait = std::chrono::seconds(60);
    ScriptedConsole filling("");
    const Outcome<Done> filled = fill_ephemeris_window(block, filling.console, work);
    // Joined before the assertion, which returns from the test when it fails: destroying a thread
    // that is still joinable ends the program.
    other.join();
    ASSERT_TRUE(filled) << filled.message;
    // Seven lines and not fourteen, because the map read under the lock already claims days 105 to
    // 111 of the window.
    EXPECT_EQ(progress_lines(filling), 7);  // days 98 to 104
    const std::string file = read_file("1985PART.EPH");
    for (int day = 1; day <= 365; ++day) {
        // Days 112 to 120 lie outside this run's window, so the block can have them only from the
        // map in the file.
        const bool present = day >= 98 && day <= 120;
        EXPECT_EQ(day_present(block, day), present) << day;
        const std::size_t at = static_cast<std::size_t>(ephemeris_record_of_day(day) - 1) * 24;
        // Days 98 to 104 come from this fill and 105 to 120 from the other run; both must match
        // the year computed alone.
        if (present) {
            EXPECT_EQ(file.substr(at, 24), complete.substr(at, 24)) << day;
        }
    }
    // Writing back a map made from the old copy would lose the other run's bits, though its
    // records were still in the file.
    for (int i = 1; i <= 48; ++i) EXPECT_EQ(static_cast<uint8_t>(file[static_cast<std::size_t>(i - 1)]), block.ephemeris_day_map[i]);
}
