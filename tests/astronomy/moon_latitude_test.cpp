// The Moon's latitude and distance of the classic mode's eclipses, against the ephemeris.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "astronomy/moon_latitude.h"
#include "tests/astronomy/support.h"

TEST(MoonLatitude, AgreesWithTheEphemerisOverThreeCenturies) {
    TempWorkDir dir;
    copy_planet_tables();
    std::ifstream in(source_path("tests/astronomy/reference_moon_latitude.txt"));
    std::string line;
    int instants = 0;
    double worst_latitude = 0, worst_distance = 0;
    PlanetTableReader tables;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        double julian_day = 0, latitude = 0, distance = 0;
        fields >> julian_day >> latitude >> distance;
        const Instant instant = instant_at_julian_day(julian_day);
        const Outcome<BodyPositions> computed = compute_positions(instant, tables);
        ASSERT_TRUE(computed) << computed.message;
        const BodyPositions& positions = *computed;
        const MoonLatitudeDistance moon = moon_latitude_and_distance(instant, positions);
        worst_latitude = std::max(worst_latitude, std::fabs(moon.latitude - latitude));
        worst_distance = std::max(worst_distance, std::fabs(moon.distance_km - distance));
        ++instants;
    }
    EXPECT_EQ(instants, 50);
    // A little above the largest errors measured (0.0052 degree, 19 arc seconds, and some 20 km):
    // seconds of time at an eclipse's greatest phase, a small fraction of its shadows' sizes.
    EXPECT_LT(worst_latitude, 0.006) << worst_latitude;
    EXPECT_LT(worst_distance, 25.0) << worst_distance;
}
