/*
 * Checks house cusps and chart angles by the geometry they must satisfy: opposite cusps lie 180
 * degrees apart, twelve houses close one circle, several systems agree at the equator, and a
 * solved cusp satisfies its own equation. chart_at prepares a chart with house_work and then
 * chart_angles; house_cusps then fills work.cusps, indexed 1 to 12, for one system. Its outcome
 * tells which system was really used, since Koch and Placidus can give way to Porphyry at polar
 * latitudes.
 */
#include <gtest/gtest.h>

#include "calc/houses.h"
#include "common/angles.h"
#include "tests/calc/support.h"

namespace {

Obliquity obliquity_1950() { return mean_obliquity(0.5); }

// Sun and Moon must be in place before chart_angles runs, because it derives the Pars Fortuna from
// them besides filling the angle slots. positions_out, when given, receives the completed list;
// tests that need only the cusps leave it null.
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

}  // namespace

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
            // Southern latitudes are written modulo 360, so 33.87 south is 326.13.
            for (float latitude : {0.0f, 40.75f, 360.0f - 33.87f, 60.0f}) {
                HouseWork work = chart_at(ramc, latitude);
                house_cusps(work, system);
                for (int k = 7; k <= 12; ++k) {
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
                const float next = work.cusps[static_cast<std::size_t>(k % 12 + 1)];
                // The difference is wrapped, so a house from 350 to 20 is 30 wide and not -330. A
                // cusp out of order would give a width near a full circle, and the sum would then
                // be a larger multiple of 360.
                const double width = real_mod_d(next - work.cusps[static_cast<std::size_t>(k)], 360.0);
                EXPECT_GT(width, 5.0) << system << " house " << k;
                total += width;
            }
            EXPECT_NEAR(total, 360.0, 1e-3) << system;
        }
    }
}

TEST(Houses, AtTheEquatorKochPlacidusCampanusTopocentricAndRegiomontanusGiveTheMeridianCusps) {
    for (float ramc : {10.0f, 100.0f, 222.0f}) {
        HouseWork meridian = chart_at(ramc, 0.0f);
        house_cusps(meridian, house_meridian);
        for (int system : {house_koch, house_placidus, house_regiomontanus, house_campanus, house_topocentric}) {
            HouseWork work = chart_at(ramc, 0.0f);
            const HouseOutcome outcome = house_cusps(work, system);
            // Without this, a fallback to Porphyry would show only as a puzzling cusp error; the
            // requested system itself must have done the work.
            EXPECT_EQ(outcome.system_used, system);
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
        EXPECT_LT(angle_difference(work.cusps[static_cast<std::size_t>(k)], static_cast<double>(p[slot_ascendant]) + 30.0 * (k - 1)), 1e-3) << k;
    }
    EXPECT_GT(angle_difference(work.cusps[10], p[slot_midheaven]), 1.0);
}

TEST(Houses, MeridianCuspOneIsTheEastPointAndSlotsKeepTheTrueAngles) {
    PositionList p;
    HouseWork work = chart_at(123.0f, 51.5f, &p);
    house_cusps(work, house_meridian);
    EXPECT_LT(angle_difference(work.cusps[1], p[slot_east_point]), 1e-3);
    EXPECT_GT(angle_difference(work.cusps[1], p[slot_ascendant]), 1.0);
}

TEST(Houses, ParsFortunaWraps) {
    // Sun 340 degrees past the Ascendant and Moon at 20: Ascendant - Sun + Moon is -320, so 40,
    // as Ascendant 10, Sun 350, Moon 20 gives 40.
    for (float ramc : {0.0f, 100.0f, 300.0f}) {
        PositionList first;
        // The Ascendant depends on ramc and latitude, not on Sun or Moon, so this first pass
        // yields the value the second is built around. Both passes must use the same ramc and
        // latitude.
        chart_at(ramc, 40.0f, &first);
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
    // The arctangent gives only -90 to 90, so alpha adds 180 for cusps from 90 up to 270: cusp 120
    // has an arctangent near -58 and alpha near 122.
    const float x = (alpha - work.ramc) * 3.0f;
    // x / 3 + ramc is alpha again, so f is zero where cos x equals placidus_k times the sine of
    // alpha. Testing this residual needs no cusp value known beforehand.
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
        // The match is exact, so no cusp of the abandoned system may remain in the array.
        EXPECT_EQ(work.cusps, porphyry.cusps);
    }
    // Regiomontanus holds at the very ramc and latitude where Koch failed, so the fallback belongs
    // to the system and not to the latitude alone.
    HouseWork regio = chart_at(90.0f, 75.0f);
    EXPECT_FALSE(house_cusps(regio, house_regiomontanus).fell_back);
}
