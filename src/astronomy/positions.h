#pragma once
// Positions of the bodies for one instant: the Sun, the Moon, Mercury, Venus and Mars from
// series, Jupiter to Pluto from the planet tables, all turned into geocentric longitudes.
#include "astronomy/body_records.h"
#include "astronomy/planet_tables.h"
#include "common/calendar.h"

Instant instant_of(const JulianInstant& day);

// Slots 1..11, the double Sun and Moon, the heliocentric table, delta psi and the lunar
// arguments; the message when a planet table cannot serve the instant.
Outcome<BodyPositions> compute_positions(const Instant& instant, PlanetTableReader& reader);

// Heliocentric longitude, latitude and radius to rectangular coordinates, and the geocentric
// longitude of a body seen from the Earth.
void to_rectangular(HeliocentricPosition& body);
float geocentric_longitude(const HeliocentricPosition& body, const HeliocentricPosition& earth);
