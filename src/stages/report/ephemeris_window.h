#pragma once
// Daily positions for the report: the year file of the current year, its day map, and the six-day
// window of positions around the day being searched (slot k holds day current day - 2 + k).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/console.h"
#include "common/outcome.h"
#include "common/state_block.h"
#include "common/table.h"

namespace report {

struct PreciseContext;

using BodyLongitudes = Table<float, 11>;  // degrees, bodies 1 to 11

struct DayWindow {
    std::array<BodyLongitudes, 6> slot{};  // slots 0 to 5
    // The year file as the last fill read it whole (at most 9 KB); later days of the pass are
    // read from it. Only the computation stage changes the file, and never while a pass runs.
    std::string year_file;
    // The day before slot 0 (current day - 3), read by a fill when the year file holds it and
    // kept from slot 0 by an advance: a report in a zone of the tz database prints a day one day
    // late, and a zone east of Greenwich then reaches back to it.
    BodyLongitudes before{};
    bool has_before = false;
    // Precise mode: the places between the days' samples, in double (stages/report/precise_timing.h).
    PreciseContext* precise = nullptr;
};

// What a window step asks of the stage.
enum class WindowOutcome { ready, pause_for_days, file_unreadable };

// Sets the ephemeris file name to the year's ALL file, else its PART file, in the folder of the
// year before (the ephemeris cache holds ALL files only). False when neither is present: the
// ephemeris request is then set and the initialising line shown.
bool locate_year_file(StageStateBlock& block, Console& console);
// Records 1 and 2 of the year file into the day map; refused when the file cannot be opened
// ("Ephemeris file 1985ALL.EPH cannot be read").
Outcome<Done> load_day_map(StageStateBlock& block);

// The first day among days that is needed and missing from the day map, if any. Only days 1 to
// 365 + leap year are looked up.
std::optional<int> first_missing_day(const StageStateBlock& block, int from_day, int to_day);

// Days current - 2 to current + 3 into slots 0 to 5, after the day check; reads the year file.
WindowOutcome fill_window(DayWindow& window, const StageStateBlock& block);
// Slots 1 to 5 move down, day current + 3 is read into slot 5 (from the year file the window
// holds, read when it holds none); with check_day the day map is consulted for that day first.
WindowOutcome advance_window(DayWindow& window, const StageStateBlock& block, bool check_day);

// Month and day of day n of the current year: January 0 and earlier below 1, month 13 beyond
// December 31.
CalendarDate date_of_day(int day, const StageStateBlock& block);
// The sidereal offset, degrees, at 0h of day n of the current year on the ephemeris time scale
// as the chart's zone hours and delta T place it.
double sidereal_offset_of_day(int day, const StageStateBlock& block);
// Adds to each slot from first_slot to 5 (and, from slot 0, to the day before it) the sidereal
// offset of the day it holds; the sum is formed in double, rounded to single and reduced to
// 0 ... 360.
void sidereal_conversion(DayWindow& window, const StageStateBlock& block, int first_slot);

}  // namespace report
