/*
 * Turns a chart record into what the wheel page needs. The flags yield the house system and the
 * zodiac, and the house system in turn decides which of the extra points chart_points marks as
 * shown. Blank names and places get a substitute text, and the record's values are copied into the
 * state block.
 */
#include "stages/wheel/chart_data.h"

#include "common/binary_fields.h"
#include "formats/chart_file_layout.h"
#include "common/chart_points.h"
#include "common/record_text.h"
#include "stages/wheel/sign_texts.h"

namespace wheel {

int house_system_of(int16_t flags) {
    const int system = flags & chart_flag_house_system_mask;
    return system >= 1 && system <= 8 ? system : 0;
}

bool is_sidereal(int16_t flags) { return (flags & chart_flag_sidereal) != 0; }

std::string house_system_heading(int system) {
    const std::string_view name = house_system_name(system);
    if (name.empty()) return "Unknown Houses";
    // "Equal House" names its houses already.
    return std::string(name) + (name.ends_with(" House") ? "s" : " Houses");
}

Table<ChartPoint, 16> chart_points(const WheelChart& chart) {
    const int system = house_system_of(chart.flags);
    Table<ChartPoint, 16> points;
    for (int p = 1; p <= chart_point_count; ++p) {
        ChartPoint& point = points[p];
        point.code = std::string(point_code(p));
        point.longitude = chart.longitudes[p];
        // Points above 11 get no motion mark; the test order leaves their daily motion unread.
        point.retrograde = p <= 11 && chart.daily_motion[p] < 0 ? 'R' : ' ';
        // Points 1 to 11 and 16 are shown under every house system, 12 only under system 5 and 13
        // only under system 7.
        if (p <= 11 || p == 16) point.shown = true;
        else if (p == 12) point.shown = system == 5;
        else if (p == 13) point.shown = system == 7;
        else point.shown = false;
    }
    return points;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string printed_name(const WheelChart& chart) {
    // Trimming serves only the test; the name goes back with its blanks, which centred removes
    // later.
    return trimmed(chart.name).empty() ? "Name not given" : chart.name;
}

std::string printed_place(const WheelChart& chart) {
    return trimmed(chart.place).empty() ? "Place not given" : chart.place;
}

void copy_chart_into_block(const WheelChart& chart, StageStateBlock& block) {
    put_chart_in_block(chart, block);
    block.delta_t = chart.delta_t;
}

}  // namespace wheel
