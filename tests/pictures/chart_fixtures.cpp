/*
 * Builds chart records and wheel charts for the picture tests, computing the house cusps and
 * angles and filling the rest with one fixed birth. The body longitudes go into a position list
 * first, the angles and cusps are worked out from the sidereal time and latitude, and the results
 * are then copied into the record. A wheel chart wraps such a record with two title lines and an
 * aspect table. A case must hold at least eleven body longitudes, since they are read without a
 * bounds check.
 */
#include "tests/pictures/chart_fixtures.h"

#include <cmath>

#include "astronomy/houses.h"
#include "common/angles.h"

namespace fixtures {

ChartRecord chart_record(const ChartCase& c) {
    ChartRecord chart;
    PositionList positions{};
    for (int i = 1; i <= 11; ++i) positions[i] = c.bodies[static_cast<std::size_t>(i - 1)];
    const Obliquity obliquity = mean_obliquity(0.85);
    // A south latitude is held as 360 plus its negative value: -33 becomes 327.
    const float latitude = c.latitude < 0 ? 360.0f + c.latitude : c.latitude;
    HouseWork work = house_work(c.ramc, obliquity, latitude);
    // Needs the bodies already in place, and must come before the copy of points 1 to 16 below,
    // since the case itself fills 1 to 11.
    chart_angles(work, positions);
    const HouseOutcome outcome = house_cusps(work, c.house_system);
    for (int i = 1; i <= 16; ++i) chart.longitudes[i] = positions[i];
    chart.sun_longitude = static_cast<double>(positions[1]);
    chart.moon_longitude = static_cast<double>(positions[2]);
    for (int k = 1; k <= 12; ++k) chart.cusps[k] = work.cusps[static_cast<std::size_t>(k)];
    // Entry 13 repeats the first cusp, so that house 12 also has a following cusp.
    chart.cusps[13] = chart.cusps[1];
    for (int i = 1; i <= 11; ++i) chart.daily_motion[i] = 50;
    for (int i : c.retrograde_bodies) chart.daily_motion[i] = -12;
    chart.name = "Test Chart";
    chart.place = "Boston, Mass.";
    chart.month = 6;
    chart.day = 14;
    chart.year = 1984;
    chart.clock_time = 10.5f;
    chart.am_pm = "PM";
    chart.zone_abbreviation = "EDT ";
    chart.zone_hundredths = 400;
    chart.delta_t = 54;
    chart.geo_latitude = latitude;
    chart.geo_longitude = 360.0f - 71.07f;
    chart.flags = static_cast<int16_t>(outcome.system_used);
    return chart;
}

AspectFile aspect_table(float conjunction, float sextile, float square, float trine, float opposition) {
    AspectFile table;
    const char* names[5] = {"conjunct", "sextile", "square", "trine", "opposed"};
    const float angles[5] = {360, 60, 90, 120, 180};
    const float orbs[5] = {conjunction, sextile, square, trine, opposition};
    const int16_t qualities[5] = {2, -1, 0, -1, 0};
    table.count = 5;
    for (int j = 1; j <= 5; ++j)
        table.entries[j] = {names[j - 1], angles[j - 1], orbs[j - 1], qualities[j - 1]};
    return table;
}

pictures::WheelChart wheel_chart(const ChartCase& c, const AspectFile& aspects) {
    pictures::WheelChart chart;
    chart.chart = chart_record(c);
    chart.titles.lines[1] = "Skyledger Test";
    chart.titles.lines[2] = "12 Any Street";
    chart.aspects = aspects;
    return chart;
}

}  // namespace fixtures
