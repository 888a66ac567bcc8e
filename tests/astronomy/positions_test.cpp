/*
 * Checks computed body longitudes against a table of reference values, then tests single steps of
 * the calculation on their own. The whole-chain tests work in a temporary directory holding the
 * shipped planet tables and pass a Julian day through compute_positions with a reader kept for the
 * whole test. The single-step tests need no files: they feed hand-made inputs to one routine and
 * compare with a closed formula, an independent solution or a known angle. Longitudes are mostly
 * compared by their difference round the circle, so 359.999 and 0.001 count as close.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "astronomy/series.h"
#include "common/angles.h"
#include "tests/astronomy/support.h"

namespace {

// Index 0 stays unused, so one slot number serves this array, worst and positions alike.
struct ReferenceInstant {
    double julian_day;
    double longitude[12];  // 1..11 in chart point order
};

// Value-initialising each row leaves zeros in the longitudes that a short line doesn't supply. A
// file that can't be opened gives an empty list, which the caller's count check catches.
std::vector<ReferenceInstant> reference_instants() {
    std::ifstream in(source_path("tests/astronomy/reference_positions.txt"));
    std::vector<ReferenceInstant> result;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        ReferenceInstant r{};
        fields >> r.julian_day;
        for (int i = 1; i <= 11; ++i) fields >> r.longitude[i];
        result.push_back(r);
    }
    return result;
}

// Bounds a little above the largest error measured over the 50 reference instants.
struct BodyBound {
    int slot;
    const char* name;
    double bound;
};
// Each slot from 1 to 11 needs its row: one left out would still be measured but never checked.
const BodyBound bounds[] = {
    {1, "Sun", 0.0008},    {2, "Moon", 0.003},    {3, "Mercury", 0.004}, {4, "Venus", 0.009},
    {5, "Mars", 0.035},    {6, "Jupiter", 0.015}, {7, "Saturn", 0.009},  {8, "Uranus", 0.004},
    {9, "Neptune", 0.001}, {10, "Pluto", 0.005},  {11, "Node", 0.003},
};

}  // namespace

TEST(Positions, AgreeWithTheReferenceEphemeris) {
    // Must come before the copy, which writes to the current directory.
    TempWorkDir dir;
    copy_planet_tables();
    const std::vector<ReferenceInstant> instants = reference_instants();
    // Without this check an empty table would leave every worst error at 0 and the test would
    // pass.
    ASSERT_EQ(instants.size(), 50u);
    double worst[12] = {};
    PlanetTableReader reader;
    for (const ReferenceInstant& r : instants) {
        const Outcome<BodyPositions> computed = compute_positions(instant_at_julian_day(r.julian_day), reader);
        ASSERT_TRUE(computed) << computed.message;
        const BodyPositions& p = *computed;
        for (int slot = 1; slot <= 11; ++slot) {
            // The Sun and Moon are taken from their own fields, the other slots from positions.
            const double ours = slot == 1 ? p.apparent_sun : slot == 2 ? p.moon : static_cast<double>(p.positions[slot]);
            worst[slot] = std::max(worst[slot], angle_difference(ours, r.longitude[slot]));
        }
    }
    for (const BodyBound& b : bounds) {
        std::printf("%-8s largest error %.5f deg\n", b.name, worst[b.slot]);
        EXPECT_LT(worst[b.slot], b.bound) << b.name;
    }
}

namespace {

// True anomaly of Kepler's equation solved in double by Newton's method, degrees.
double true_anomaly(double eccentricity, double mean_anomaly_deg) {
    // Newton's method needs an eccentricity below 1, which keeps the divisor above zero. The
    // doubled arctangent lies within -180..180: for e 0.2056 and M 200 it gives about -166.5,
    // which is 193.5 modulo 360.
    const double m = mean_anomaly_deg * pi_d / 180.0;
    double e_anomaly = m;
    for (int i = 0; i < 50; ++i) {
        e_anomaly -= (e_anomaly - eccentricity * std::sin(e_anomaly) - m) /
                     (1.0 - eccentricity * std::cos(e_anomaly));
    }
    const double v = 2.0 * std::atan(std::sqrt((1 + eccentricity) / (1 - eccentricity)) *
                                     std::tan(e_anomaly / 2.0));
    return real_mod_d(v * 180.0 / pi_d, 360.0);
}

struct KeplerCase {
    float eccentricity;
    double mean_anomaly;
};

}  // namespace

TEST(Kepler, TenFixedStepsSolveTheEquationInEveryQuadrant) {
    const KeplerCase cases[] = {{0.0f, 37.0}, {0.016751f, 90.0}, {0.2056f, 45.0},
                                {0.2056f, 135.0}, {0.2056f, 200.0}, {0.2056f, 300.0},
                                {0.0933f, 359.0}};
    for (const KeplerCase& c : cases) {
        OrbitalElements elements;
        // Mean longitude less mean anomaly is the perihelion, so the expected longitude is the
        // true anomaly plus 100. With e 0 and M 37 that is 137.
        elements.mean_longitude = c.mean_anomaly + 100.0;  // perihelion at 100
        elements.mean_anomaly = c.mean_anomaly;
        elements.eccentricity = c.eccentricity;
        elements.semi_major_axis = 1.0f;
        BodyPositions out;
        planet_from_elements(elements, 1, out);
        const double expected = real_mod_d(true_anomaly(c.eccentricity, c.mean_anomaly) + 100.0, 360.0);
        EXPECT_LT(angle_difference(out.heliocentric[1].longitude, expected), 2e-4)
            << "e " << c.eccentricity << " M " << c.mean_anomaly;
        EXPECT_LT(angle_difference(out.kepler_sun_longitude, expected), 2e-4);
        EXPECT_FLOAT_EQ(out.heliocentric[1].latitude, 0.0f);
    }
}

TEST(Geocentric, EveryQuadrantOfTheDifferenceLiesInTheCircle) {
    struct Case {
        float dx, dy;
        double expected;
    };
    // The last case lies about 6e-8 degree below zero. Adding 360 in single precision rounds to
    // exactly 360, which the strict upper limit refuses.
    const Case cases[] = {{1, 1, 45},   {-1, 1, 135}, {-1, -1, 225}, {1, -1, 315},
                          {1, 0, 0},    {0, 1, 90},   {0, -1, 270},  {1, -1e-9f, 0}};
    // The expected angles rely on the default position being the origin, so that dx and dy are the
    // direction itself.
    HeliocentricPosition earth;
    for (const Case& c : cases) {
        HeliocentricPosition body;
        body.x = c.dx;
        body.y = c.dy;
        const float longitude = geocentric_longitude(body, earth);
        EXPECT_GE(longitude, 0.0f);
        EXPECT_LT(longitude, 360.0f);
        EXPECT_LT(angle_difference(longitude, c.expected), 1e-4) << c.dx << " " << c.dy;
    }
}

TEST(Moon, SlightlyNegativeLongitudeEndsJustBelow360InBothPrecisions) {
    float single = -0.0001f;
    double twin = -0.0001;
    reduce_moon_longitude(single, twin);
    // Floats near 360 are about 3e-5 apart, hence the far wider tolerance than for the double.
    EXPECT_NEAR(single, 359.9999f, 1e-4f);
    EXPECT_NEAR(twin, 359.9999, 1e-9);
}

TEST(Sun, SingleSlotDiffersFromTheApparentSunByAberrationLessNutation) {
    TempWorkDir dir;
    copy_planet_tables();
    PlanetTableReader reader;
    for (double jd : {2396758.5, 2433282.5, 2446066.5}) {
        const Outcome<BodyPositions> computed = compute_positions(instant_at_julian_day(jd), reader);
        ASSERT_TRUE(computed) << computed.message;
        const BodyPositions& p = *computed;
        // Aberration in degrees, about 20.5 seconds of arc at unit distance and smaller as the
        // radius grows.
        const double kappa = 0.0056947 / static_cast<double>(p.heliocentric[1].radius);
        // Shifting by 180 before and after the modulus keeps the sign, which angle_difference
        // drops: 0.001 less 359.999 becomes 0.002.
        const double difference = real_mod_d(static_cast<double>(p.positions[slot_sun]) - p.apparent_sun + 180.0, 360.0) - 180.0;
        EXPECT_NEAR(difference, kappa - static_cast<double>(p.nutation_longitude), 1e-4);
    }
}

TEST(Trigonometry, SinCosPairEqualsTheSeparateFunctionsBitForBit) {
    // Covers some twenty turns on either side of zero. The step doesn't divide 360 evenly, so
    // later turns meet different angles.
    float x = -7200.0f;
    for (int i = 0; i < 200000; ++i, x += 0.0720013f) {
        float s = 0, c = 0;
        sin_cos_deg(x, s, c);
        // An assertion rather than an expectation, so the first mismatch ends the run instead of
        // printing thousands.
        ASSERT_EQ(s, sin_deg(x)) << x;
        ASSERT_EQ(c, cos_deg(x)) << x;
    }
}
