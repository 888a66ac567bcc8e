/*
 * Checks the house cusps and chart angles in two ways: against known values for two charts, and by
 * geometric rules that hold whatever the chart. A test builds its chart with chart_at, which
 * computes the angles, and then hands the resulting HouseWork to house_cusps, which fills in the
 * cusps for one system and reports the system it really used. A fresh HouseWork is made for each
 * system and chart, so no result carries over from an earlier one. Cusps are counted from 1 to 12.
 */
#include <gtest/gtest.h>

#include "astronomy/houses.h"
#include "common/angles.h"
#include "common/chart_points.h"
#include "tests/astronomy/support.h"

namespace {

// The argument counts centuries from 1900, so 0.5 is the year 1950 of the known values.
Obliquity obliquity_1950() { return mean_obliquity(0.5); }

// Prepares a chart up to the point where house_cusps can be called. The Sun and Moon are arbitrary
// but must be set before chart_angles, which derives the Pars Fortuna from them; the tests that
// read the other angles do not depend on their values. The positions are copied out only for a
// caller that passes a list.
HouseWork chart_at(float ramc, float latitude, PositionList* positions_out = nullptr) {
    HouseWork work = house_work(ramc, obliquity_1950(), latitude);
    PositionList positions;
    positions[slot_sun] = 100;
    positions[slot_moon] = 200;
    chart_angles(work, positions);
    if (positions_out) *positions_out = positions;
    return work;
}

const int all_systems[] = {1, 2, 3, 4, 5, 6, 7, 8};

// Known-value charts: a northern and a southern chart (RAMC 123 at 51.5 N, RAMC 250 at 33.87 S)
// with the obliquity of 1950, 23.4457874 degrees as the chart computation rounds it to single.
// The values are those of the Swiss Ephemeris house routine swe_houses_armc (2.10.03, Debian's
// libswe, double precision; its systems K, P, R, C, X, T, E, O are 1 to 8 here), printed by
// tools/house_reference. The suite's single-precision routines agree to 1e-4 degrees.
struct KnownCusps {
    // From 1 to 8; it also indexes the table of largest differences.
    int system;
    float ramc;
    float latitude;  // north as is, south as 360 minus the value
    // Cusp k stands at index k - 1, unlike HouseWork's cusps, which are indexed by k itself.
    double cusps[12];
};
// Not every system starts at the Ascendant or has the Midheaven as cusp 10. In the first chart the
// Ascendant is 203.21806 and the Midheaven 300.78609, but system 5 starts at 215.29276, the East
// Point, and system 7 has 293.21806 as cusp 10.
const KnownCusps known_cusps[] = {
    {1, 123.0f, 51.5f,
     {203.21806, 230.55962, 259.71020, 300.78609, 328.29190, 355.71856,
      23.21806, 50.55962, 79.71020, 120.78609, 148.29190, 175.71856}},
    {2, 123.0f, 51.5f,
     {203.21806, 229.71212, 262.74894, 300.78609, 335.26176, 2.39815,
      23.21806, 49.71212, 82.74894, 120.78609, 155.26176, 182.39815}},
    {3, 123.0f, 51.5f,
     {203.21806, 226.35942, 258.55983, 300.78609, 336.96160, 2.22113,
      23.21806, 46.35942, 78.55983, 120.78609, 156.96160, 182.22113}},
    {4, 123.0f, 51.5f,
     {203.21806, 238.63228, 272.39998, 300.78609, 326.07836, 352.33679,
      23.21806, 58.63228, 92.39998, 120.78609, 146.07836, 172.33679}},
    {5, 123.0f, 51.5f,
     {215.29276, 244.94591, 272.75271, 300.78609, 330.95312, 3.26942,
      35.29276, 64.94591, 92.75271, 120.78609, 150.95312, 183.26942}},
    {6, 123.0f, 51.5f,
     {203.21806, 229.91202, 263.22032, 300.78609, 335.23663, 2.39817,
      23.21806, 49.91202, 83.22032, 120.78609, 155.23663, 182.39817}},
    {7, 123.0f, 51.5f,
     {203.21806, 233.21806, 263.21806, 293.21806, 323.21806, 353.21806,
      23.21806, 53.21806, 83.21806, 113.21806, 143.21806, 173.21806}},
    {8, 123.0f, 51.5f,
     {203.21806, 235.74074, 268.26341, 300.78609, 328.26341, 355.74074,
      23.21806, 55.74074, 88.26341, 120.78609, 148.26341, 175.74074}},
    {1, 250.0f, 360.0f - 33.87f,
     {343.14871, 12.89461, 42.28078, 71.53482, 104.45257, 133.84069,
      163.14871, 192.89461, 222.28078, 251.53482, 284.45257, 313.84069}},
    {2, 250.0f, 360.0f - 33.87f,
     {343.14871, 9.12110, 39.05493, 71.53482, 104.21170, 135.08818,
      163.14871, 189.12110, 219.05493, 251.53482, 284.21170, 315.08818}},
    {3, 250.0f, 360.0f - 33.87f,
     {343.14871, 8.70010, 37.54524, 71.53482, 106.56038, 136.98323,
      163.14871, 188.70010, 217.54524, 251.53482, 286.56038, 316.98323}},
    {4, 250.0f, 360.0f - 33.87f,
     {343.14871, 13.01335, 42.21460, 71.53482, 101.64829, 132.46360,
      163.14871, 193.01335, 222.21460, 251.53482, 281.64829, 312.46360}},
    {5, 250.0f, 360.0f - 33.87f,
     {338.36053, 10.87931, 42.44644, 71.53482, 99.18907, 127.58983,
      158.36053, 190.87931, 222.44644, 251.53482, 279.18907, 307.58983}},
    {6, 250.0f, 360.0f - 33.87f,
     {343.14871, 9.12135, 39.06923, 71.53482, 104.15283, 135.06405,
      163.14871, 189.12135, 219.06923, 251.53482, 284.15283, 315.06405}},
    {7, 250.0f, 360.0f - 33.87f,
     {343.14871, 13.14871, 43.14871, 73.14871, 103.14871, 133.14871,
      163.14871, 193.14871, 223.14871, 253.14871, 283.14871, 313.14871}},
    {8, 250.0f, 360.0f - 33.87f,
     {343.14871, 12.61075, 42.07278, 71.53482, 102.07278, 132.61075,
      163.14871, 192.61075, 222.07278, 251.53482, 282.07278, 312.61075}},
};

struct KnownAngles {
    float ramc;
    float latitude;
    double angles[4];  // Ascendant, Midheaven, Vertex, East Point
};
// Southern latitudes go in as 360 minus the value here too, so 33.87 S is 326.13.
const KnownAngles known_angles[] = {
    {123.0f, 51.5f, {203.21806, 120.78609, 50.25206, 215.29276}},
    {250.0f, 360.0f - 33.87f, {343.14871, 251.53482, 128.21919, 338.36053}},
};

// A little above the largest difference from the known values, printed by the tests.
constexpr double known_value_bound = 2e-4;

}  // namespace

TEST(Houses, EverySystemGivesTheCuspsOfItsKnownValueCharts) {
    // The braces zero the table, which the running maximum below relies on.
    Table<double, 8> worst{};
    for (const KnownCusps& c : known_cusps) {
        HouseWork work = chart_at(c.ramc, c.latitude);
        const HouseOutcome outcome = house_cusps(work, c.system);
        // Checked first and fatally: after a fallback the cusps would be those of another system,
        // and comparing them with this row would mean nothing.
        ASSERT_EQ(outcome.system_used, c.system);
        for (int k = 1; k <= 12; ++k) {
            const double difference =
                angle_difference(work.cusps[static_cast<std::size_t>(k)], c.cusps[k - 1]);
            worst[c.system] = std::max(worst[c.system], difference);
            // A miss is recorded without ending the test, so the largest differences printed below
            // still cover every cusp, and they are what known_value_bound is chosen from.
            EXPECT_LT(difference, known_value_bound)
                << house_system_name(c.system) << " RAMC " << c.ramc << " cusp " << k;
        }
    }
    for (int system : all_systems)
        std::printf("%-13s largest difference %.6f deg\n", std::string(house_system_name(system)).c_str(),
                    worst[system]);
}

TEST(Houses, TheAnglesOfTheKnownValueCharts) {
    for (const KnownAngles& c : known_angles) {
        PositionList p;
        chart_at(c.ramc, c.latitude, &p);
        // In the order of the columns of KnownAngles; the two have to change together.
        const int slots[4] = {slot_ascendant, slot_midheaven, slot_vertex, slot_east_point};
        for (int i = 0; i < 4; ++i) {
            const double difference = angle_difference(p[slots[i]], c.angles[i]);
            std::printf("RAMC %5.1f %-13s difference %.6f deg\n", static_cast<double>(c.ramc),
                        std::string(point_code(slots[i])).c_str(), difference);
            EXPECT_LT(difference, known_value_bound) << c.ramc << " slot " << slots[i];
        }
    }
}

// With RAMC 0 the equinox is on the meridian, so the Midheaven is 0. On the equator the horizon
// passes through the poles, which makes the Ascendant and the East Point the same point, 90
// degrees on.
TEST(Houses, RamcZeroAtTheEquatorPutsTheMidheavenAt0AndTheAscendantAt90) {
    PositionList p;
    chart_at(0.0f, 0.0f, &p);
    EXPECT_LT(angle_difference(p[slot_midheaven], 0.0), 1e-4);
    EXPECT_LT(angle_difference(p[slot_ascendant], 90.0), 1e-3);
    EXPECT_LT(angle_difference(p[slot_east_point], 90.0), 1e-3);
}

TEST(Houses, OppositeCuspsInEverySystemAtManyCharts) {
    for (int system : all_systems) {
        for (float ramc : {0.0f, 37.5f, 123.0f, 250.0f, 359.0f}) {
            for (float latitude : {0.0f, 40.75f, 360.0f - 33.87f, 60.0f}) {
                HouseWork work = chart_at(ramc, latitude);
                // The outcome is not looked at: should a chart fall back to another system, its
                // cusps must still be opposite in pairs.
                house_cusps(work, system);
                for (int k = 7; k <= 12; ++k) {
                    // Cusp 7 is compared with cusp 1, and so on to 12 with 6. A cusp 7 of 23.21806
                    // needs a cusp 1 of 203.21806; one of 203.21806 makes 383.21806, which the
                    // modulus brings back to 23.21806.
                    EXPECT_FLOAT_EQ(work.cusps[static_cast<std::size_t>(k - 6)],
                                    real_mod(work.cusps[static_cast<std::size_t>(k)] + 180.0f, 360.0f))
                        << system << " " << ramc << " " << latitude << " " << k;
                    EXPECT_GE(work.cusps[static_cast<std::size_t>(k)], 0.0f);
                    EXPECT_LT(work.cusps[static_cast<std::size_t>(k)], 360.0f);
                }
            }
        }
    }
}

TEST(Houses, CuspsFollowEachOtherAroundTheCircleAtMidLatitudes) {
    for (int system : all_systems) {
        for (float ramc : {15.0f, 200.0f}) {
            HouseWork work = chart_at(ramc, 40.75f);
            house_cusps(work, system);
            double total = 0;
            for (int k = 1; k <= 12; ++k) {
                // After cusp 12 comes cusp 1 again: 12 % 12 + 1 is 1.
                const float next = work.cusps[static_cast<std::size_t>(k % 12 + 1)];
                // The modulus gives a house that crosses 0 degrees its true width: from 355.71856
                // to 23.21806 is 27.4995, not -332.5005.
                const double width = real_mod_d(next - work.cusps[static_cast<std::size_t>(k)], 360.0);
                EXPECT_GT(width, 5.0) << system << " house " << k;
                total += width;
            }
            // Widths taken modulo 360 around a closed ring add up to a whole number of turns, so
            // cusps out of order would give 720 or more, and 360 shows that they go round just
            // once.
            EXPECT_NEAR(total, 360.0, 1e-3) << system;
        }
    }
}

// On the equator every semi-arc is 90 degrees, so dividing semi-arcs or the equator itself comes
// to the same 30 degree steps of right ascension that the meridian system uses.
TEST(Houses, AtTheEquatorKochPlacidusCampanusTopocentricAndRegiomontanusGiveTheMeridianCusps) {
    for (float ramc : {10.0f, 100.0f, 222.0f}) {
        HouseWork meridian = chart_at(ramc, 0.0f);
        house_cusps(meridian, house_meridian);
        for (int system : {house_koch, house_placidus, house_regiomontanus, house_campanus, house_topocentric}) {
            HouseWork work = chart_at(ramc, 0.0f);
            const HouseOutcome outcome = house_cusps(work, system);
            EXPECT_EQ(outcome.system_used, system);
            // The intermediate cusps above the horizon, where the systems differ at other
            // latitudes. The opposite ones follow from them by the rule of opposite cusps.
            for (int k : {8, 9, 11, 12}) {
                EXPECT_LT(angle_difference(work.cusps[static_cast<std::size_t>(k)],
                                           meridian.cusps[static_cast<std::size_t>(k)]), 2e-3)
                    << system << " ramc " << ramc << " cusp " << k;
            }
        }
    }
}

TEST(Houses, EqualHouseStepsThirtyDegreesFromTheAscendant) {
    PositionList p;
    HouseWork work = chart_at(123.0f, 51.5f, &p);
    house_cusps(work, house_equal);
    for (int k = 1; k <= 12; ++k) {
        // The expected value is not reduced: for cusp 12 it is 203.21806 + 330 = 533.21806, which
        // angle_difference has to treat as 173.21806.
        EXPECT_LT(angle_difference(work.cusps[static_cast<std::size_t>(k)], static_cast<double>(p[slot_ascendant]) + 30.0 * (k - 1)), 1e-3) << k;
    }
    // Cusp 10 is 293.2 and the Midheaven 300.8, over 7 degrees apart, so a routine that put the
    // Midheaven there would be noticed.
    EXPECT_GT(angle_difference(work.cusps[10], p[slot_midheaven]), 1.0);
}

TEST(Houses, MeridianCuspOneIsTheEastPointAndSlotsKeepTheTrueAngles) {
    PositionList p;
    HouseWork work = chart_at(123.0f, 51.5f, &p);
    house_cusps(work, house_meridian);
    EXPECT_LT(angle_difference(work.cusps[1], p[slot_east_point]), 1e-3);
    // The East Point and the Ascendant are some 12 degrees apart in this chart, so the check above
    // cannot pass by the two coinciding.
    EXPECT_GT(angle_difference(work.cusps[1], p[slot_ascendant]), 1.0);
}

TEST(Houses, ParsFortunaWraps) {
    // Sun 340 degrees past the Ascendant and Moon at 20: Ascendant - Sun + Moon is -320, so 40,
    // as Ascendant 10, Sun 350, Moon 20 gives 40.
    for (float ramc : {0.0f, 100.0f, 300.0f}) {
        // The Sun is to be placed relative to the Ascendant, so a first chart is computed just to
        // learn it; the Ascendant depends on time and place, not on the Sun or Moon.
        PositionList first;
        chart_at(ramc, 40.0f, &first);
        // Built by hand because chart_at would put its own Sun and Moon in.
        HouseWork work = house_work(ramc, obliquity_1950(), 40.0f);
        PositionList p;
        p[slot_sun] = real_mod(first[slot_ascendant] + 340.0f, 360.0f);
        p[slot_moon] = 20.0f;
        chart_angles(work, p);
        EXPECT_NEAR(p[slot_pars_fortuna], 40.0f, 1e-3f) << ramc;
    }
}

TEST(Houses, PlacidusElevenSettlesOnARootOfItsFunction) {
    HouseWork work = chart_at(75.0f, 45.0f);
    float cusp = 0;
    ASSERT_TRUE(placidus_semi_arc(work, 11, cusp));
    // The cusp's right ascension lies a third of its semi-arc x from the meridian.
    const float alpha = real_mod(atan_deg(tan_deg(cusp) * cos_deg(work.obliquity.epsilon)) + (cusp >= 90 && cusp < 270 ? 180.0f : 0.0f), 360.0f);
    const float x = (alpha - work.ramc) * 3.0f;
    // x / 3 + RAMC is alpha again, so f is zero when the cosine of the semi-arc equals the sine of
    // alpha times the chart's factor. That is the condition for a Placidus cusp, checked without
    // using the iteration that found it.
    const float f = cos_deg(x) - sin_deg(x / 3.0f + work.ramc) * work.placidus_k;
    EXPECT_LT(std::fabs(f), 1e-4f);
}

TEST(Houses, PolarLatitudeFallsBackToPorphyryForKochAndPlacidus) {
    struct Case {
        int system;
        float ramc;
    };
    // Koch: the ascensional difference is undefined; Placidus: the iteration does not settle.
    for (const Case& c : {Case{house_koch, 90.0f}, Case{house_placidus, 0.0f}}) {
        HouseWork work = chart_at(c.ramc, 75.0f);
        const HouseOutcome outcome = house_cusps(work, c.system);
        EXPECT_TRUE(outcome.fell_back) << c.system;
        EXPECT_EQ(outcome.system_used, house_porphyry);
        HouseWork porphyry = chart_at(c.ramc, 75.0f);
        house_cusps(porphyry, house_porphyry);
        // Exact equality: a fallback must leave the very cusps that asking for Porphyry gives,
        // with nothing left over from the failed attempt.
        EXPECT_EQ(work.cusps, porphyry.cusps);
    }
    // The chart in which Koch fails, to show that the fallback belongs to the system and not to
    // the latitude alone.
    HouseWork regio = chart_at(90.0f, 75.0f);
    EXPECT_FALSE(house_cusps(regio, house_regiomontanus).fell_back);
}
