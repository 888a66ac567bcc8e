#pragma once
// The wheel page around the picture: three header lines (zodiac, vernal point, house system and
// the titles from column 55), the nineteen centre texts, the legend and the closing form feed.
#include <string>
#include <vector>

#include "common/table.h"
#include "stages/wheel/chart_data.h"
#include "stages/wheel/wheel_picture.h"

namespace wheel {

inline constexpr int title_column = 55;
inline constexpr int title_field_width = 15;

// Blanks removed at both ends, then centred in width with the odd blank on the left; a text of
// width or more is left as it is.
std::string centred(const std::string& text, int width);

Table<std::string, 3> header_lines(const WheelChart& chart, const Table<std::string, 3>& titles);
Table<std::string, centre_row_count> centre_texts(const WheelChart& chart);
// "Abbreviations", an empty line and the eight legend lines.
Table<std::string, 10> legend_lines();

// The 63 page lines: header, wheel, legend and the form feed line, blanks at line ends dropped.
std::vector<std::string> wheel_page(const WheelChart& chart, const Table<std::string, 3>& titles);

}  // namespace wheel
