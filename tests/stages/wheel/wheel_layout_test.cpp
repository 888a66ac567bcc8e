#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "common/chart_points.h"
#include "stages/wheel/chart_data.h"
#include "stages/wheel/wheel_layout.h"

using namespace wheel;

namespace {

// Only the listed points are shown, at the given longitudes.
Table<ChartPoint, 16> shown_points(const std::vector<std::pair<int, float>>& at) {
    Table<ChartPoint, 16> points;
    for (int p = 1; p <= 16; ++p) points[p] = {std::string(point_code(p)), 0.0f, ' ', false};
    for (const auto& [p, longitude] : at) {
        points[p].longitude = longitude;
        points[p].shown = true;
    }
    return points;
}

Table<float, 13> equal_cusps(float first = 0.0f) {
    Table<float, 13> cusps;
    for (int k = 1; k <= 12; ++k) {
        float c = first + 30.0f * static_cast<float>(k - 1);
        if (c >= 360.0f) c -= 360.0f;
        cusps[k] = c;
    }
    cusps[13] = cusps[1];
    return cusps;
}

}  // namespace

TEST(RowsWithinAHouse, WorkedExamples) {
    const struct {
        const char* what;
        std::vector<float> longitudes;  // points 1, 2, ... in house 1 of 30-degree houses
        std::vector<int> rows;
    } cases[] = {
        {"one point at the start", {0.0f}, {1}},
        {"one point in the middle", {15.0f}, {5}},
        {"one point near the end", {29.9f}, {7}},
        {"two points a few minutes apart", {10.0f, 10.05f}, {3, 4}},
        {"four points near the end", {29.0f, 29.2f, 29.4f, 29.6f}, {4, 5, 6, 7}},
        {"four points spread", {1.0f, 8.0f, 16.0f, 25.0f}, {1, 3, 5, 7}},
        {"five points, all near the end", {29.0f, 29.1f, 29.2f, 29.3f, 29.4f}, {1, 2, 3, 4, 5}},
        {"nine points", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int, float>> at;
        for (std::size_t i = 0; i < c.longitudes.size(); ++i) at.push_back({static_cast<int>(i) + 1, c.longitudes[i]});
        const Table<PointPlace, 16> places = place_points(shown_points(at), equal_cusps());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const PointPlace& place = places[static_cast<int>(i) + 1];
            EXPECT_EQ(place.house, 1) << c.what;
            EXPECT_EQ(place.slot, static_cast<int>(i) + 1) << c.what;
            EXPECT_EQ(place.row, c.rows[i]) << c.what << ", point " << i + 1;
        }
    }
}

TEST(PointsIntoHouses, SortedByLongitudeFromTheFirstCusp) {
    // Cusp 1 at 350: a point at 5 degrees is in house 1 after one at 351.
    const auto points = shown_points({{1, 5.0f}, {2, 351.0f}, {3, 45.0f}, {4, 349.0f}});
    const Table<PointPlace, 16> places = place_points(points, equal_cusps(350.0f));
    EXPECT_EQ(places[2].house, 1);
    EXPECT_EQ(places[2].slot, 1);
    EXPECT_EQ(places[1].house, 1);
    EXPECT_EQ(places[1].slot, 2);
    EXPECT_EQ(places[3].house, 2);
    EXPECT_EQ(places[4].house, 12);
    EXPECT_EQ(places[5].house, 0);  // not shown
}

TEST(PointsIntoHouses, APointOnTheNextCuspBelongsToTheNextHouse) {
    const Table<PointPlace, 16> places =
        place_points(shown_points({{1, 30.0f}, {2, 29.99f}, {3, 330.0f}}), equal_cusps());
    EXPECT_EQ(places[1].house, 2);
    EXPECT_EQ(places[1].row, 1);
    EXPECT_EQ(places[2].house, 1);
    EXPECT_EQ(places[3].house, 12);
}

TEST(PointsIntoHouses, ALongitudeOf360CountsAs0) {
    // The chart file holds 36000 hundredths (or 3600000 ten-thousandths) for a point just below
    // 360 degrees; on a cusp at 0 it stands at the start of the house, not at its end.
    const Table<PointPlace, 16> places =
        place_points(shown_points({{1, 360.0f}, {3, 360.0f}, {4, 15.0f}}), equal_cusps());
    EXPECT_EQ(places[1].house, 1);
    EXPECT_EQ(places[1].row, 1);
    EXPECT_EQ(places[3].row, 2);
    EXPECT_EQ(places[4].row, 5);
}

TEST(PointsIntoHouses, EqualLongitudesKeepPointNumberOrder) {
    const Table<PointPlace, 16> places =
        place_points(shown_points({{9, 100.0f}, {3, 100.0f}, {16, 100.0f}}), equal_cusps());
    EXPECT_EQ(places[3].slot, 1);
    EXPECT_EQ(places[9].slot, 2);
    EXPECT_EQ(places[16].slot, 3);
    EXPECT_EQ(places[3].house, 4);
}

TEST(PointsIntoHouses, AHouseOfWidthZeroPlacesItsPointsAsAtItsStart) {
    Table<float, 13> cusps;
    for (int k = 1; k <= 13; ++k) cusps[k] = 100.0f;  // every house has width 0
    const Table<PointPlace, 16> places =
        place_points(shown_points({{1, 10.0f}, {2, 200.0f}, {3, 300.0f}}), cusps);
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(places[p].house, 12) << p;
    EXPECT_EQ(places[2].row, 1);  // 200 is the first from cusp 1 at 100
    EXPECT_EQ(places[3].row, 2);
    EXPECT_EQ(places[1].row, 3);
}

TEST(WheelLayout, NineOrMorePointsShowOnlyEight) {
    std::vector<std::pair<int, float>> at;
    for (int p = 1; p <= 10; ++p) at.push_back({p, 60.5f + static_cast<float>(p)});
    const auto points = shown_points(at);
    const WheelLayout layout = lay_out_wheel(points, equal_cusps());
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(layout.house_rows[3][r], slot_text(points[r])) << r;
    for (int k = 1; k <= 12; ++k)
        for (int r = 1; r <= 8; ++r)
            if (k != 3) {
                EXPECT_EQ(layout.house_rows[k][r], std::string(10, ' '));
            }
}

TEST(WheelLayout, CuspLabels) {
    Table<float, 13> cusps = equal_cusps(359.999f);
    const WheelLayout layout = lay_out_wheel(shown_points({}), cusps);
    EXPECT_EQ(layout.cusp_labels[1].degrees + layout.cusp_labels[1].sign + layout.cusp_labels[1].minutes, " 0AR00");
    cusps = equal_cusps(0.0f);
    const WheelLayout at_zero = lay_out_wheel(shown_points({}), cusps);
    EXPECT_EQ(at_zero.cusp_labels[1].degrees + at_zero.cusp_labels[1].sign + at_zero.cusp_labels[1].minutes, " 0AR00");
    EXPECT_EQ(at_zero.cusp_labels[5].sign, "LE");
}

TEST(ChartPoints, ShownFlagsByHouseSystem) {
    for (int system = 1; system <= 8; ++system) {
        WheelChart chart;
        chart.flags = static_cast<int16_t>(system | 16);
        const Table<ChartPoint, 16> points = chart_points(chart);
        for (int p = 1; p <= 11; ++p) EXPECT_TRUE(points[p].shown) << p;
        EXPECT_TRUE(points[16].shown);
        EXPECT_EQ(points[12].shown, system == 5) << "AS, system " << system;
        EXPECT_EQ(points[13].shown, system == 7) << "MC, system " << system;
        EXPECT_FALSE(points[14].shown);
        EXPECT_FALSE(points[15].shown);
    }
}

TEST(ChartPoints, MotionMarksAndCodes) {
    WheelChart chart;
    chart.daily_motion[3] = -35;
    chart.daily_motion[11] = -5;
    chart.daily_motion[1] = 95;
    const Table<ChartPoint, 16> points = chart_points(chart);
    EXPECT_EQ(points[3].retrograde, 'R');
    EXPECT_EQ(points[11].retrograde, 'R');
    EXPECT_EQ(points[1].retrograde, ' ');
    EXPECT_EQ(points[2].retrograde, ' ');  // no motion is not retrograde
    for (int p = 12; p <= 16; ++p) EXPECT_EQ(points[p].retrograde, ' ');
    EXPECT_EQ(points[7].code, "SA");
    EXPECT_EQ(points[16].code, "PF");
}
