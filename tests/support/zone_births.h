#pragma once
// The table of births with known offsets (tests/data/zone_births.tsv), which a second reader of
// the tz database checks as well (tests/zones/check_births.py).
#include <string>
#include <vector>

struct ZoneBirth {
    std::string zone;
    int month = 0, day = 0, year = 0;
    std::string clock;    // "4:24:00" as typed
    std::string am_pm;    // "AM" or "PM"
    int seconds_of_day = 0;  // on the 24-hour clock
    std::string kind;     // "unique", "skipped" or "repeated"
    int offset = 0;       // seconds east: the moment, or the first of two
    std::string abbreviation;
    int second_offset = 0;  // skipped: after the change; repeated: the second moment
    std::string second_abbreviation;
};

std::vector<ZoneBirth> zone_births();
