#pragma once
// The records of one instant's computation of positions: the instant, the position list, the
// heliocentric places and the mean arguments that the series fill in turn.
#include "common/calendar.h"  // Obliquity
#include "common/table.h"

// The instant as the calendar routines give it: JD and d0 (days from 1900 January 0, 12h) and the
// time argument T, T^2 (Julian centuries from the same epoch), all double.
struct Instant {
    double julian_day = 0;
    double days_since_1900 = 0;
    double t = 0;
    double t_squared = 0;
};

// Slots 1..16: 1 Sun, 2 Moon, 3 Mercury .. 10 Pluto, 11 mean North Node, 12 Ascendant,
// 13 Midheaven, 14 Vertex, 15 East Point, 16 Pars Fortuna; single, degrees in [0, 360).
using PositionList = Table<float, 16>;

enum PositionSlot : int {
    slot_sun = 1, slot_moon = 2, slot_mercury = 3, slot_mars = 5, slot_jupiter = 6,
    slot_pluto = 10, slot_node = 11, slot_ascendant = 12, slot_midheaven = 13, slot_vertex = 14,
    slot_east_point = 15, slot_pars_fortuna = 16
};

// Heliocentric indices 1 Earth, 2 Mercury, 3 Venus, 4 Mars, 5 Jupiter .. 9 Pluto.
struct HeliocentricPosition {
    float longitude = 0;  // degrees
    float latitude = 0;   // degrees
    float radius = 0;     // AU
    float x = 0, y = 0, z = 0;  // AU, x toward the equinox in the ecliptic plane
};
using HeliocentricTable = Table<HeliocentricPosition, 9>;

// Mean anomalies in degrees, reduced to 0..360: 1 the Sun (the Earth), 2 Mercury, 3 Venus, 4 Mars.
using MeanAnomalies = Table<double, 4>;

// Mean lunar and solar arguments, double degrees in 0..360.
struct LunarArguments {
    double sun_mean_longitude = 0;   // L sun
    double moon_mean_longitude = 0;  // L'
    double node = 0;                 // Omega, mean longitude of the ascending node
    double elongation = 0;           // D
    double moon_anomaly = 0;         // M'
    double latitude_argument = 0;    // F
    float sin_node = 0;              // sine of the single-precision node, for nutation and Moon
};

struct BodyPositions {
    PositionList positions;     // slots 1..11 filled here
    double apparent_sun = 0;    // degrees, with aberration and nutation
    double moon = 0;            // degrees, with nutation
    HeliocentricTable heliocentric;
    MeanAnomalies mean_anomalies;
    LunarArguments lunar;
    float nutation_longitude = 0;  // delta psi, degrees
    Obliquity obliquity;
    double kepler_sun_longitude = 0;  // degrees, double result of the Sun's Kepler solution
};

struct OrbitalElements {
    double mean_longitude = 0;  // degrees
    double mean_anomaly = 0;    // degrees
    float inclination = 0;      // degrees
    float node = 0;             // degrees
    float eccentricity = 0;
    float semi_major_axis = 0;  // AU
};
