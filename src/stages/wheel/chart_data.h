#pragma once
// The chart data of the wheel: the chart file as the wheel stage reads it, the chart points with
// their motion marks and shown flags, and the copy into the stage state block.
#include <cstdint>
#include <optional>
#include <string>

#include "common/state_block.h"
#include "common/table.h"
#include "formats/chart_file.h"

namespace wheel {

// The chart as the wheel prints it: the chart file's record.
using WheelChart = ChartRecord;

struct ChartPoint {
    std::string code;      // 2 characters
    float longitude = 0;   // degrees
    char retrograde = ' '; // 'R' or a blank
    bool shown = false;    // printed in the wheel
};

int house_system_of(int16_t flags);  // 1 to 8, or 0 when the flags hold no known system
bool is_sidereal(int16_t flags);
// The heading of the wheel page: "Koch Houses" ... "Equal Houses" ... "Porphyry Houses", and
// "Unknown Houses" for a number that names no system.
std::string house_system_heading(int system);

Table<ChartPoint, 16> chart_points(const WheelChart& chart);
// The name and place for printing: "Name not given" and "Place not given" when blank.
std::string printed_name(const WheelChart& chart);
std::string printed_place(const WheelChart& chart);

// The chart values into the natal fields of the block, delta T into its delta T field.
void copy_chart_into_block(const WheelChart& chart, StageStateBlock& block);

// Text with blanks removed at both ends.
std::string trimmed(const std::string& text);

}  // namespace wheel
