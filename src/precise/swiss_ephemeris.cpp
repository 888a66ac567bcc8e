#include "precise/swiss_ephemeris.h"

#include <cmath>

#include <swephexp.h>

namespace precise {

namespace {

constexpr int32 place_flags = SEFLG_SWIEPH | SEFLG_SPEED;

// Report body number to the library's planet number; the node is its mean node.
int planet_of(int body) {
    if (body >= 1 && body <= 10) return body - 1;  // SE_SUN .. SE_PLUTO
    if (body == 11) return SE_MEAN_NODE;
    return -1;
}

bool calc(int planet, double jd, int32 flags, double* x, std::string* failure) {
    use_ephemeris_files();
    char message[AS_MAXCH] = "";
    const int32 got = swe_calc(jd, planet, flags, x, message);
    // The mean node is computed, not read from a file, so only the planets are checked for the
    // files' flag.
    const bool from_files = planet == SE_MEAN_NODE || (got & SEFLG_SWIEPH) != 0;
    if (got < 0 || !from_files) {
        if (failure) {
            *failure = std::string("The Swiss Ephemeris files in ") + ephemeris_directory +
                       " cannot serve this date" + (message[0] ? std::string(": ") + message : ".");
        }
        return false;
    }
    return true;
}

}  // namespace

// The library holds the path and its open files for the whole process; setting the path again
// would close and reopen them, so it is set once, on first use.
void use_ephemeris_files() {
    static const bool set = [] {
        swe_set_ephe_path(const_cast<char*>(ephemeris_directory));
        return true;
    }();
    (void)set;
}

bool body_place(int body, double julian_day_tt, BodyPlace& place, std::string& failure) {
    const int planet = planet_of(body);
    if (planet < 0) {
        failure = "No body " + std::to_string(body) + " in the precise ephemeris.";
        return false;
    }
    double x[6] = {};
    if (!calc(planet, julian_day_tt, place_flags, x, &failure)) return false;
    place.longitude = x[0];
    place.latitude = x[1];
    place.speed = x[3];
    return true;
}

bool body_longitude(int body, double julian_day_tt, double& longitude, double& speed) {
    const int planet = planet_of(body);
    if (planet < 0) return false;
    double x[6] = {};
    if (!calc(planet, julian_day_tt, place_flags, x, nullptr)) return false;
    longitude = x[0];
    speed = x[3];
    return true;
}

bool body_longitude(int body, double julian_day_tt, double& longitude) {
    const int planet = planet_of(body);
    if (planet < 0) return false;
    double x[6] = {};
    if (!calc(planet, julian_day_tt, SEFLG_SWIEPH, x, nullptr)) return false;
    longitude = x[0];
    return true;
}

bool heliocentric_place(int body, double julian_day_tt, double& longitude, double& latitude,
                        std::string& failure) {
    const int planet = body == 1 ? SE_EARTH : planet_of(body);
    if (planet < 0 || body == 2 || body == 11) {
        failure = "No heliocentric place of body " + std::to_string(body) + ".";
        return false;
    }
    double x[6] = {};
    if (!calc(planet, julian_day_tt, SEFLG_SWIEPH | SEFLG_HELCTR, x, &failure)) return false;
    longitude = x[0];
    latitude = x[1];
    return true;
}

NutationObliquity nutation_and_obliquity(double julian_day_tt) {
    use_ephemeris_files();
    double x[6] = {};
    char message[AS_MAXCH] = "";
    swe_calc(julian_day_tt, SE_ECL_NUT, 0, x, message);
    return {x[0], x[2]};
}

double greenwich_sidereal_time(double julian_day_ut) {
    use_ephemeris_files();
    return swe_sidtime(julian_day_ut);
}

}  // namespace precise
