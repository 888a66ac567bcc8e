#pragma once
// The data of a chart as the pictures print it beside the wheel and on the report's chart page:
// name, date, time and zone, place and coordinates, house system and zodiac, and the house each
// point stands in.
#include <string>
#include <vector>

#include "common/table.h"
#include "formats/chart_file.h"

namespace pictures {

struct LabelledValue {
    std::string label;
    std::string value;
};

// The chart's name ("Name not given" when blank) and its data, one labelled value a line.
std::string chart_name(const ChartRecord& chart);
std::vector<LabelledValue> chart_data(const ChartRecord& chart);
// The house 1 to 12 a longitude falls in, by the cusps 1 to 12 (cusp 13 is not used); a
// longitude on a cusp belongs to the house the cusp opens.
int house_of(double longitude, const Table<float, 13>& cusps);
// 'h:mm:ss' with the carries of the seconds and minutes.
std::string clock_text(double hours);

}  // namespace pictures
