#pragma once
// Finding the ephemeris file of the starting year and loading its day map.
#include <string>

#include "common/state_block.h"

struct YearFileLookup {
    std::string name;  // year text + "ALL.EPH" when that is present, else + "PART.EPH"
    bool present = false;
};

YearFileLookup find_year_file(const std::string& year_text);

// Records 1 and 2 (24 bytes each) of the year file, unchanged, as the day map; bytes past the
// end of a short file read as zero (days absent). False when the file cannot be opened.
bool load_day_map(const std::string& year_file_name, DayMap& map);
