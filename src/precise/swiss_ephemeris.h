#pragma once
// Positions from the Swiss Ephemeris (its compressed JPL files of Debian's swe-basic-data):
// apparent geocentric places, ecliptic of date and true equinox of date, with light time,
// aberration and nutation; the Moon's node is the mean node, referred to the true equinox.
// Times are Julian days of Terrestrial (ephemeris) Time unless a name says UT.
#include <string>

namespace precise {

// Where Debian installs the ephemeris files.
inline constexpr const char* ephemeris_directory = "/usr/share/libswe/ephe";

// Points the library at the ephemeris files, once in a process; every routine here calls it first.
void use_ephemeris_files();

// What the suite uses of a body: no stage uses a declination, so none is computed.
struct BodyPlace {
    double longitude = 0;  // degrees, 0 <= l < 360
    double latitude = 0;   // degrees
    double speed = 0;      // degrees of longitude per day
};

// Body numbers of the report: 1 Sun, 2 Moon, 3 Mercury .. 10 Pluto, 11 mean North Node.
// False, with a reason, when the body is unknown or the files cannot serve the date (the library
// would otherwise fall back silently on a lower-precision theory).
bool body_place(int body, double julian_day_tt, BodyPlace& place, std::string& failure);
// Longitude and speed only.
bool body_longitude(int body, double julian_day_tt, double& longitude, double& speed);
// Longitude only, the cheapest call, for the root finder; false when it cannot be served.
bool body_longitude(int body, double julian_day_tt, double& longitude);

// Heliocentric ecliptic longitude and latitude of date (degrees), for the chart's heliocentric
// table: Earth and Mercury .. Pluto (report body numbers 3 .. 10; body 1 stands for the Earth).
bool heliocentric_place(int body, double julian_day_tt, double& longitude, double& latitude,
                        std::string& failure);

struct NutationObliquity {
    double true_obliquity = 0;        // degrees
    double nutation_longitude = 0;    // degrees, delta psi
};
NutationObliquity nutation_and_obliquity(double julian_day_tt);
// Apparent sidereal time at Greenwich, hours.
double greenwich_sidereal_time(double julian_day_ut);

}  // namespace precise
