#pragma once
// What a drawn chart wheel shows: the natal chart as its chart file holds it, the title lines,
// the job's aspect table and, for a bi-wheel, the transiting positions of one instant.
#include <optional>
#include <string>

#include "common/table.h"
#include "formats/aspect_file.h"
#include "formats/chart_file.h"
#include "formats/title_file.h"

namespace pictures {

// The transiting bodies 1 to 11 of one instant, on the ring outside the signs.
struct TransitRing {
    std::string label;                 // the instant as shown beside the wheel
    Table<float, 11> longitudes;       // degrees
    Table<bool, 11> retrograde;
};

struct WheelChart {
    ChartRecord chart;
    TitleFile titles;
    AspectFile aspects;
    std::optional<TransitRing> transits;
};

// The points drawn as glyphs on the wheel: the bodies 1 to 11 and the Pars Fortuna (16). The
// Ascendant and the Midheaven are the angles, drawn as axes.
inline constexpr int wheel_glyph_points[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16};

// Whether chart point 1 to 11 moved backwards on the day of the birth.
bool retrograde(const ChartRecord& chart, int point);

}  // namespace pictures
