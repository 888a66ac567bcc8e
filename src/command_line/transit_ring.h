#pragma once
// The transiting bodies of one instant for the outer ring of a bi-wheel, computed in the working
// directory's ephemeris mode (the planet tables of the directory, or the precise ephemeris).
#include <optional>
#include <string>

#include "common/outcome.h"
#include "command_line/picture_module.h"

namespace command_line {

struct UtcMinute {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};
// 'YYYY-MM-DDTHH:MM' (a blank may stand for the T); nothing when it is no such instant of the
// years 1801 to 2100.
std::optional<UtcMinute> parse_utc_minute(const std::string& text);

// Tropical longitudes, or sidereal ones for a sidereal chart; retrograde by the motion over the
// following day.
Outcome<TransitRing> transit_ring(const UtcMinute& instant, bool sidereal);

}  // namespace command_line
