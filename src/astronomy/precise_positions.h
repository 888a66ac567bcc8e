#pragma once
// Precise mode of the astronomy engine: the day records of the precise year files and the
// positions of a natal chart, from the Swiss Ephemeris.
#include <string>

#include "astronomy/positions.h"
#include "common/outcome.h"
#include "formats/precise_year_record.h"

// Longitudes and speeds of bodies 1 to 11 at an instant of Terrestrial Time, or the ephemeris's
// reason why it cannot serve the instant.
Outcome<PreciseDay> precise_day_positions(double julian_day_tt);

// What a natal chart takes from the precise ephemeris in place of the series: slots 1 to 11
// (single), the double Sun and Moon, the heliocentric longitudes and latitudes of indices 1 to 9,
// delta psi and the true obliquity, and the daily motions of points 1 to 11 (degrees a day);
// and the places, delta psi and the obliquity as the ephemeris gives them, in double.
struct PreciseNatalPositions {
    BodyPositions positions;
    Table<float, 11> daily_motions;
    Table<double, 11> longitudes;  // degrees, bodies 1 to 11
    double nutation_longitude = 0;  // degrees
    double true_obliquity = 0;      // degrees
};
Outcome<PreciseNatalPositions> precise_natal_positions(double julian_day_tt);

// Apparent sidereal time at the birth instant: the ST0 field keeps the suite's relation
// LST = clock hour + zone correction + longitude / 15 + ST0 + 12 (mod 24).
SiderealTime precise_sidereal_time(double julian_day_tt, int16_t delta_t_seconds, float clock_hour,
                                   float zone_correction, float longitude_east);
// The apparent local sidereal time in hours, 0 to 24, in double.
double precise_local_sidereal_time(double julian_day_tt, int16_t delta_t_seconds, float longitude_east);
