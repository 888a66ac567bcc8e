/*
 * Compares computed longitudes of eleven chart points with a reference file and holds each point's
 * largest error under its own bound. The planet tables must be in the working directory before
 * compute_positions runs, and one reader serves all instants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/calc/support.h"

namespace {

struct ReferenceInstant {
    double julian_day;
    double longitude[12];  // 1..11 in chart point order
};

// A file that cannot be opened gives an empty list, which the count of 50 in the test catches.
// Fields missing from a short row stay 0.
std::vector<ReferenceInstant> reference_instants() {
    std::ifstream in(source_path("tests/calc/reference_positions.txt"));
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
const BodyBound bounds[] = {
    {1, "Sun", 0.0008},    {2, "Moon", 0.003},    {3, "Mercury", 0.004}, {4, "Venus", 0.009},
    {5, "Mars", 0.035},    {6, "Jupiter", 0.015}, {7, "Saturn", 0.009},  {8, "Uranus", 0.004},
    {9, "Neptune", 0.001}, {10, "Pluto", 0.005},  {11, "Node", 0.003},
};

}  // namespace

TEST(Positions, AgreeWithTheReferenceEphemeris) {
    TempWorkDir dir;
    copy_planet_tables();
    const std::vector<ReferenceInstant> instants = reference_instants();
    ASSERT_EQ(instants.size(), 50u);
    double worst[12] = {};
    PlanetTableReader reader;
    for (const ReferenceInstant& r : instants) {
        BodyPositions p;
        ASSERT_TRUE(compute_positions(instant_at_julian_day(r.julian_day), reader, p)) << reader.failure;
        for (int slot = 1; slot <= 11; ++slot) {
            // The Sun and Moon are compared through fields of their own, apparent_sun and moon,
            // and the other points through the positions list.
            const double ours = slot == 1 ? p.apparent_sun : slot == 2 ? p.moon : p.positions[slot];
            worst[slot] = std::max(worst[slot], angle_difference(ours, r.longitude[slot]));
        }
    }
    for (const BodyBound& b : bounds) {
        // Printed on success too, so a bound can be set from the measured error.
        std::printf("%-8s largest error %.5f deg\n", b.name, worst[b.slot]);
        EXPECT_LT(worst[b.slot], b.bound) << b.name;
    }
}
