#include "calc/chart_file.h"

#include <cmath>
#include <cstring>

#include "calc/natal_data.h"
#include "common/binary_fields.h"
#include "common/files.h"

namespace {

void put_text(uint8_t* record, int offset, const std::string& text, int width) {
    for (int i = 0; i < width; ++i) {
        record[offset + i] =
            static_cast<uint8_t>(i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : ' ');
    }
}

void put_signed_word(uint8_t* p, int64_t value) {
    put_int16_le(p, static_cast<int16_t>(value < -32768 ? -32768 : value > 32767 ? 32767 : value));
}

}  // namespace

int16_t chart_flags_word(int house_system, int zodiac, int option_111, int option_122) {
    int word = house_system & 15;
    if (zodiac == 1) word |= chart_flag_sidereal;
    word |= (option_111 & 3) << 9;
    word |= (option_122 & 1) << 12;
    return static_cast<int16_t>(word);
}

int64_t scaled_half_up(double value, double scale) {
    const double product = std::floor(value * scale + 0.5);
    if (!std::isfinite(product) || std::fabs(product) > 1e15) return 0;
    return static_cast<int64_t>(product);
}

uint16_t angle_word(float degrees) {
    int64_t value = scaled_half_up(static_cast<double>(degrees), 100.0);
    if (value < 0 || value > 65535) value = 0;
    return static_cast<uint16_t>(value);
}

void build_chart_records(const NatalData& data, const NatalChartValues& chart, uint8_t* record_1,
                         uint8_t* record_2) {
    namespace r1 = chart_record_1;
    namespace r2 = chart_record_2;
    std::memset(record_1, 0, chart_record_length);
    std::memset(record_2, 0, chart_record_length);

    put_uint32_le(record_1 + r1::sun_x10000, static_cast<uint32_t>(scaled_half_up(chart.sun, 10000)));
    put_uint32_le(record_1 + r1::moon_x10000, static_cast<uint32_t>(scaled_half_up(chart.moon, 10000)));
    for (int slot = 3; slot <= 16; ++slot) {
        put_uint16_le(record_1 + r1::positions_x100 + 2 * (slot - 3), angle_word(chart.positions[slot]));
    }
    for (int k = 1; k <= 9; ++k) {
        put_uint16_le(record_1 + r1::heliocentric_longitudes_x100 + 2 * (k - 1),
                      angle_word(chart.heliocentric[k].longitude));
        put_signed_word(record_1 + r1::heliocentric_latitudes_x100 + 2 * (k - 1),
                        scaled_half_up(chart.heliocentric[k].latitude, 100));
    }
    for (int point = 1; point <= 11; ++point) {
        put_signed_word(record_1 + r1::daily_motions_x100 + 2 * (point - 1),
                        scaled_half_up(chart.daily_motions[point], 100));
    }
    record_1[r1::blanks] = ' ';
    record_1[r1::blanks + 1] = ' ';

    for (int k = 1; k <= 12; ++k) put_uint16_le(record_2 + r2::cusps_x100 + 2 * (k - 1), angle_word(chart.cusps[k]));
    put_text(record_2, r2::name, data.name, 24);
    put_text(record_2, r2::place, data.place, 24);
    put_uint48_le(record_2 + r2::julian_day_x10000,
                  static_cast<uint64_t>(scaled_half_up(chart.julian_day, 10000)));
    put_int16_le(record_2 + r2::month, data.month);
    put_int16_le(record_2 + r2::day, data.day);
    put_int16_le(record_2 + r2::year, data.year);
    double_to_real4(data.clock_time, record_2 + r2::clock_time_real4);
    put_signed_word(record_2 + r2::zone_hours_x100, scaled_half_up(data.zone_hours, 100));
    put_text(record_2, r2::zone_abbreviation, data.zone_abbreviation, 4);
    put_int16_le(record_2 + r2::delta_t_seconds, data.delta_t);
    put_text(record_2, r2::am_pm, data.am_pm, 2);
    double_to_real4(chart.local_sidereal_time, record_2 + r2::local_sidereal_time_real4);
    double_to_real4(chart.st0, record_2 + r2::st0_real4);
    put_int16_le(record_2 + r2::chart_carry_word, chart.chart_carry_word);
    put_uint16_le(record_2 + r2::longitude_x100, angle_word(data.longitude));
    put_uint16_le(record_2 + r2::latitude_x100, angle_word(data.latitude));
    if ((chart.chart_flags & chart_flag_sidereal) != 0) {
        put_uint32_le(record_2 + r2::svp_x10000,
                      static_cast<uint32_t>(static_cast<int32_t>(scaled_half_up(chart.svp, 10000))));
    }
    put_int16_le(record_2 + r2::chart_flags, chart.chart_flags);
}

bool write_chart_file(const std::string& name, const NatalData& data, const NatalChartValues& chart) {
    uint8_t record_1[chart_record_length];
    uint8_t record_2[chart_record_length];
    build_chart_records(data, chart, record_1, record_2);
    std::string bytes(reinterpret_cast<const char*>(record_1), chart_record_length);
    bytes.append(reinterpret_cast<const char*>(record_2), chart_record_length);
    return replace_file(name, bytes);
}
