// The Moon's latitude and distance from the largest periodic terms of the lunar theory, in double
// precision (they feed no printed longitude).
#include "astronomy/moon_latitude.h"

#include <cmath>
#include <cstdlib>

#include "common/angles.h"

namespace {

// coefficient x sin (latitude, 1e-6 degree) or cos (distance, 1e-3 km) of
// nd D + nm M + nmp M' + nf F: D the mean elongation, M the Sun's and M' the Moon's mean anomaly,
// F the argument of latitude.
struct LunarTerm {
    int nd, nm, nmp, nf;
    double coefficient;
};

// Source: J. Meeus, Astronomical Algorithms (2nd ed., 1998), tables 47.A and 47.B, from the
// ELP-2000/82 theory: the terms of latitude above 0.0008 degree and of distance above 1 km.
const LunarTerm latitude_terms[] = {
    {0, 0, 0, 1, 5128122}, {0, 0, 1, 1, 280602},  {0, 0, 1, -1, 277693}, {2, 0, 0, -1, 173237},
    {2, 0, -1, 1, 55413},  {2, 0, -1, -1, 46271}, {2, 0, 0, 1, 32573},   {0, 0, 2, 1, 17198},
    {2, 0, 1, -1, 9266},   {0, 0, 2, -1, 8822},   {2, -1, 0, -1, 8216},  {2, 0, -2, -1, 4324},
    {2, 0, 1, 1, 4200},    {2, 1, 0, -1, -3359},  {2, -1, -1, 1, 2463},  {2, -1, 0, 1, 2211},
    {2, -1, -1, -1, 2065}, {0, 1, -1, -1, -1870}, {4, 0, -1, -1, 1828},  {0, 1, 0, 1, -1794},
    {0, 0, 0, 3, -1749},   {0, 1, -1, 1, -1565},  {1, 0, 0, 1, -1491},   {0, 1, 1, 1, -1475},
    {0, 1, 1, -1, -1410},  {0, 1, 0, -1, -1344},  {1, 0, 0, -1, -1335},  {0, 0, 3, 1, 1107},
    {4, 0, 0, -1, 1021},   {4, 0, -1, 1, 833},
};

const LunarTerm distance_terms[] = {
    {0, 0, 1, 0, -20905355}, {2, 0, -1, 0, -3699111}, {2, 0, 0, 0, -2955968}, {0, 0, 2, 0, -569925},
    {0, 1, 0, 0, 48888},     {0, 0, 0, 2, -3149},     {2, 0, -2, 0, 246158},  {2, -1, -1, 0, -152138},
    {2, 0, 1, 0, -170733},   {2, -1, 0, 0, -204586},  {0, 1, -1, 0, -129620}, {1, 0, 0, 0, 108743},
    {0, 1, 1, 0, 104755},    {2, 0, 0, -2, 10321},    {0, 0, 1, -2, 79661},   {4, 0, -1, 0, -34782},
    {0, 0, 3, 0, -23210},    {4, 0, -2, 0, -21636},   {2, 1, -1, 0, 24208},   {2, 1, 0, 0, 30824},
    {1, 0, -1, 0, -8379},    {1, 1, 0, 0, -16675},    {2, -1, 1, 0, -12831},  {2, 0, 2, 0, -10445},
    {4, 0, 0, 0, -11650},    {2, 0, -3, 0, 14403},    {0, 1, -2, 0, -7003},   {2, -1, -2, 0, 10056},
    {1, 0, 1, 0, 6322},      {2, -2, 0, 0, -9884},    {0, 1, 2, 0, 5751},     {2, -2, -1, 0, -4950},
    {2, 0, 1, -2, 4130},     {4, -1, -1, 0, -3958},   {3, 0, -1, 0, 3258},    {2, 1, 1, 0, 2616},
    {4, -1, -2, 0, -1897},   {0, 2, -1, 0, -2117},    {2, 2, -1, 0, 2354},
};

constexpr double mean_distance_km = 385000.56;

double radians(double degrees) { return degrees * rad_per_deg_d; }

}  // namespace

MoonLatitudeDistance moon_latitude_and_distance(const Instant& instant, const BodyPositions& positions) {
    const LunarArguments& a = positions.lunar;
    const double d = a.elongation;
    const double m = positions.mean_anomalies[1];
    const double mp = a.moon_anomaly;
    const double f = a.latitude_argument;
    // Centuries from 2000 January 1.5, the epoch of the theory's own small corrections.
    const double t = (instant.julian_day - 2451545.0) / days_per_century;
    // The decreasing eccentricity of the Earth's orbit scales the terms in M.
    const double e = 1.0 - 0.002516 * t - 0.0000074 * t * t;
    auto scale = [&](int nm) { return std::abs(nm) == 2 ? e * e : std::abs(nm) == 1 ? e : 1.0; };

    double latitude = 0;
    for (const LunarTerm& term : latitude_terms)
        latitude += term.coefficient * scale(term.nm) *
                    std::sin(radians(term.nd * d + term.nm * m + term.nmp * mp + term.nf * f));
    const double a1 = 119.75 + 131.849 * t;
    const double a3 = 313.45 + 481266.484 * t;
    const double lp = a.moon_mean_longitude;
    latitude += -2235.0 * std::sin(radians(lp)) + 382.0 * std::sin(radians(a3)) +
                175.0 * std::sin(radians(a1 - f)) + 175.0 * std::sin(radians(a1 + f)) +
                127.0 * std::sin(radians(lp - mp)) - 115.0 * std::sin(radians(lp + mp));

    double distance = 0;
    for (const LunarTerm& term : distance_terms)
        distance += term.coefficient * scale(term.nm) *
                    std::cos(radians(term.nd * d + term.nm * m + term.nmp * mp + term.nf * f));
    return {latitude * 1e-6, mean_distance_km + distance * 1e-3};
}
