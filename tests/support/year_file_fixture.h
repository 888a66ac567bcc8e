#pragma once
// Classic year files for tests that need one of the right length but care for its day map only.
#include <string>

// The 48 bytes of a day map that shows no day, and one that shows every day of the year (bytes
// 1 to 46 all set, as a completed year leaves them).
std::string empty_day_map();
std::string full_day_map();

// A year file of a year of `days` days (365 or 366) with the given 48-byte day map: every day
// record, the six outside the year included, holds the same positions its writer can leave
// (every body a few degrees along), so the file is sound whatever days its map claims.
std::string year_file_of(int days, const std::string& map);
