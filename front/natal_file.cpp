/*
 * Lays out birth data as one binary record of fixed length and puts it in place of the named file.
 * Fields go to the offsets named in natal_record, numbers as 16-bit little-endian words or 4-byte
 * reals and texts at fixed widths.
 */
#include "front/natal_file.h"

#include "common/binary_fields.h"
#include "common/files.h"
#include "common/record_text.h"

std::array<uint8_t, birth_record_length> birth_record(const BirthData& data) {
    namespace f = natal_record;
    // Starts as all zeros, so a byte that no line below sets has a known value and equal data
    // gives equal records.
    std::array<uint8_t, birth_record_length> r{};
    uint8_t* p = r.data();
    put_text_field(p + f::name, data.name, f::name_width);
    put_int16_le(p + f::month, data.month);
    put_int16_le(p + f::day, data.day);
    put_int16_le(p + f::year, data.year);
    double_to_real4(data.clock_hours, p + f::clock_time_real4);
    put_text_field(p + f::am_pm, data.am_pm, f::am_pm_width);
    put_text_field(p + f::zone_abbreviation, data.zone_abbreviation, f::zone_abbreviation_width);
    double_to_real4(data.zone_hours_west, p + f::zone_hours_real4);
    put_int16_le(p + f::delta_t_seconds, data.delta_t_seconds);
    put_int16_le(p + f::house_system, data.house_system);
    double_to_real4(data.latitude, p + f::latitude_real4);
    double_to_real4(data.longitude, p + f::longitude_real4);
    put_text_field(p + f::place, data.place, f::place_width);
    put_int16_le(p + f::zodiac, data.zodiac);
    // Reserved fields, written as the chart files of the system expect them.
    put_text_field(p + f::reserved_blanks_1, "", f::reserved_blanks_width);
    put_int16_le(p + f::reserved_word_1, 0);
    put_int16_le(p + f::reserved_word_2, 0);
    p[f::reserved_n_1] = 'N';
    double_to_real4(0.0, p + f::reserved_real4);
    p[f::reserved_code_0] = 0;
    p[f::reserved_n_2] = 'N';
    p[f::reserved_n_3] = 'N';
    p[f::reserved_n_4] = 'N';
    put_text_field(p + f::reserved_blanks_2, "", f::reserved_blanks_width);
    put_int16_le(p + f::option_111, 0);
    p[f::reserved_blank_1] = ' ';
    p[f::reserved_blank_2] = ' ';
    put_int16_le(p + f::reserved_word_3, 0);
    put_int16_le(p + f::reserved_word_4, 0);
    put_int16_le(p + f::reserved_word_5, 0);
    // Repeats the zodiac field as a letter; both derive from data.zodiac here so that they cannot
    // disagree.
    p[f::sidereal_mark] = data.zodiac == 1 ? 'Y' : ' ';
    put_int16_le(p + f::option_122, 0);
    put_int16_le(p + f::reserved_word_6, 0);
    p[f::reserved_n_5] = 'N';
    return r;
}

bool write_natal_file(const std::string& file_name, const BirthData& data) {
    const auto record = birth_record(data);
    // Built from the iterator range, which keeps the record's zero bytes and full length; a string
    // made from a bare pointer would end at the first zero.
    return replace_file(file_name, std::string(record.begin(), record.end()));
}
