/*
 * Fills the natal fields of the stage state block from a chart file: first the stored record, then
 * the full-precision places over it where the chart has them, and last the values that depend on
 * both the chart and the block. A failed read returns before the block is touched.
 */
#include "stages/prep/chart_data.h"

#include <cstdint>

#include "formats/chart_file.h"
#include "formats/chart_file_layout.h"
#include "common/chart_points.h"
#include "common/sidereal_offset.h"

std::string without_outer_blanks(const std::string& text) {
    std::size_t first = 0;
    while (first < text.size() && text[first] == ' ') ++first;
    // The end never passes below first, so a text of blanks alone gives an empty string.
    std::size_t end = text.size();
    while (end > first && text[end - 1] == ' ') --end;
    return text.substr(first, end - first);
}

Outcome<bool> chart_file_is_precise(const std::string& chart_file_name) {
    const Outcome<ChartRecord> chart = read_chart_file(chart_file_name);
    if (!chart) return failure(chart.message);
    return (chart->flags & chart_flag_precise) != 0;
}

Outcome<Done> load_chart_data(const std::string& chart_file_name, StageStateBlock& block) {
    const Outcome<ChartRecord> read = read_chart_file(chart_file_name);
    if (!read) return failure(read.message);
    const ChartRecord& chart = *read;
    put_chart_in_block(chart, block);
    block.natal_name = without_outer_blanks(chart.name);

    // A precise chart's places at full precision replace the rounded words, when present.
    if (chart.full_precision) {
        block.natal_sun_longitude = chart.full_precision->longitudes[1];
        block.natal_moon_longitude = chart.full_precision->longitudes[2];
        for (int slot = 1; slot <= chart_point_count; ++slot)
            block.natal_positions[slot] = static_cast<float>(chart.full_precision->longitudes[slot]);
        for (int cusp = 1; cusp <= house_count; ++cusp)
            block.natal_cusps[cusp] = static_cast<float>(chart.full_precision->cusps[cusp]);
        // Slot 13 repeats the first cusp, so that house 12 can end at cusp n + 1 like the others;
        // it must follow the loop that replaces cusp 1.
        block.natal_cusps[13] = block.natal_cusps[1];
    }
    if (block.chart_flags & chart_flag_sidereal) block.precession_correction = no;
    // Reads the Julian day from the block, so the chart has to be put there first.
    block.natal_sidereal_offset = sidereal_offset(block.natal_julian_day);
    return done();
}
