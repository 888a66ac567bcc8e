#pragma once
// Finding the yearly ephemeris file of a year and loading its day map. A year's file is named by
// its year digits and "ALL.EPH" when every day is present, "PART.EPH" while days are missing.
#include <chrono>
#include <cstdint>
#include <string>

#include "common/outcome.h"
#include "common/state_block.h"
#include "common/table.h"
#include "formats/ephemeris_mode.h"

// Classic year files hold records of 24 bytes: records 1 and 2 the day map, day n (-2 .. N + 3)
// in record n + 5, N + 8 records in all. A day record holds, big-endian, the apparent Sun and the
// Moon in whole arc seconds (3 bytes at offsets 0 and 3) and slots 3..11 in whole arc minutes
// (2 bytes at offset 2 x slot), at 0h of the day on the ephemeris time scale.
inline constexpr int classic_year_record_length = 24;
// A full circle in the units of a day record, which the record never holds (its writer keeps it
// as 0).
inline constexpr uint32_t arc_seconds_per_circle = 1296000;  // 360 x 3600
inline constexpr uint16_t arc_minutes_per_circle = 21600;    // 360 x 60

int ephemeris_record_of_day(int day);                // n + 5
long complete_ephemeris_records(int16_t leap_year);  // N + 8

// A classic day record as stored.
struct DayRecord {
    uint32_t sun_arc_seconds = 0;    // 0 .. 1295999
    uint32_t moon_arc_seconds = 0;   // 0 .. 1295999
    Table<uint16_t, 11> arc_minutes; // slots 3 .. 11, each 0 .. 21599; slots 1 and 2 unused
    bool operator==(const DayRecord&) const = default;
};

// Rounded half up (the arc seconds from the fraction of the double product); a full circle
// becomes 0.
uint32_t arc_seconds_of(double longitude);  // 0 .. 1295999
uint16_t arc_minutes_of(float longitude);   // 0 .. 21599
// The record of the apparent Sun, the Moon and position slots 3 .. 11 (degrees).
DayRecord day_record_of(double sun, double moon, const Table<float, 16>& positions);

void encode_day_record(const DayRecord& day, uint8_t* record);  // 24 bytes
DayRecord decode_day_record(const uint8_t* record);
// Whether every field is below its full circle, as its writer leaves it.
bool day_record_in_range(const DayRecord& day);
// The longitudes of bodies 1 to 11 in degrees: divided in double, kept in single.
Table<float, 11> day_longitudes(const DayRecord& day);

// The longest a run waits for another that holds the lock of a year file (a fill of fourteen
// days or a whole year of the ephemeris cache takes seconds): a holder that hangs does not stop
// the others for ever.
inline constexpr std::chrono::milliseconds year_file_lock_wait = std::chrono::minutes(5);

// A year file's name in a folder: the plain name for the working directory (folder ""), the path
// in the ephemeris cache otherwise; and the folder of such a name back.
std::string year_file_in(const std::string& folder, const std::string& name);
std::string folder_of_year_file(const std::string& name);

struct YearFileLookup {
    std::string name;  // year text + "ALL.EPH" when that is present, else + "PART.EPH"
    bool present = false;
    std::string notice;  // for the console: a damaged file found and set aside
};

// The year file of a year in the working directory (folder "") or in the ephemeris cache. In
// the working directory, a partial file whose day map already shows every day (a run stopped
// after the last fill wrote the map and before the file was renamed) is given the complete name
// here, so it is never left partial, and a damaged file (check_year_file) is renamed to its
// damaged name and counts as absent, so the year is computed again. The cache holds only
// complete files: the name is always the complete one, present when that file is sound.
YearFileLookup find_year_file(const std::string& year_text, EphemerisMode mode = EphemerisMode::classic,
                              const std::string& folder = {});

// Whether a year file of a year with the leap-year addend leap_year is sound; a failure says what
// is wrong: a length other than its N + 8 records, or a day record written (days -2 to 0 and
// N + 1 to N + 3 always, the others when the day map holds them) with a value its writer cannot
// produce, all zero bytes among them. A file that cannot be read counts as sound.
Outcome<Done> check_year_file(const std::string& name, int16_t leap_year);

// Renames a damaged year file to its damaged name; the console's notice that says so, or empty
// when the rename failed (the file is then left as it is).
std::string set_aside_damaged_year_file(const std::string& name, const std::string& fault);

// Records 1 and 2 (24 bytes each) of the year file, unchanged, as the day map; bytes past the
// end of a short file read as zero (days absent). False when the file cannot be opened.
bool load_day_map(const std::string& year_file_name, DayMap& map);

// True when bytes 1 to 46 of the map are all 255: day N of the year fills the rest of its byte.
bool day_map_complete(const DayMap& map);
