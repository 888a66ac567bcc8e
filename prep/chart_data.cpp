#include "prep/chart_data.h"

#include <cstdint>

#include "common/binary_fields.h"
#include "common/files.h"
#include "common/sidereal_offset.h"

namespace {

constexpr int16_t sidereal_zodiac_bit = 16;

// An unsigned 16-bit value in hundredths of a degree.
float unsigned_hundredths(const uint8_t* p) {
    return static_cast<float>(get_uint16_le(p)) / 100.0f;
}

float signed_hundredths(const uint8_t* p) { return static_cast<float>(get_int16_le(p)) / 100.0f; }

std::string text_field(const uint8_t* p, std::size_t width) {
    return std::string(reinterpret_cast<const char*>(p), width);
}

}  // namespace

std::string without_outer_blanks(const std::string& text) {
    std::size_t first = 0;
    while (first < text.size() && text[first] == ' ') ++first;
    std::size_t end = text.size();
    while (end > first && text[end - 1] == ' ') --end;
    return text.substr(first, end - first);
}

bool load_chart_data(const std::string& chart_file_name, StageStateBlock& block) {
    std::optional<RecordFile> file =
        open_record_file(chart_file_name, chart_record_length, RecordAccess::read_only);
    if (!file) return false;
    uint8_t r1[chart_record_length];
    uint8_t r2[chart_record_length];
    const bool whole = read_record(*file, 1, r1) && read_record(*file, 2, r2);
    close_record_file(*file);
    if (!whole) return false;

    // Sun and Moon in ten-thousandths of a degree.
    block.natal_sun_longitude = static_cast<double>(get_uint32_le(r1 + 0)) / 10000.0;
    block.natal_moon_longitude = static_cast<double>(get_uint32_le(r1 + 4)) / 10000.0;
    block.natal_positions[1] = static_cast<float>(block.natal_sun_longitude);
    block.natal_positions[2] = static_cast<float>(block.natal_moon_longitude);
    for (int slot = 3; slot <= 16; ++slot)
        block.natal_positions[slot] = unsigned_hundredths(r1 + 8 + 2 * (slot - 3));

    for (int cusp = 1; cusp <= 12; ++cusp)
        block.natal_cusps[cusp] = unsigned_hundredths(r2 + 2 * (cusp - 1));
    block.natal_cusps[13] = block.natal_cusps[1];
    block.natal_name = without_outer_blanks(text_field(r2 + 24, 24));
    block.natal_place = text_field(r2 + 48, 24);
    block.natal_julian_day = static_cast<double>(get_uint48_le(r2 + 72)) / 10000.0;
    block.calendar_date.month = get_int16_le(r2 + 88);
    block.calendar_date.day = get_int16_le(r2 + 90);
    block.calendar_date.year = get_int16_le(r2 + 92);
    block.natal_time = real4_to_float(r2 + 94);
    block.natal_zone_hours = signed_hundredths(r2 + 98);
    block.natal_zone_abbreviation = text_field(r2 + 100, 4);
    block.natal_am_pm = text_field(r2 + 106, 2);
    block.local_sidereal_time = real4_to_float(r2 + 108);
    block.sidereal_time_greenwich = real4_to_float(r2 + 112);
    block.chart_carry_word = get_int16_le(r2 + 116);
    block.natal_longitude = unsigned_hundredths(r2 + 118);
    block.natal_latitude = unsigned_hundredths(r2 + 120);
    block.chart_flags = get_int16_le(r2 + 126);

    if (block.chart_flags & sidereal_zodiac_bit) block.precession_correction = no;
    block.natal_sidereal_offset = sidereal_offset(block.natal_julian_day);
    return true;
}
