#pragma once
// Chart points into houses and rows: each house column has eight rows of 10-character slot
// texts; row 1 is the row next to the cusp that opens the house.
#include <string>

#include "common/table.h"
#include "stages/wheel/chart_data.h"
#include "stages/wheel/sign_texts.h"

namespace wheel {

inline constexpr int rows_per_house = 8;

struct PointPlace {
    int house = 0;  // 1 to 12; 0 for a point not shown
    int slot = 0;   // 1 for the first point of its house in zodiacal order
    int row = 0;    // may exceed 8, and is then not printed
};

struct WheelLayout {
    Table<Table<std::string, rows_per_house>, 12> house_rows;  // slot texts, 10 blanks when empty
    Table<SignText, 12> cusp_labels;
};

// Width of house k in degrees: cusp k+1 minus cusp k, plus 360 when negative.
float house_width(const Table<float, 13>& cusps, int k);
// House, slot and row of every shown point.
Table<PointPlace, 16> place_points(const Table<ChartPoint, 16>& points, const Table<float, 13>& cusps);
// 'ME  3LE30R': code, blank, degrees, sign, minutes, motion mark.
std::string slot_text(const ChartPoint& point);
WheelLayout lay_out_wheel(const Table<ChartPoint, 16>& points, const Table<float, 13>& cusps);

}  // namespace wheel
