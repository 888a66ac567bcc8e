/*
 * Turns a chart file's fixed-length binary records into the natal fields of the stage state block.
 * load_chart_data first decodes the fields of records 1 and 2, then, for a chart flagged precise,
 * writes double-precision places and cusps over the rounded ones, and last derives what depends on
 * the flags and the Julian day. chart_file_is_precise looks at the same flag without touching a
 * block.
 */
#include "prep/chart_data.h"

#include <cstdint>

#include "common/binary_fields.h"
#include "formats/chart_file_layout.h"
#include "common/files.h"
#include "common/record_text.h"
#include "common/sidereal_offset.h"

// Strips the space character alone, so tabs stay. Text of blanks only gives an empty string: for
// three blanks first stops at 3, end stays 3 and the length is 0.
std::string without_outer_blanks(const std::string& text) {
    std::size_t first = 0;
    while (first < text.size() && text[first] == ' ') ++first;
    std::size_t end = text.size();
    while (end > first && text[end - 1] == ' ') --end;
    return text.substr(first, end - first);
}

bool chart_file_is_precise(const std::string& chart_file_name) {
    std::optional<RecordFile> file =
        open_record_file(chart_file_name, chart_record_length, RecordAccess::read_only);
    if (!file) return false;
    uint8_t r2[chart_record_length];
    const bool whole = read_record(*file, 2, r2);
    close_record_file(*file);
    // The short-circuit keeps r2 from being looked at after a failed read, since the array starts
    // uninitialised.
    return whole && (get_int16_le(r2 + chart_record_2::chart_flags) & chart_flag_precise) != 0;
}

bool load_chart_data(const std::string& chart_file_name, StageStateBlock& block) {
    namespace f1 = chart_record_1;
    namespace f2 = chart_record_2;
    std::optional<RecordFile> file =
        open_record_file(chart_file_name, chart_record_length, RecordAccess::read_only);
    if (!file) return false;
    uint8_t r1[chart_record_length];
    uint8_t r2[chart_record_length];
    // Both records are in hand before the first assignment to the block, so a short file cannot
    // leave it half filled.
    const bool whole = read_record(*file, 1, r1) && read_record(*file, 2, r2);
    close_record_file(*file);
    if (!whole) return false;

    block.natal_sun_longitude = x10000_32_at(r1 + f1::sun_x10000);
    block.natal_moon_longitude = x10000_32_at(r1 + f1::moon_x10000);
    // The Sun and Moon slots come from the finer x10000 values, narrowed to float here; the
    // separate longitude fields keep the value as decoded.
    block.natal_positions[1] = static_cast<float>(block.natal_sun_longitude);
    block.natal_positions[2] = static_cast<float>(block.natal_moon_longitude);
    for (int slot = f1::first_position_slot; slot <= f1::last_position_slot; ++slot)
        block.natal_positions[slot] = angle_x100_at(r1 + f1::position_word(slot));

    for (int cusp = 1; cusp <= f2::cusp_count; ++cusp) block.natal_cusps[cusp] = angle_x100_at(r2 + f2::cusp_word(cusp));
    // Cusp 13 repeats cusp 1, so cusp n + 1 can be read for house 12 too.
    block.natal_cusps[13] = block.natal_cusps[1];
    block.natal_name = without_outer_blanks(text_field(r2 + f2::name, f2::name_width));
    block.natal_place = text_field(r2 + f2::place, f2::place_width);
    block.natal_julian_day = x10000_48_at(r2 + f2::julian_day_x10000);
    block.calendar_date.month = get_int16_le(r2 + f2::month);
    block.calendar_date.day = get_int16_le(r2 + f2::day);
    block.calendar_date.year = get_int16_le(r2 + f2::year);
    block.natal_time = real4_to_float(r2 + f2::clock_time_real4);
    block.natal_zone_hours = signed_x100_at(r2 + f2::zone_hours_x100);
    block.natal_zone_abbreviation = text_field(r2 + f2::zone_abbreviation, f2::zone_abbreviation_width);
    block.natal_am_pm = text_field(r2 + f2::am_pm, f2::am_pm_width);
    block.local_sidereal_time = real4_to_float(r2 + f2::local_sidereal_time_real4);
    block.sidereal_time_greenwich = real4_to_float(r2 + f2::st0_real4);
    block.chart_carry_word = get_int16_le(r2 + f2::chart_carry_word);
    block.natal_longitude = angle_x100_at(r2 + f2::longitude_x100);
    block.natal_latitude = angle_x100_at(r2 + f2::latitude_x100);
    block.chart_flags = get_int16_le(r2 + f2::chart_flags);

    // A precise chart's places at full precision replace the rounded words, when present.
    if ((block.chart_flags & chart_flag_precise) != 0) {
        namespace rp = chart_record_precise;
        std::optional<RecordFile> again =
            open_record_file(chart_file_name, chart_record_length, RecordAccess::read_only);
        uint8_t r3[chart_record_length];
        uint8_t r4[chart_record_length];
        // Both records must read whole before either is used; otherwise the rounded values stay,
        // and the load still succeeds.
        if (again && read_record(*again, rp::first_record, r3) && read_record(*again, rp::first_record + 1, r4)) {
            block.natal_sun_longitude = get_double_le(r3 + rp::position_field(1));
            block.natal_moon_longitude = get_double_le(r3 + rp::position_field(2));
            for (int slot = 1; slot <= 16; ++slot)
                block.natal_positions[slot] = static_cast<float>(get_double_le(r3 + rp::position_field(slot)));
            for (int cusp = 1; cusp <= 12; ++cusp)
                block.natal_cusps[cusp] = static_cast<float>(get_double_le(r4 + rp::cusp_field(cusp)));
            // Cusp 1 has just changed, so its copy has to be renewed.
            block.natal_cusps[13] = block.natal_cusps[1];
        }
        if (again) close_record_file(*again);
    }
    // Only ever switched off here; for other charts the setting already in the block stands.
    if (block.chart_flags & chart_flag_sidereal) block.precession_correction = no;
    block.natal_sidereal_offset = sidereal_offset(block.natal_julian_day);
    return true;
}
