/*
 * Encodes a computed chart into fixed-length records and writes them as one file. The first record
 * takes the positions and motions, the second the cusps, the birth data and the flags. A precise
 * chart gets two more records that repeat the places and cusps as doubles, so the first two have
 * the same layout in both cases. Everything is gathered in memory before the file is touched.
 */
#include "calc/chart_file.h"

#include <cstring>

#include "calc/natal_data.h"
#include "common/binary_fields.h"
#include "common/files.h"
#include "common/record_text.h"

void build_chart_records(const NatalData& data, const NatalChartValues& chart, uint8_t* record_1,
                         uint8_t* record_2) {
    namespace r1 = chart_record_1;
    namespace r2 = chart_record_2;
    // Cleared first, so that bytes no field covers, and the svp field of a chart that is not
    // sidereal, are zero and not leftover memory.
    std::memset(record_1, 0, chart_record_length);
    std::memset(record_2, 0, chart_record_length);

    // The Sun and Moon get four decimals in 32 bits, finer than the hundredths of the slots below:
    // 123.5 degrees is stored as 1235000.
    put_x10000_32(record_1 + r1::sun_x10000, chart.sun);
    put_x10000_32(record_1 + r1::moon_x10000, chart.moon);
    for (int slot = r1::first_position_slot; slot <= r1::last_position_slot; ++slot)
        put_angle_x100(record_1 + r1::position_word(slot), chart.positions[slot]);
    for (int k = 1; k <= r1::heliocentric_count; ++k) {
        // Longitudes use the angle encoding, while latitudes and daily motions can be negative and
        // use the signed one.
        put_angle_x100(record_1 + r1::heliocentric_longitude_word(k), chart.heliocentric[k].longitude);
        put_signed_x100(record_1 + r1::heliocentric_latitude_word(k), chart.heliocentric[k].latitude);
    }
    for (int point = 1; point <= r1::daily_motion_count; ++point)
        put_signed_x100(record_1 + r1::daily_motion_word(point), chart.daily_motions[point]);
    record_1[r1::blanks] = ' ';
    record_1[r1::blanks + 1] = ' ';

    for (int k = 1; k <= r2::cusp_count; ++k) put_angle_x100(record_2 + r2::cusp_word(k), chart.cusps[k]);
    put_text_field(record_2 + r2::name, data.name, r2::name_width);
    put_text_field(record_2 + r2::place, data.place, r2::place_width);
    // A Julian day times 10000 does not fit in 32 bits: 2445866.5 becomes 24458665000, hence the
    // 48-bit field.
    put_x10000_48(record_2 + r2::julian_day_x10000, chart.julian_day);
    put_int16_le(record_2 + r2::month, data.month);
    put_int16_le(record_2 + r2::day, data.day);
    put_int16_le(record_2 + r2::year, data.year);
    double_to_real4(data.clock_time, record_2 + r2::clock_time_real4);
    put_signed_x100(record_2 + r2::zone_hours_x100, data.zone_hours);
    put_text_field(record_2 + r2::zone_abbreviation, data.zone_abbreviation, r2::zone_abbreviation_width);
    put_int16_le(record_2 + r2::delta_t_seconds, data.delta_t);
    put_text_field(record_2 + r2::am_pm, data.am_pm, r2::am_pm_width);
    double_to_real4(chart.local_sidereal_time, record_2 + r2::local_sidereal_time_real4);
    double_to_real4(chart.st0, record_2 + r2::st0_real4);
    put_int16_le(record_2 + r2::chart_carry_word, chart.chart_carry_word);
    put_angle_x100(record_2 + r2::longitude_x100, data.longitude);
    put_angle_x100(record_2 + r2::latitude_x100, data.latitude);
    // A negative offset keeps its two's complement low 32 bits.
    if ((chart.chart_flags & chart_flag_sidereal) != 0) put_x10000_32(record_2 + r2::svp_x10000, chart.svp);
    put_int16_le(record_2 + r2::chart_flags, chart.chart_flags);
}

bool write_chart_file(const std::string& name, const NatalData& data, const NatalChartValues& chart) {
    uint8_t record_1[chart_record_length];
    uint8_t record_2[chart_record_length];
    build_chart_records(data, chart, record_1, record_2);
    std::string bytes(reinterpret_cast<const char*>(record_1), chart_record_length);
    bytes.append(reinterpret_cast<const char*>(record_2), chart_record_length);
    // The same flags are stored in record 2, so a reader can tell from them whether records 3 and
    // 4 follow.
    if ((chart.chart_flags & chart_flag_precise) != 0) {
        namespace rp = chart_record_precise;
        uint8_t record_3[chart_record_length] = {};
        uint8_t record_4[chart_record_length] = {};
        for (int slot = 1; slot <= 16; ++slot) {
            // Slots 1 and 2 come from the separate double values of the Sun and Moon; the others
            // are widened from the position list and gain no digits by it.
            const double value =
                slot == 1 ? chart.sun : slot == 2 ? chart.moon : static_cast<double>(chart.positions[slot]);
            put_double_le(record_3 + rp::position_field(slot), value);
        }
        for (int k = 1; k <= 12; ++k) put_double_le(record_4 + rp::cusp_field(k), chart.cusps[k]);
        bytes.append(reinterpret_cast<const char*>(record_3), chart_record_length);
        bytes.append(reinterpret_cast<const char*>(record_4), chart_record_length);
    }
    // The records go out in one call, in the order 1 to 4, and its result is the caller's only
    // sign of a failure.
    return replace_file(name, bytes);
}
