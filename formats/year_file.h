#pragma once
// Finding the yearly ephemeris file of a year and loading its day map. A year's file is named by
// its year digits and "ALL.EPH" when every day is present, "PART.EPH" while days are missing.
#include <string>

#include "formats/ephemeris_mode.h"
#include "common/state_block.h"

struct YearFileLookup {
    std::string name;  // year text + "ALL.EPH" when that is present, else + "PART.EPH"
    bool present = false;
};

// A partial file whose day map already shows every day (a run stopped after the last fill wrote
// the map and before the file was renamed) is given the complete name here, so it is never left
// partial.
YearFileLookup find_year_file(const std::string& year_text,
                              EphemerisMode mode = EphemerisMode::classic);

// Records 1 and 2 (24 bytes each) of the year file, unchanged, as the day map; bytes past the
// end of a short file read as zero (days absent). False when the file cannot be opened.
bool load_day_map(const std::string& year_file_name, DayMap& map);

// True when bytes 1 to 46 of the map are all 255: day N of the year fills the rest of its byte.
bool day_map_complete(const DayMap& map);
