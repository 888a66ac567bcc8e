#pragma once
// The places the sky events are found on: in precise mode the Swiss Ephemeris, in classic mode
// the suite's own series and planet tables computed at the instant itself (not the year file's
// rounded daily places, whose arc minutes would blur a station by days). Longitudes are in the
// chart's zodiac: sidereal ones carry the sidereal offset of their instant. Instants are Julian
// days on the ephemeris time scale.
#include <optional>
#include <string>

#include "astronomy/planet_tables.h"
#include "common/outcome.h"
#include "common/table.h"
#include "precise/eclipses.h"

namespace report {

struct SkyEphemeris {
    bool precise = false;
    bool sidereal = false;
    PlanetTableReader tables;  // classic mode: the planet tables held between instants
};

using SkyLongitudes = Table<double, 11>;  // degrees, bodies 1 to 11, 0 <= l < 360

// Each gives the message of the ephemeris when it cannot serve the instant.
Outcome<SkyLongitudes> sky_longitudes(SkyEphemeris& sky, double julian_day);
Outcome<double> sky_longitude(SkyEphemeris& sky, int body, double julian_day);
// Degrees a day of the tropical longitude (a station is the same instant in either zodiac); in
// classic mode the change of the longitude over the day centred on the instant.
Outcome<double> sky_speed(SkyEphemeris& sky, int body, double julian_day);
Outcome<SkyLongitudes> sky_speeds(SkyEphemeris& sky, double julian_day);

// The solar (at a New Moon) or lunar (at a Full Moon) eclipse whose greatest eclipse lies within a
// day of the syzygy, or none.
Outcome<std::optional<precise::EclipseCircumstances>> eclipse_at_syzygy(SkyEphemeris& sky, double syzygy,
                                                                        bool solar);

}  // namespace report
