#include "stages/wheel/wheel_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/angles.h"
#include "common/chart_points.h"

namespace wheel {

namespace {

// (x) reduced into 0 up to 360; a tiny negative x that the reduction rounds up to 360 is 0.
float reduced_360(float x) {
    float r = real_mod(x, 360.0f);
    if (!(r >= 0.0f && r < 360.0f)) r = 0.0f;
    return r;
}

// Rows of the N points of one house for 4 or fewer: each roughly where it stands between the
// cusps, on a scale of rows 1 to 7, never two on one row.
int row_for(float longitude, float cusp, float width, int j, int n, int previous_row) {
    float x = longitude - cusp;
    if (x < 0.0f) x += 360.0f;
    if (x >= 360.0f) x -= 360.0f;  // a longitude of 360 on a cusp at 0 counts as 0, as in its text
    const float f = width > 0.0f ? x / width : 0.0f;  // a house of width 0 places all at its start
    double row = std::floor(static_cast<double>(f * 7.0f) + 0.5) + 1.0;
    const int cap = j - n + 7;
    if (!(row <= cap)) row = cap;
    int r = static_cast<int>(row);
    while (r <= previous_row) ++r;
    return r;
}

}  // namespace

float house_width(const Table<float, 13>& cusps, int k) {
    float w = cusps[k + 1] - cusps[k];
    if (w < 0.0f) w += 360.0f;
    return w;
}

Table<PointPlace, 16> place_points(const Table<ChartPoint, 16>& points, const Table<float, 13>& cusps) {
    Table<float, 16> relative;
    std::vector<int> order;
    for (int p = 1; p <= chart_point_count; ++p) {
        if (!points[p].shown) continue;
        relative[p] = reduced_360(points[p].longitude - cusps[1]);
        order.push_back(p);
    }
    // Equal relative longitudes keep point-number order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return relative[a] < relative[b]; });

    Table<PointPlace, 16> places;
    Table<int, 12> count{};
    int k = 1;
    float bound = reduced_360(cusps[2] - cusps[1]);
    for (int p : order) {
        while (relative[p] >= bound && k < 12) {
            ++k;
            bound = k == 12 ? 360.0f : reduced_360(cusps[k + 1] - cusps[1]);
        }
        places[p].house = k;
        places[p].slot = ++count[k];
    }

    for (int house = 1; house <= house_count; ++house) {
        const int n = count[house];
        int previous_row = 0;
        for (int j = 1; j <= n; ++j) {
            const auto in_slot = std::find_if(order.begin(), order.end(), [&](int p) {
                return places[p].house == house && places[p].slot == j;
            });
            const int p = *in_slot;
            places[p].row = n >= 5 ? j
                                   : row_for(points[p].longitude, cusps[house], house_width(cusps, house),
                                             j, n, previous_row);
            previous_row = places[p].row;
        }
    }
    return places;
}

std::string slot_text(const ChartPoint& point) {
    const SignText t = angle_to_sign_text(point.longitude);
    return point.code + " " + t.degrees + t.sign + t.minutes + point.retrograde;
}

WheelLayout lay_out_wheel(const Table<ChartPoint, 16>& points, const Table<float, 13>& cusps) {
    WheelLayout layout;
    for (int k = 1; k <= house_count; ++k) {
        for (int r = 1; r <= rows_per_house; ++r) layout.house_rows[k][r] = std::string(10, ' ');
        layout.cusp_labels[k] = angle_to_sign_text(cusps[k]);
    }
    const Table<PointPlace, 16> places = place_points(points, cusps);
    for (int p = 1; p <= chart_point_count; ++p) {
        const PointPlace& place = places[p];
        if (place.house == 0 || place.row < 1 || place.row > rows_per_house) continue;
        layout.house_rows[place.house][place.row] = slot_text(points[p]);
    }
    return layout;
}

}  // namespace wheel
