#pragma once
// Where things stand on the drawn wheel: the radii of its rings, the screen place of a longitude
// (the Ascendant on the left, longitudes growing counterclockwise), glyphs spread apart so that
// none covers another, and the aspects between the natal points that lie within their orbs.
#include <vector>

#include "common/table.h"
#include "formats/aspect_file.h"

namespace pictures {

struct WheelGeometry {
    double width = 0, height = 0;  // points, the wheel and the chart data beside it
    double cx = 0, cy = 0;         // centre of the wheel
    double zodiac_outer = 0;       // the ring of the signs, with the degree ticks on its inside
    double zodiac_inner = 0;
    double glyph_radius = 0;       // centres of the natal bodies' glyphs
    double aspect_radius = 0;      // the circle the aspect lines join and the cusps start from
    double transit_radius = 0;     // centres of the transiting glyphs (bi-wheel)
    double outer_radius = 0;       // the outermost circle
    double angle_label_radius = 0; // where "Asc", "MC", "Dsc" and "IC" stand
    double panel_x = 0;            // left edge of the chart data
};
WheelGeometry wheel_geometry(bool bi_wheel);

struct Point {
    double x = 0, y = 0;
};
// Degrees counterclockwise from the right, the y axis pointing up: the Ascendant at 180.
double screen_angle(double longitude, double ascendant);
Point at_longitude(const WheelGeometry& g, double longitude, double ascendant, double radius);

// Longitudes (degrees) moved apart so that neighbours are at least min_separation degrees from
// each other, each cluster of close ones spread evenly about the mean of its true places; the
// result is in the order given. When all cannot fit, they stand evenly round the circle.
std::vector<double> spread_longitudes(const std::vector<double>& longitudes, double min_separation);

// An aspect between two natal points within its orb: the separation differs from the aspect's
// angle by at most the orb. An orb below 0 is never drawn; of two aspects a pair is within, the
// closer one (the first in the table on a tie).
struct NatalAspect {
    int first = 0, second = 0;  // chart points 1 to 13, first < second
    int aspect = 0;             // entry of the table
    double difference = 0;      // degrees from the exact angle
};
std::vector<NatalAspect> natal_aspects(const Table<float, 16>& longitudes, const AspectFile& table);
// The separation of two longitudes, 0 to 180 degrees.
double separation(double a, double b);

}  // namespace pictures
