#include "precise/eclipses.h"

#include <swephexp.h>

#include "precise/swiss_ephemeris.h"

namespace precise {

namespace {

constexpr int32 eclipse_flags = SEFLG_SWIEPH;

// Delta T changes by milliseconds a year, so the value at the TT instant serves for its UT too.
double universal_of(double julian_day_tt) { return julian_day_tt - swe_deltat(julian_day_tt); }
double terrestrial_of(double julian_day_ut) { return julian_day_ut + swe_deltat(julian_day_ut); }

Failure eclipse_failure(const char* message) {
    return failure(std::string("The Swiss Ephemeris files in ") + ephemeris_directory +
           " cannot serve the eclipses of these dates" + (message[0] ? std::string(": ") + message : "."));
}

}  // namespace

Outcome<EclipseCircumstances> next_solar_eclipse(double after_tt) {
    EclipseCircumstances eclipse;
    use_ephemeris_files();
    double times[10] = {};
    char message[AS_MAXCH] = "";
    const int32 found = swe_sol_eclipse_when_glob(universal_of(after_tt), eclipse_flags, 0, times, 0, message);
    if (found <= 0) {
        return eclipse_failure(message);
    }
    eclipse.greatest_tt = terrestrial_of(times[0]);
    // A hybrid eclipse carries the total flag as well, so it is tested first.
    if ((found & SE_ECL_ANNULAR_TOTAL) != 0) eclipse.type = EclipseType::hybrid;
    else if ((found & SE_ECL_TOTAL) != 0) eclipse.type = EclipseType::total;
    else if ((found & SE_ECL_ANNULAR) != 0) eclipse.type = EclipseType::annular;
    else eclipse.type = EclipseType::partial;
    double place[10] = {};
    double attributes[20] = {};
    if (swe_sol_eclipse_where(times[0], eclipse_flags, place, attributes, message) < 0) {
        return eclipse_failure(message);
    }
    // Attribute 8 is the magnitude as eclipse canons give it: the covered fraction of the Sun's
    // diameter, or for a central eclipse the ratio of the diameters.
    eclipse.magnitude = attributes[8];
    return eclipse;
}

Outcome<EclipseCircumstances> next_lunar_eclipse(double after_tt) {
    EclipseCircumstances eclipse;
    use_ephemeris_files();
    double times[10] = {};
    char message[AS_MAXCH] = "";
    const int32 found = swe_lun_eclipse_when(universal_of(after_tt), eclipse_flags, 0, times, 0, message);
    if (found <= 0) {
        return eclipse_failure(message);
    }
    eclipse.greatest_tt = terrestrial_of(times[0]);
    if ((found & SE_ECL_TOTAL) != 0) eclipse.type = EclipseType::total;
    else if ((found & SE_ECL_PARTIAL) != 0) eclipse.type = EclipseType::partial;
    else eclipse.type = EclipseType::penumbral;
    double place[3] = {0, 0, 0};
    double attributes[20] = {};
    if (swe_lun_eclipse_how(times[0], eclipse_flags, place, attributes, message) < 0) {
        return eclipse_failure(message);
    }
    eclipse.magnitude = attributes[0];
    return eclipse;
}

}  // namespace precise
