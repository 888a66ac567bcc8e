#pragma once
// Finding the yearly ephemeris file of a year and loading its day map. A year's file is named by
// its year digits and "ALL.EPH" when every day is present, "PART.EPH" while days are missing.
#include <string>

#include "formats/ephemeris_mode.h"
#include "common/state_block.h"

// Classic year files hold records of 24 bytes: records 1 and 2 the day map, day n (-2 .. N + 3)
// in record n + 5; a day record holds, big-endian, the apparent Sun and the Moon in whole arc
// seconds (3 bytes at offsets 0 and 3) and slots 3..11 in whole arc minutes (2 bytes at 2 x slot).
inline constexpr int classic_year_record_length = 24;

struct YearFileLookup {
    std::string name;  // year text + "ALL.EPH" when that is present, else + "PART.EPH"
    bool present = false;
    std::string notice;  // for the console: a damaged file found and set aside
};

// A partial file whose day map already shows every day (a run stopped after the last fill wrote
// the map and before the file was renamed) is given the complete name here, so it is never left
// partial. A damaged file (year_file_fault) is renamed to its damaged name and counts as absent,
// so the year is computed again.
YearFileLookup find_year_file(const std::string& year_text,
                              EphemerisMode mode = EphemerisMode::classic);

// What is wrong with a year file of a year with the leap-year addend leap_year: a length other
// than its N + 8 records, or a day record written (days -2 to 0 and N + 1 to N + 3 always, the
// others when the day map holds them) with a value its writer cannot produce. Empty when the file
// is sound or cannot be read.
std::string year_file_fault(const std::string& name, int16_t leap_year);

// Records 1 and 2 (24 bytes each) of the year file, unchanged, as the day map; bytes past the
// end of a short file read as zero (days absent). False when the file cannot be opened.
bool load_day_map(const std::string& year_file_name, DayMap& map);

// True when bytes 1 to 46 of the map are all 255: day N of the year fills the rest of its byte.
bool day_map_complete(const DayMap& map);
