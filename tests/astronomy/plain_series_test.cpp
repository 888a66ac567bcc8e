// The positions of compute_positions against a plain, untuned evaluation of the same series:
// every sine computed where it is used, sin and cos by separate calls, all ten Kepler steps.
// The two must agree bit for bit at every instant.
#include <gtest/gtest.h>

#include <cmath>

#include "common/angles.h"
#include "tests/astronomy/support.h"

namespace {

// The argument is summed in double and rounded to single just before the sine. Rounding earlier or
// later would change the last bits, which the test compares.
float f_sin(double degrees) { return sin_deg(static_cast<float>(degrees)); }
float f_cos(double degrees) { return cos_deg(static_cast<float>(degrees)); }
// These take radians, and go through the double library function and back to single. The float
// overloads of the library could round differently.
float r_sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float r_cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float r_tan(float x) { return static_cast<float>(std::tan(static_cast<double>(x))); }
float r_atan(float x) { return static_cast<float>(std::atan(static_cast<double>(x))); }

// Results of the plain evaluation, numbered from 1 with element 0 unused. In helio 1 is the Earth,
// 2 to 4 are Mercury, Venus and Mars, and 5 to 9 the outer planets. In slots 1 is the Sun, 2 the
// Moon, 3 to 10 the planets and 11 the node. sun and moon are separate double results, not the
// slots widened.
struct Plain {
    HeliocentricTable helio;
    double anomaly[5] = {};
    double kepler_sun = 0;
    float slots[12] = {};
    double sun = 0, moon = 0;
    float nutation = 0;
};

// Places one body on its elliptic orbit and stores its heliocentric longitude, latitude and radius
// under k. Angles come in as degrees: l is the mean longitude, m the mean anomaly, i the
// inclination; e is the eccentricity and a the semi-major axis. The mix of single and double is
// part of the result, so a cast moved here breaks the equality.
void kepler(Plain& out, int k, double l, double m, float i, float node, float e, float a) {
    l = real_mod_d(l, 360.0);
    const float m_r = static_cast<float>(static_cast<double>(rad_per_deg_s) * m);
    const double l_r = rad_per_deg_d * l;
    const float i_r = i * rad_per_deg_s;
    const float node_r = node * rad_per_deg_s;
    float big_e = m_r;
    // Solves E = M + e sin E by repeated substitution from E = M. A step shrinks the error by at
    // least the factor e, so even for Mercury, with e about 0.2056, ten steps reduce it by about
    // 1e-7, near the limit of single precision.
    for (int step = 0; step < 10; ++step) big_e = e * r_sin(big_e) + m_r;
    const float root = static_cast<float>(std::pow(static_cast<double>((1.0f + e) / (1.0f - e)), 0.5));
    // The half-angle formula for the true anomaly. The arctangent keeps v between -pi and pi while
    // M runs from 0 to 2 pi, so for M = 270 degrees v is near -90 and v - M near -360; the modulus
    // below removes that whole turn.
    const float v = 2.0f * r_atan(root * r_tan(big_e / 2.0f));
    double lambda = static_cast<double>(v - m_r) + l_r;
    lambda = real_mod_d(lambda, 2.0 * pi_d);
    // Kept in double before the longitude is rounded to single, because the apparent Sun is built
    // from it.
    if (k == 1) out.kepler_sun = lambda * deg_per_rad_d;
    const float u = static_cast<float>(lambda - static_cast<double>(node_r));
    // Projects the argument of latitude u onto the ecliptic. The arctangent loses the quadrant,
    // and the two steps below restore it: u = 300 degrees gives about -60, then 120, and as sin u
    // is negative 300; u = 200 gives about 20 and then 200.
    float reduced = r_atan(r_tan(u) * r_cos(i_r));
    if (reduced < 0.0f) reduced = reduced + pi_s;
    if (r_sin(u) < 0.0f) reduced = reduced + pi_s;
    out.helio[k].longitude = real_mod(reduced + node_r, 2.0f * pi_s) * deg_per_rad_s;
    out.helio[k].latitude = asin_deg(r_sin(u) * r_sin(i_r));
    // The radius a(1 - e cos E), multiplied out in this order because another order of the
    // products would round differently.
    out.helio[k].radius = a - r_cos(big_e) * a * e;
}

Plain plain_positions(const Instant& in, PlanetTableReader& reader) {
    Plain o;
    const double t = in.t, t2 = in.t_squared, d0 = in.days_since_1900;
    // Rows for Mercury, Venus and Mars. A row holds three polynomial coefficients each for mean
    // longitude, mean anomaly, node, inclination and eccentricity, then the semi-major axis. The
    // node comes before the inclination here but after it in the arguments of kepler.
    const double el[3][16] = {
        {178.179078, 149474.07077603, 0.00030150107, 102.279381, 149472.5152749, 6.6703774e-06,
         47.1459444, 1.18520833333, 0.000173889, 7.002880556, 0.0018608333, -1.83333e-05,
         0.20561421, 2.04e-05, 3e-08, 0.387099},
        {342.767053, 58519.21189899, 0.00030966563, 212.603219, 58517.80387485, 0.0012860488,
         75.77964722, 0.89985, 0.00041, 3.39360556, 0.00100583, -9.722e-07, 0.00682069,
         -4.77e-05, 9.1e-08, 0.723332},
        {293.747628, 19141.699257795, 0.0003106662, 319.529425, 19139.85847815, 0.00018083394,
         48.78644167, 0.770991666, -1.38889e-06, 1.85033333, -0.000675, 1.261e-05, 0.0933129,
         9.2064e-05, -7.7e-08, 1.5236915},
    };
    for (int k = 2; k <= 4; ++k) {
        const double* c = el[k - 2];
        o.anomaly[k] = real_mod_d(c[3] + c[4] * t + c[5] * t2, 360.0);
        kepler(o, k, c[0] + c[1] * t + c[2] * t2, o.anomaly[k],
               static_cast<float>(c[9] + c[10] * t + c[11] * t2),
               static_cast<float>(c[6] + c[7] * t + c[8] * t2),
               static_cast<float>(c[12] + c[13] * t + c[14] * t2), static_cast<float>(c[15]));
    }

    // Not const: the long-period terms p are added to it further down. The nutation and the
    // Earth's Kepler orbit use the value without them, and everything after the addition the value
    // with them, so these steps cannot change places.
    double g = real_mod_d(358.4758444 + 35999.04975 * t - 0.00015 * t2, 360.0);
    const double l_sun = real_mod_d(279.6966778 + 36000.76892 * t + 0.0003025 * t2, 360.0);
    const double l_moon = real_mod_d(270.4341639 + 13.176396527 * d0 + (-0.001133 + 1.9e-06 * t) * t2, 360.0);
    const double node = real_mod_d(259.183275 - 0.052953922 * d0 + (0.002078 + 2e-06 * t) * t2, 360.0);
    const double big_d = real_mod_d(350.7374861 + 445267.11417 * t + 0.00143611 * t2, 360.0);
    const double m_moon = real_mod_d(296.1046083 + 477198.8491083 * t + 0.00019167 * t2, 360.0);
    const double big_f = real_mod_d(11.2508889 + 483202.02515 * t - 0.00321111 * t2, 360.0);
    const float node_s = static_cast<float>(node);
    o.slots[11] = node_s;
    // The terms are in arc seconds, hence the division by 3600. They are added in single precision
    // from left to right, so their order counts as well.
    o.nutation = (-static_cast<float>(17.2327 + 0.01737 * t) * sin_deg(node_s) +
                  0.2088f * sin_deg(2.0f * node_s) - 1.273f * f_sin(2.0 * l_sun) -
                  0.2037f * f_sin(2.0 * l_moon) + 0.126f * f_sin(g) + 0.0675f * f_sin(m_moon)) /
                 3600.0f;

    // The Sun's mean elements with no inclination or node. What lands in entry 1 is the Sun's
    // longitude as seen from the Earth, until it is turned by 180 degrees below.
    kepler(o, 1, l_sun, g, 0.0f, 0.0f, static_cast<float>(0.016751 - 4.18e-05 * t), 1.0000002f);
    // Long-period terms in arc seconds, brought to degrees before they go into both the anomaly
    // and the longitude.
    float p = 0.0f;
    p = p + static_cast<float>(1.882 - 0.016 * t) * f_sin(57.24 + 150.27 * t);
    p = p + 6.4f * f_sin(231.19 + 20.2 * t);
    p = p + 0.266f * f_sin(31.8 + 119 * t);
    p = p + 0.202f * f_sin(315.6 + 893.3 * t);
    p = p / 3600.0f;
    g = g + static_cast<double>(p);
    o.anomaly[1] = g;
    // These two anomalies are rounded to single before the modulus, while those of Venus and Mars
    // stay double.
    const float jup = real_mod(static_cast<float>(225.28 + 0.0830822696 * d0), 360.0f);
    const float sat = real_mod(static_cast<float>(175.6 + 0.033451 * d0), 360.0f);
    struct Term { float c; double phi; int p; int q; int planet; };
    // Perturbations of the Earth's longitude by Venus (3), Mars (4), Jupiter (5) and Saturn (6). A
    // row adds c * cos(phi + p * g + q * planet's anomaly) in degrees; the first is 0.0013439 *
    // cos(299.1 - g + Venus's anomaly). The rows are summed in single precision, so they cannot be
    // reordered.
    const Term terms[] = {
        {0.0013439f, 299.1, -1, 1, 3}, {3.22e-05f, 148.9, -1, 2, 3}, {0.001535f, 148.313, -2, 2, 3},
        {0.0006936f, 315.943, -3, 2, 3}, {0.000185f, 177.71, -3, 3, 3}, {0.0004331f, 345.253, -4, 3, 3},
        {0.0002844f, 318.15, -5, 3, 3}, {5.83e-05f, 206, -4, 4, 3}, {4e-05f, 195, -5, 4, 3},
        {4.22e-05f, 344, -6, 4, 3}, {3.42e-05f, 195, -7, 5, 3}, {4.28e-05f, 359.6, -8, 5, 3},
        {7.58e-05f, 218, 1, -1, 4}, {0.0005675f, 343.888, 2, -2, 4}, {0.0004917f, 200.402, 1, -2, 4},
        {3.58e-05f, 294.2, 3, -3, 4}, {0.0001181f, 338.88, 2, -3, 4}, {0.0001389f, 105.18, 3, -4, 4},
        {5.67e-05f, 101, 3, -5, 4}, {4.28e-05f, 227, 4, -6, 4}, {2.81e-05f, 96, 3, -6, 4},
        {2.94e-05f, 223, 4, -7, 4}, {4.53e-05f, 199, 2, -1, 5}, {0.0020022f, 179.532, 1, -1, 5},
        {0.0007222f, 263.217, 0, -1, 5}, {0.0007586f, 87.145, 2, -2, 5}, {0.0004472f, 109.493, 1, -2, 5},
        {4.56e-05f, 170.5, 3, -3, 5}, {0.0001544f, 82.65, 2, -3, 5}, {5.83e-05f, 98.5, 1, -3, 5},
        {0.0001164f, 100.58, 1, -1, 6}, {8.89e-05f, 269.46, 0, -1, 6}, {3e-05f, 290.6, 2, -2, 6},
        {3.11e-05f, 293.6, 1, -2, 6},
    };
    float q = 0.0f;
    for (const Term& term : terms) {
        const double x = term.planet == 3 ? o.anomaly[3] : term.planet == 4 ? o.anomaly[4]
                       : term.planet == 5 ? static_cast<double>(jup) : static_cast<double>(sat);
        q = q + term.c * f_cos(term.phi + term.p * g + term.q * x);
    }
    const float u = 0.0017928f * f_sin(big_d) + 4.92e-05f * f_sin(big_d + m_moon) +
                    0.0001178f * f_sin(m_moon + big_d) + 4.78e-05f * f_sin(big_d - g);
    // The longitude is formed twice. The double one starts from kepler_sun and adds u + p + q,
    // summed in single first; the single one starts from the rounded longitude and adds them one
    // by one. Adding 180 degrees turns the Sun's direction into the Earth's.
    double earth_d = real_mod_d(static_cast<double>(u + p + q) + o.kepler_sun + 180.0, 360.0);
    const float earth_s = real_mod(o.helio[1].longitude + u + p + q + 180.0f, 360.0f);
    o.helio[1].longitude = earth_s;
    // A short series replaces the radius that kepler stored for the Earth. It uses g with the
    // long-period terms already in it.
    const float r = 1.0001403f - 0.0167493f * f_cos(g) - 0.00014027f * f_cos(2.0 * g);
    o.helio[1].radius = r;
    // Aberration, about 20.5 arc seconds at distance 1, and nutation go into the double value
    // only. So sun is the apparent Sun, while slot 1 comes from earth_s without either.
    earth_d = earth_d - static_cast<double>(0.0056947f / r) + static_cast<double>(o.nutation);
    o.helio[1].x = cos_deg(earth_s) * r;
    o.helio[1].y = sin_deg(earth_s) * r;
    o.slots[1] = real_mod(earth_s + 180.0f, 360.0f);
    o.sun = real_mod_d(earth_d + 180.0, 360.0);

    for (int planet = 1; planet <= 5; ++planet) {
        const Outcome<HeliocentricPosition> body = outer_planet(planet, in.julian_day, reader);
        // An ASSERT cannot stand in a function that returns a value, so a failed read is recorded
        // and the body skipped.
        EXPECT_TRUE(body) << body.message;
        if (body) o.helio[planet + 4] = *body;
    }
    // Starts at 2, as the Earth's x and y were set above from its own longitude and radius.
    for (int k = 2; k <= 9; ++k) {
        HeliocentricPosition& b = o.helio[k];
        b.x = cos_deg(b.longitude) * cos_deg(b.latitude) * b.radius;
        b.y = cos_deg(b.latitude) * sin_deg(b.longitude) * b.radius;
        b.z = sin_deg(b.latitude) * b.radius;
    }
    for (int k = 2; k <= 9; ++k) {
        const float dx = o.helio[k].x - o.helio[1].x;
        const float dy = o.helio[k].y - o.helio[1].y;
        // The direction from the Earth, with the quadrant restored from the signs. For dx = 1, dy
        // = -1 the arctangent is -45, then 135, then 315; for dx = -1, dy = -1 it is 45, and only
        // the second step applies, giving 225.
        float lambda = atan_deg(dy / dx);
        if (lambda < 0) lambda = lambda + 180.0f;
        if (dy < 0) lambda = lambda + 180.0f;
        // A slot is one above the heliocentric index, because the Sun and the Moon take the first
        // two.
        o.slots[k + 1] = lambda;
    }

    // Slow corrections to the Moon's arguments, in arc seconds apart from big_a, a bare sine that
    // is scaled where it is used. l_prime stays double; the four arguments of the series are
    // rounded to single once corrected.
    const float big_a = f_sin(51.2 + 20.2 * t);
    const float v = 14.27f * f_sin(193.44 - 132.87 * t - 0.0091731 * t2);
    const float n = sin_deg(node_s);
    const float big_g = -15.58f * f_sin(node - 2.3 * t + 275.05);
    const double a_d = static_cast<double>(big_a), n_d = static_cast<double>(n);
    const double v_d = static_cast<double>(v), g_d = static_cast<double>(big_g);
    const double l_prime = l_moon + (0.84 * a_d + 7.261 * n_d + v_d) / 3600.0;
    const float l = static_cast<float>(m_moon + (2.94 * a_d + 9.337 * n_d + v_d) / 3600.0);
    const float d = static_cast<float>(big_d + (7.24 * a_d + 7.261 * n_d + v_d) / 3600.0);
    const float lp = static_cast<float>(g + (-6.4 * a_d) / 3600.0);
    const float f = static_cast<float>(big_f + (0.21 * a_d - 88.699 * n_d + v_d + g_d) / 3600.0);
    // A row holds the multiples of l, lp, f and d, then the amplitude in arc seconds: the first is
    // -4586.47 * sin(l - 2d). The order of the rows is part of the result, since the sum is kept
    // in single precision.
    const float moon_terms[70][5] = {
        {1, 0, 0, -2, -4586.47f}, {1, 0, 0, 0, 22639.6f}, {0, 0, 0, 2, 2369.91f}, {0, 1, 0, 0, -668.147f},
        {2, 0, 0, 0, 769.016f}, {0, 0, 2, 0, -411.608f}, {2, 0, 0, -2, -211.656f}, {1, 1, 0, -2, -205.962f},
        {0, 1, 0, -2, -165.145f}, {1, 0, 0, 2, 191.953f}, {1, 1, 0, 0, -109.673f}, {0, 0, 0, 1, -125.154f},
        {1, -1, 0, 0, 147.687f}, {0, 0, 2, -2, -55.173f}, {1, 0, 2, 0, -45.099f}, {1, 0, 0, -4, -38.428f},
        {1, 0, -2, 0, 39.529f}, {3, 0, 0, 0, 36.124f}, {2, 0, 0, -4, -30.773f}, {1, -1, 0, -2, 28.475f},
        {0, 1, 0, 2, -24.42f}, {1, 0, 0, -1, 18.609f}, {0, 1, 0, 1, 18.023f}, {1, -1, 0, 2, 14.577f},
        {2, 0, 0, 2, 14.387f}, {0, 0, 0, 4, 13.902f}, {3, 0, 0, -2, -13.193f}, {2, -1, 0, 0, 9.703f},
        {2, 1, 0, -2, -8.627f}, {1, 0, -2, -2, 9.366f}, {1, 0, 0, 1, -8.466f}, {0, 2, 0, 0, -7.486f},
        {2, 1, 0, 0, -7.649f}, {0, 2, 0, -2, -8.096f}, {1, 2, 0, -2, -7.412f}, {1, 0, -2, 2, -6.382f},
        {0, 0, 2, 2, -5.741f}, {1, 1, 0, -4, -4.391f}, {2, 0, 2, 0, -3.996f}, {1, 1, 0, 2, -2.921f},
        {1, 0, 0, -3, 3.215f}, {2, 1, 0, -4, -2.74f}, {2, -1, 0, -2, -2.494f}, {1, -2, 0, 0, 2.58f},
        {1, -2, 0, -2, 2.533f}, {0, 1, 2, -2, -2.152f}, {1, 0, 0, 4, 1.979f}, {0, 1, 0, -4, -1.877f},
        {4, 0, 0, 0, 1.938f}, {2, 0, 0, -1, 1.75f}, {0, 1, -2, 2, -1.44f}, {2, 0, -2, 0, -1.298f},
        {1, 1, 0, 1, 1.267f}, {3, 0, 0, -4, -1.187f}, {2, 0, 0, -3, 1.225f}, {1, 2, 0, 0, -1.167f},
        {2, -1, 0, 2, 1.181f}, {1, -1, 0, -1, -1.089f}, {3, 0, 0, 2, 1.06f}, {1, 0, 2, 2, -0.992f},
        {4, 0, 0, -2, -0.952f}, {2, 0, 0, -6, -0.57f}, {3, 1, 0, 0, -0.551f}, {0, 0, 2, -1, 0.584f},
        {3, -1, 0, 0, 0.681f}, {2, 0, 2, -2, 0.557f}, {2, 0, -2, -2, 0.538f}, {1, 0, 0, -4, 0.636f},
        {0, 1, 0, -1, 0.56f}, {1, -2, 0, 2, 0.757f},
    };
    float sum = 0.0f;
    for (const auto& m : moon_terms) sum = sum + m[4] * sin_deg(m[0] * l + m[1] * lp + m[2] * f + m[3] * d);
    sum = sum / 3600.0f;
    // The single value adds the nutation to the sum in single precision before widening; the
    // double one below widens each part first. The two can differ by more than a final rounding,
    // so neither can be derived from the other.
    float moon_s = static_cast<float>(static_cast<double>(sum + o.nutation) + l_prime);
    double moon_d = static_cast<double>(o.nutation) + static_cast<double>(sum) + l_prime;
    // The sign of the single value decides for both, so the two move by the same turn. The double
    // value gets its own check after the modulus, for the case where only it is negative.
    if (moon_s < 0) {
        moon_s = moon_s + 360.0f;
        moon_d = moon_d + 360.0;
    }
    moon_s = real_mod(moon_s, 360.0f);
    moon_d = real_mod_d(moon_d, 360.0);
    if (moon_d < 0) moon_d = moon_d + 360.0;
    o.slots[2] = moon_s;
    o.moon = moon_d;
    return o;
}

}  // namespace

TEST(Positions, EqualAPlainEvaluationOfTheSeriesBitForBit) {
    TempWorkDir dir;
    copy_planet_tables();
    // Separate readers, so that the two evaluations share no reading state and neither can profit
    // from what the other has read.
    PlanetTableReader tuned_reader;
    PlanetTableReader plain_reader;
    // Every 37.3 days from 1800 to 2100: all quadrants of every mean argument.
    for (double jd = 2378496.5; jd < 2488069.5; jd += 37.3) {
        const Instant instant = instant_at_julian_day(jd);
        const Outcome<BodyPositions> computed = compute_positions(instant, tuned_reader);
        ASSERT_TRUE(computed) << computed.message;
        const BodyPositions& tuned = *computed;
        const Plain plain = plain_positions(instant, plain_reader);
        // Exact comparison of floating-point values on purpose: a tolerance would hide a changed
        // order of additions or a moved cast. The first mismatch ends the test, naming the Julian
        // day.
        ASSERT_EQ(tuned.apparent_sun, plain.sun) << jd;
        ASSERT_EQ(tuned.moon, plain.moon) << jd;
        ASSERT_EQ(tuned.nutation_longitude, plain.nutation) << jd;
        ASSERT_EQ(tuned.kepler_sun_longitude, plain.kepler_sun) << jd;
        for (int slot = 1; slot <= 11; ++slot) ASSERT_EQ(tuned.positions[slot], plain.slots[slot]) << jd << " slot " << slot;
        for (int k = 1; k <= 9; ++k) {
            ASSERT_EQ(tuned.heliocentric[k].longitude, plain.helio[k].longitude) << jd << " index " << k;
            ASSERT_EQ(tuned.heliocentric[k].latitude, plain.helio[k].latitude) << jd << " index " << k;
            ASSERT_EQ(tuned.heliocentric[k].radius, plain.helio[k].radius) << jd << " index " << k;
        }
        // Entry 1 is the Sun's anomaly with the long-period terms included, so this also checks at
        // which point they are added.
        for (int k = 1; k <= 4; ++k) ASSERT_EQ(tuned.mean_anomalies[k], plain.anomaly[k]) << jd;
    }
}
