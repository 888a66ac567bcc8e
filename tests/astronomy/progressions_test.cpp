// The progressed places against a second reader of the same ephemeris, Debian's swetest program:
// twenty charts drawn at random, each on twenty dates drawn at random, every progressed Sun ..
// Pluto within one arc second of swetest's place at the progressed instant.
#include "astronomy/progressions.h"
#include "astronomy/houses.h"
#include "common/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>

namespace {

// swetest's apparent longitudes of the Sun .. Pluto at a Julian day of Terrestrial Time.
bool swetest_longitudes(double julian_day_tt, BodyLongitudes& out) {
    char command[200];
    std::snprintf(command, sizeof command,
                  "swetest -bj%.10f -p0123456789 -fl -head -edir/usr/share/libswe/ephe 2>/dev/null", julian_day_tt);
    FILE* pipe = popen(command, "r");
    if (!pipe) return false;
    for (int b = 1; b <= 10; ++b)
        if (std::fscanf(pipe, "%lf", &out[b]) != 1) {
            pclose(pipe);
            return false;
        }
    return pclose(pipe) == 0;
}

TEST(Progressions, PlacesWithinAnArcSecondOfSwetestAtTheProgressedInstant) {
    std::mt19937 random(31);
    std::uniform_real_distribution<double> birth(2378497.0, 2488069.0);  // 1800 to 2100
    std::uniform_real_distribution<double> age(0.0, 90.0 * 365.25);
    std::uniform_real_distribution<double> latitude(-60.0, 60.0);
    PlaceSource source;
    source.mode = EphemerisMode::precise;
    double worst = 0;
    for (int chart = 1; chart <= 20; ++chart) {
        NatalFrame natal;
        natal.julian_day = birth(random);
        natal.latitude = latitude(random);
        const Outcome<BodyLongitudes> at_birth = tropical_longitudes(source, natal.julian_day);
        ASSERT_TRUE(at_birth) << at_birth.message;
        for (int b = 1; b <= 10; ++b) natal.points[b] = (*at_birth)[b];
        natal.points[13] = 123.0;
        for (int date = 1; date <= 20; ++date) {
            const double jd = std::min(natal.julian_day + age(random), 2488069.0);
            const Outcome<ProgressedPlaces> progressed = progressed_places(source, natal, jd, false);
            ASSERT_TRUE(progressed) << progressed.message;
            const ProgressedPlaces& places = *progressed;
            BodyLongitudes expected;
            ASSERT_TRUE(swetest_longitudes(natal.julian_day + (jd - natal.julian_day) / 365.24219, expected))
                << "swetest (Debian package swetest) did not answer";
            for (int b = 1; b <= 10; ++b) {
                const double off = std::fabs(signed_difference(places.longitude[b], expected[b])) * 3600.0;
                worst = std::max(worst, off);
                EXPECT_LT(off, 1.0) << "chart " << chart << " date " << date << " body " << b;
            }
            // The Midheaven moves by the solar arc, the progressed Sun less the natal one.
            EXPECT_NEAR(places.longitude[13], std::fmod(123.0 + signed_difference(expected[1], (*at_birth)[1]) + 360.0, 360.0),
                        1.0 / 3600.0);
        }
    }
    std::printf("progressed places: worst %.4f arc seconds from swetest\n", worst);
}

TEST(Progressions, TheAscendantOfAMidheavenIsTheChartsAscendant) {
    // The suite's chart angles for a table of sidereal times and latitudes: the Ascendant of
    // their Midheaven is their Ascendant, to the single precision of the house routines.
    for (float ramc : {0.5f, 47.0f, 133.3f, 200.0f, 301.7f})
        for (float latitude : {0.0f, 42.37f, 326.13f, 59.9f}) {
            const double epsilon = mean_obliquity_at(2445866.6);
            Obliquity obliquity{static_cast<float>(epsilon), static_cast<float>(std::cos(epsilon * rad_per_deg_d)),
                                static_cast<float>(std::sin(epsilon * rad_per_deg_d))};
            HouseWork work = house_work(ramc, obliquity, latitude);
            PositionList positions{};
            chart_angles(work, positions);
            const double asc = ascendant_of_midheaven(positions[13], latitude, epsilon);
            EXPECT_LT(std::fabs(signed_difference(asc, positions[12])), 0.002) << ramc << " " << latitude;
        }
}

}  // namespace
