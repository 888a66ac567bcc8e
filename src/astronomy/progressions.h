#pragma once
// Secondary progressions, solar arc directions and returns of a natal chart. Every place is an
// ecliptic longitude in degrees (double), of the zodiac the chart is cast in; instants are Julian
// days of Terrestrial Time. Places come from the working directory's ephemeris: the suite's own
// series and planet tables in the classic mode, the Swiss Ephemeris in the precise mode.
#include <string>
#include <vector>

#include "astronomy/planet_tables.h"
#include "common/outcome.h"
#include "common/state_block.h"
#include "common/table.h"
#include "formats/ephemeris_mode.h"
#include "formats/technique_request.h"

// A day after birth for each year of life: a year of life is a mean tropical year.
inline constexpr double days_per_progressed_year = 365.24219;
// The Naibod rate: the Sun's mean motion in a day, taken as the Midheaven's arc in a year.
inline constexpr double naibod_degrees_per_year = 0.98564733;

// Where the places of the bodies come from; tables serves the classic mode. Every routine below
// that takes a source gives, when a place cannot be served, the message that says why.
struct PlaceSource {
    EphemerisMode mode = EphemerisMode::classic;
    PlanetTableReader tables;
};

// Tropical longitudes of the Sun to Pluto (bodies 1 to 10) at an instant.
using BodyLongitudes = Table<double, 10>;
Outcome<BodyLongitudes> tropical_longitudes(PlaceSource& source, double julian_day_tt);
// The geocentric speed of a body (degrees a day) at an instant: the ephemeris's own in the precise
// mode, a central difference over a tenth of a day in the classic one.
Outcome<double> tropical_speed(PlaceSource& source, int body, double julian_day_tt);

// The natal chart as the techniques use it.
struct NatalFrame {
    double julian_day = 0;        // of the birth, TT
    Table<double, 13> points;     // Sun .. Midheaven as the chart holds them
    Table<double, 12> cusps;
    double latitude = 0;          // degrees, south as 360 minus the value
    bool sidereal = false;        // the chart's places carry the sidereal offset
    double sidereal_offset = 0;   // at the birth, degrees
};

// The progressed instant of a date: as many days after the birth as years of life have passed.
double progressed_instant(double natal_julian_day, double julian_day_tt);

// Progressed points at an instant of the period: the Sun to Pluto at the progressed instant
// (slots 1 to 10), the Midheaven (13) moved by the solar arc or the Naibod rate, the Ascendant
// (12) of that Midheaven at the birth place; slot 11 is not used.
struct ProgressedPlaces {
    Table<double, 13> longitude;
    double solar_arc = 0;  // the progressed Sun less the natal Sun, degrees
};
Outcome<ProgressedPlaces> progressed_places(PlaceSource& source, const NatalFrame& natal, double julian_day_tt,
                                            bool naibod);

// The Ascendant of a Midheaven (tropical degrees) at a latitude, for an obliquity.
double ascendant_of_midheaven(double midheaven, double latitude, double obliquity);
// The mean obliquity of the ecliptic at an instant, degrees.
double mean_obliquity_at(double julian_day_tt);

// The instants in [from, to) at which the Sun (body 1) or the Moon (body 2) stands on its natal
// longitude, to a hundredth of a second; with precession_corrected on its natal longitude moved
// by the precession since the birth (a sidereal chart always is: its zodiac moves with it).
Outcome<std::vector<double>> return_instants(PlaceSource& source, const NatalFrame& natal, int body,
                                             bool precession_corrected, double from, double to);

// The difference of two longitudes brought into -180 ... 180.
double signed_difference(double a, double b);

// The natal frame of the chart the job interpreter loaded into the block; a precise chart's places
// are read from its file at full precision.
NatalFrame natal_frame_of(const StageStateBlock& block);

// A return of the job's period, with the moment its chart stands for: Universal Time to the whole
// second, and the delta T job entry gives that date.
struct ReturnMoment {
    int body = 1;              // 1 solar, 2 lunar
    double julian_day_tt = 0;  // the instant found
    int16_t year = 0, month = 0, day = 0;  // the Universal Time date
    int seconds_of_day = 0;    // Universal Time, rounded to the second
    int16_t delta_t = 0;       // seconds, of that date
    std::string chart_name;    // without its extension
};
// The solar and lunar returns the request asks for, from 0h Universal Time of the job's first day
// to the end of its last day, in time order.
Outcome<std::vector<ReturnMoment>> returns_of_job(PlaceSource& source, const StageStateBlock& block,
                                                  const TechniqueRequest& request);

// The Gregorian calendar date of a Julian day, and the fraction of the day from 0h.
struct CivilMoment {
    int year = 0, month = 0, day = 0;
    double day_fraction = 0;
};
CivilMoment civil_moment(double julian_day);
