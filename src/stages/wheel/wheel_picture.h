#pragma once
// The 49-line picture of the wheel: outer and inner circles, the horizon and the dotted house
// divisions in asterisks, with the slots, cusp labels and centre rows written into it.
#include <string>

#include "common/table.h"
#include "stages/wheel/wheel_layout.h"

namespace wheel {

inline constexpr int wheel_line_count = 49;
inline constexpr int centre_row_count = 19;

// Widths of centre rows 1 to 19; every row is centred on column 40.
const Table<int, centre_row_count>& centre_row_widths();
// Line n of the picture with its fields still marked (for checking positions).
const char* wheel_picture_line(int line);
// Text cut or padded with blanks to exactly width characters.
std::string fitted(const std::string& text, int width);
// The 49 lines with every field filled; a centre text is cut to its row.
Table<std::string, wheel_line_count> draw_wheel(const WheelLayout& layout,
                                               const Table<std::string, centre_row_count>& centre);

}  // namespace wheel
