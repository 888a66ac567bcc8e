#pragma once
// Computing the yearly ephemeris files: a year initialised, then filled fourteen days at a time
// around the day the report has reached. Their layout and day records are formats/year_file.
#include <chrono>
#include <cstdint>
#include <string>

#include "astronomy/planet_tables.h"
#include "common/console.h"
#include "common/files.h"
#include "common/outcome.h"
#include "common/state_block.h"
#include "formats/year_file.h"

inline constexpr int ephemeris_record_length = classic_year_record_length;
inline constexpr int ephemeris_window_days = 14;  // a fill computes days c - 2 .. c + 11

struct BodyPositions;

std::string year_digits(int16_t year);
// The date of a day of the year being worked as the console's day counter shows it: " 1/ 5/1985";
// the days before January 1 and after December 31 as the dates of those years.
std::string day_counter_text(const StageStateBlock& block, int day);
std::string partial_ephemeris_name(int16_t year);   // "1985PART.EPH"
std::string complete_ephemeris_name(int16_t year);  // "1985ALL.EPH"

// The day record of the positions: the apparent Sun, the Moon and slots 3 .. 11.
DayRecord day_record_of(const BodyPositions& positions);

// What one start of the stage shares while it writes ephemeris days. Each step below gives the
// message of what could not be done; the stage ends with it.
struct EphemerisWork {
    PlanetTableReader reader;
    // How long to wait for another run that holds the lock of a year file or of a year of the
    // ephemeris cache.
    std::chrono::milliseconds lock_wait = year_file_lock_wait;
};

// The whole year file in memory while a start of the stage works on it. A new year is written
// under a temporary name and renamed; a fill writes the day records back in place and the day map
// after them, so a set bit never stands for a record that is not on disk.
struct EphemerisImage {
    std::string bytes;
};

bool day_present(const StageStateBlock& block, int day);
// Computes day n of the block's year, writes its record into the file image, shows the progress line and
// sets the day's bit in the block's map when 1 <= n <= N.
Outcome<Done> ephemeris_day(StageStateBlock& block, Console& console, EphemerisImage& file, int day,
                            EphemerisWork& work);
// Writes days -2..0 and N+1..N+3 and an empty day map, under a temporary name renamed to the
// partial name when complete; the block's file name becomes the partial name, its map is cleared.
// When the block names a year file of the ephemeris cache, the whole year is computed instead,
// under the year's lock, and published under that complete name, unless another run published
// it meanwhile; the block's map is then full and the report never pauses in that year.
Outcome<Done> initialise_ephemeris_year(StageStateBlock& block, Console& console, EphemerisWork& work);
// Computes the missing days of the window around the current day, writes them and the map
// back, gives a completed year its complete name and adjusts the first day; all of it under
// the lock of the file, reading the map afresh once the lock is held.
Outcome<Done> fill_ephemeris_window(StageStateBlock& block, Console& console, EphemerisWork& work);
// The whole year file of the year under its complete name in the current directory, made as a
// report that runs through the year makes it: initialised, then filled fourteen days at a time.
Outcome<Done> complete_ephemeris_year(int16_t year, Console& console, EphemerisWork& work);
