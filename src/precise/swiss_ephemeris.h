#pragma once
// Positions from the Swiss Ephemeris (its compressed JPL files of Debian's swe-basic-data):
// apparent geocentric places, ecliptic of date and true equinox of date, with light time,
// aberration and nutation; the Moon's node is the mean node, referred to the true equinox.
// Times are Julian days of Terrestrial (ephemeris) Time unless a name says UT.
#include <optional>
#include <string>

#include "common/outcome.h"

namespace precise {

// Where Debian installs the ephemeris files.
inline constexpr const char* ephemeris_directory = "/usr/share/libswe/ephe";
// The folder the library actually reads: its environment variable SE_EPHE_PATH, when set, wins
// over the one above. Messages name this one.
std::string ephemeris_folder();
// The shipped files begin at 1800 January 1, 0h TT (JD 2378496.5). An instant before the end of
// that first day which the files in the folder cannot serve (one before it, or one whose light
// time reaches back before it: Pluto's is some five hours) is taken from the library's own
// theory (Moshier's), for the last days of 1799 that a year file of 1800 and a birth early on
// 1800 January 1 need. Every later instant must come from the files.
inline constexpr double first_file_instant = 2378496.5;
inline constexpr double last_instant_of_own_theory = first_file_instant + 1.0;

// Points the library at the ephemeris files, once in a process; every routine here calls it first.
void use_ephemeris_files();

// What the suite uses of a body: no stage uses a declination, so none is computed.
struct BodyPlace {
    double longitude = 0;  // degrees, 0 <= l < 360
    double latitude = 0;   // degrees
    double speed = 0;      // degrees of longitude per day
};

// Body numbers of the report: 1 Sun, 2 Moon, 3 Mercury .. 10 Pluto, 11 mean North Node.
// The reason, when the body is unknown or the files cannot serve the date (the library would
// otherwise fall back silently on a lower-precision theory, also for the Sun and the planets when
// only the Moon's file is missing).
Outcome<BodyPlace> body_place(int body, double julian_day_tt);
// Longitude only (degrees), the cheapest call, for the root finders; nothing when the instant
// cannot be served.
std::optional<double> body_longitude(int body, double julian_day_tt);

// Heliocentric ecliptic longitude and latitude of date (degrees), for the chart's heliocentric
// table: Earth and Mercury .. Pluto (report body numbers 3 .. 10; body 1 stands for the Earth).
struct HeliocentricPlace {
    double longitude = 0;  // degrees
    double latitude = 0;   // degrees
};
Outcome<HeliocentricPlace> heliocentric_place(int body, double julian_day_tt);

struct NutationObliquity {
    double true_obliquity = 0;        // degrees
    double nutation_longitude = 0;    // degrees, delta psi
};
NutationObliquity nutation_and_obliquity(double julian_day_tt);
// Apparent sidereal time at Greenwich, hours.
double greenwich_sidereal_time(double julian_day_ut);

}  // namespace precise
