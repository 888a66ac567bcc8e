// The Sun: mean elements, the Kepler solution, long-period terms, perturbations by Venus, Mars,
// Jupiter, Saturn and the Moon, aberration and nutation. Also the mean lunar arguments and the
// nutation in longitude, which the Sun and the Moon share.
#include <cmath>

#include "astronomy/series.h"
#include "common/angles.h"

namespace {

enum class Perturber { venus, mars, jupiter, saturn };

// c x cos(phi + p g + q X), c and phi in degrees, X the mean anomaly of the perturbing planet.
struct PerturbationTerm {
    Perturber planet;
    float c;
    double phi;
    int p;
    int q;
};

// Source: S. Newcomb, Tables of the Sun, Astronomical Papers of the American Ephemeris VI (1895).
// Two Mars terms whose arguments are not of this form are left out.
const PerturbationTerm perturbation_terms[] = {
    {Perturber::venus, 0.0013439f, 299.1, -1, 1},    {Perturber::venus, 3.22e-05f, 148.9, -1, 2},
    {Perturber::venus, 0.001535f, 148.313, -2, 2},   {Perturber::venus, 0.0006936f, 315.943, -3, 2},
    {Perturber::venus, 0.000185f, 177.71, -3, 3},    {Perturber::venus, 0.0004331f, 345.253, -4, 3},
    {Perturber::venus, 0.0002844f, 318.15, -5, 3},   {Perturber::venus, 5.83e-05f, 206, -4, 4},
    {Perturber::venus, 4e-05f, 195, -5, 4},          {Perturber::venus, 4.22e-05f, 344, -6, 4},
    {Perturber::venus, 3.42e-05f, 195, -7, 5},       {Perturber::venus, 4.28e-05f, 359.6, -8, 5},
    {Perturber::mars, 7.58e-05f, 218, 1, -1},        {Perturber::mars, 0.0005675f, 343.888, 2, -2},
    {Perturber::mars, 0.0004917f, 200.402, 1, -2},   {Perturber::mars, 3.58e-05f, 294.2, 3, -3},
    {Perturber::mars, 0.0001181f, 338.88, 2, -3},    {Perturber::mars, 0.0001389f, 105.18, 3, -4},
    {Perturber::mars, 5.67e-05f, 101, 3, -5},        {Perturber::mars, 4.28e-05f, 227, 4, -6},
    {Perturber::mars, 2.81e-05f, 96, 3, -6},         {Perturber::mars, 2.94e-05f, 223, 4, -7},
    {Perturber::jupiter, 4.53e-05f, 199, 2, -1},     {Perturber::jupiter, 0.0020022f, 179.532, 1, -1},
    {Perturber::jupiter, 0.0007222f, 263.217, 0, -1}, {Perturber::jupiter, 0.0007586f, 87.145, 2, -2},
    {Perturber::jupiter, 0.0004472f, 109.493, 1, -2}, {Perturber::jupiter, 4.56e-05f, 170.5, 3, -3},
    {Perturber::jupiter, 0.0001544f, 82.65, 2, -3},  {Perturber::jupiter, 5.83e-05f, 98.5, 1, -3},
    {Perturber::saturn, 0.0001164f, 100.58, 1, -1},  {Perturber::saturn, 8.89e-05f, 269.46, 0, -1},
    {Perturber::saturn, 3e-05f, 290.6, 2, -2},       {Perturber::saturn, 3.11e-05f, 293.6, 1, -2},
};

// Sine of an argument formed in double, rounded to single first.
float sin_of(double argument) { return sin_deg(static_cast<float>(argument)); }
float cos_of(double argument) { return cos_deg(static_cast<float>(argument)); }

}  // namespace

void lunar_arguments(const Instant& instant, BodyPositions& out) {
    const double t = instant.t;
    const double t2 = instant.t_squared;
    const double d0 = instant.days_since_1900;
    LunarArguments& a = out.lunar;
    // Source: the Sun's mean longitude of Newcomb (1895); the Moon's arguments of E. W. Brown as
    // the Improved Lunar Ephemeris 1952-1959 (1954) adopted them.
    a.sun_mean_longitude = real_mod_d(279.6966778 + 36000.76892 * t + 0.0003025 * t2, 360.0);
    a.moon_mean_longitude =
        real_mod_d(270.4341639 + 13.176396527 * d0 + (-0.001133 + 1.9e-06 * t) * t2, 360.0);
    a.node = real_mod_d(259.183275 - 0.052953922 * d0 + (0.002078 + 2e-06 * t) * t2, 360.0);
    a.elongation = real_mod_d(350.7374861 + 445267.11417 * t + 0.00143611 * t2, 360.0);
    a.moon_anomaly = real_mod_d(296.1046083 + 477198.8491083 * t + 0.00019167 * t2, 360.0);
    a.latitude_argument = real_mod_d(11.2508889 + 483202.02515 * t - 0.00321111 * t2, 360.0);

    const float node = static_cast<float>(a.node);
    out.positions[slot_node] = node;
    a.sin_node = sin_deg(node);
    // Source: E. W. Woolard, Astronomical Papers of the American Ephemeris XV, part I (1953), its
    // largest terms. Arc seconds, summed in single; g is the mean anomaly before the long-period
    // terms.
    const float c_node = static_cast<float>(17.2327 + 0.01737 * t);
    const float sum = -c_node * a.sin_node + 0.2088f * sin_deg(2.0f * node) -
                      1.273f * sin_of(2.0 * a.sun_mean_longitude) -
                      0.2037f * sin_of(2.0 * a.moon_mean_longitude) +
                      0.126f * sin_of(out.mean_anomalies[1]) + 0.0675f * sin_of(a.moon_anomaly);
    out.nutation_longitude = sum / 3600.0f;
}

void sun_position(const Instant& instant, BodyPositions& out) {
    const double t = instant.t;
    const double t2 = instant.t_squared;
    const double d0 = instant.days_since_1900;
    // Source of every term of the Sun below but the Moon's: Newcomb, Tables of the Sun (1895).
    out.mean_anomalies[1] = real_mod_d(358.4758444 + 35999.04975 * t - 0.00015 * t2, 360.0);

    lunar_arguments(instant, out);

    OrbitalElements elements;
    elements.mean_longitude = out.lunar.sun_mean_longitude;
    elements.mean_anomaly = out.mean_anomalies[1];
    elements.eccentricity = static_cast<float>(0.016751 - 4.18e-05 * t);
    elements.semi_major_axis = 1.0000002f;
    planet_from_elements(elements, 1, out);
    const float kepler_single = out.heliocentric[1].longitude;

    // Long-period terms, arc seconds, from zero for every instant.
    float p = static_cast<float>(1.882 - 0.016 * t) * sin_of(57.24 + 150.27 * t) +
              6.4f * sin_of(231.19 + 20.2 * t) + 0.266f * sin_of(31.8 + 119.0 * t) +
              0.202f * sin_of(315.6 + 893.3 * t);
    p = p / 3600.0f;
    out.mean_anomalies[1] = out.mean_anomalies[1] + static_cast<double>(p);
    const double g = out.mean_anomalies[1];

    const float jupiter = real_mod(static_cast<float>(225.28 + 0.0830822696 * d0), 360.0f);
    const float saturn = real_mod(static_cast<float>(175.6 + 0.033451 * d0), 360.0f);

    float q = 0.0f;
    for (const PerturbationTerm& term : perturbation_terms) {
        double x = 0;
        switch (term.planet) {
            case Perturber::venus: x = out.mean_anomalies[3]; break;
            case Perturber::mars: x = out.mean_anomalies[4]; break;
            case Perturber::jupiter: x = jupiter; break;
            case Perturber::saturn: x = saturn; break;
        }
        q = q + term.c * cos_of(term.phi + term.p * g + term.q * x);
    }

    const double d = out.lunar.elongation;
    const double m_moon = out.lunar.moon_anomaly;
    // D + M' and M' + D are the same argument: one sine serves both terms.
    const float sin_d_plus_m = sin_of(d + m_moon);
    const float u = 0.0017928f * sin_of(d) + 4.92e-05f * sin_d_plus_m +
                    0.0001178f * sin_d_plus_m + 4.78e-05f * sin_of(d - g);

    double earth_d = real_mod_d(static_cast<double>(u + p + q) + out.kepler_sun_longitude + 180.0, 360.0);
    const float earth_s = real_mod(kepler_single + u + p + q + 180.0f, 360.0f);
    HeliocentricPosition& earth = out.heliocentric[1];
    earth.longitude = earth_s;

    const float radius = 1.0001403f - 0.0167493f * cos_of(g) - 0.00014027f * cos_of(2.0 * g);
    earth.radius = radius;

    const float aberration = 0.0056947f / radius;
    earth_d = earth_d - static_cast<double>(aberration) + static_cast<double>(out.nutation_longitude);

    float sin_earth = 0, cos_earth = 0;
    sin_cos_deg(earth_s, sin_earth, cos_earth);
    earth.x = cos_earth * radius;
    earth.y = sin_earth * radius;
    earth.z = 0.0f;

    out.positions[slot_sun] = real_mod(earth_s + 180.0f, 360.0f);
    out.apparent_sun = real_mod_d(earth_d + 180.0, 360.0);
}
