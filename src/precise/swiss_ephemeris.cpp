#include "precise/swiss_ephemeris.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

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

// The library's message on one line.
std::string one_line(const char* message) {
    std::string text;
    for (const char* c = message; *c; ++c) {
        const char shown = *c == '\n' || *c == '\r' || *c == '\t' ? ' ' : *c;
        if (shown == ' ' && (text.empty() || text.back() == ' ')) continue;
        text += shown;
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == ';')) text.pop_back();
    return text;
}

// The coordinates of the planet at jd into x; the message when the files cannot serve it. The
// message is made only then, so a served call allocates nothing.
Outcome<Done> calc(int planet, double jd, int32 flags, double* x) {
    use_ephemeris_files();
    char message[AS_MAXCH] = "";
    int32 got = swe_calc(jd, planet, flags, x, message);
    // A missing file makes the library fall back on its own theory without failing: the flags it
    // gives back then say SEFLG_MOSEPH instead of SEFLG_SWIEPH, or, when only the Moon's file is
    // missing, only its message says so. The mean node is computed, not read from a file.
    bool served = got >= 0 && (planet == SE_MEAN_NODE || ((got & SEFLG_SWIEPH) != 0 && message[0] == '\0'));
    if (!served && jd < last_instant_of_own_theory) {
        char fallback_message[AS_MAXCH] = "";
        got = swe_calc(jd, planet, (flags & ~SEFLG_SWIEPH) | SEFLG_MOSEPH, x, fallback_message);
        served = got >= 0 && (got & SEFLG_MOSEPH) != 0;
    }
    if (!served) {
        return failure("The Swiss Ephemeris files in " + ephemeris_folder() + " cannot serve this date" +
                       (message[0] ? ": " + one_line(message) + "." : std::string(".")));
    }
    return done();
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

std::string ephemeris_folder() {
    // The library's own rule: a set, not too long SE_EPHE_PATH is read instead of the path given.
    const char* from_environment = std::getenv("SE_EPHE_PATH");
    if (from_environment && *from_environment && std::strlen(from_environment) <= AS_MAXCH - 1 - 13)
        return from_environment;
    return ephemeris_directory;
}

Outcome<BodyPlace> body_place(int body, double julian_day_tt) {
    const int planet = planet_of(body);
    if (planet < 0) return failure("No body " + std::to_string(body) + " in the precise ephemeris.");
    double x[6] = {};
    if (Outcome<Done> served = calc(planet, julian_day_tt, place_flags, x); !served) return failure(std::move(served.message));
    return BodyPlace{x[0], x[1], x[3]};
}

std::optional<double> body_longitude(int body, double julian_day_tt) {
    const int planet = planet_of(body);
    if (planet < 0) return std::nullopt;
    double x[6] = {};
    if (!calc(planet, julian_day_tt, SEFLG_SWIEPH, x)) return std::nullopt;
    return x[0];
}

Outcome<HeliocentricPlace> heliocentric_place(int body, double julian_day_tt) {
    const int planet = body == 1 ? SE_EARTH : planet_of(body);
    if (planet < 0 || body == 2 || body == 11)
        return failure("No heliocentric place of body " + std::to_string(body) + ".");
    double x[6] = {};
    if (Outcome<Done> served = calc(planet, julian_day_tt, SEFLG_SWIEPH | SEFLG_HELCTR, x); !served)
        return failure(std::move(served.message));
    return HeliocentricPlace{x[0], x[1]};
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
